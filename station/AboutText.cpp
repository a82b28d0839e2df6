/*
 * Builds the text of the About box, spelling out the month from the compiler's date.
 */
#include "station/AboutText.h"

#include <array>

#include "cli/Version.h"

namespace quellmark {

std::string MonthAndYear(std::string_view compilerDate) {
    static constexpr std::array<std::string_view, 12> kMonths = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    std::string_view month = compilerDate.substr(0, 3);
    // substr throws when its start lies past the end, so a short date gets an empty year instead.
    // In "Dec 15 2026" the year is the four characters from index 7.
    std::string_view year = compilerDate.size() >= 11 ? compilerDate.substr(7, 4) : std::string_view{};
    for (std::string_view name : kMonths) {
        if (name.substr(0, 3) == month) return std::string(name) + " " + std::string(year);
    }
    return std::string(compilerDate);
}

std::string AboutText() {
    return "Quellmark....A High Speed MFSKCW TX/RX Program\n"
           "for Meteor Scatter Experimentation,\n"
           "Quellmark contributors\n" +
           MonthAndYear(__DATE__) + ", version " + VersionNumber();
}

}  // namespace quellmark
