/*
 * Translates the contact panel's choices to and from the text settings of a SettingsFile, one
 * function for each direction. Both must agree on the keys and on the words stored, such as "R2",
 * "grid", "sked" and "on". Both also compare message templates with the defaults for the chosen
 * region and style.
 */
#include "station/ContactSettings.h"

#include "station/StationSettingKeys.h"

namespace quellmark {

ContactChoices ReadContactChoices(const SettingsFile& settings) {
    ContactChoices choices;
    choices.myGrid = settings.Get(settings::kMyGrid);
    choices.reportSent = settings.Get(settings::kReportSent);
    // Of each pair of words only one is tested, so a missing or misspelt value falls to the other
    // choice: here anything but "R2" gives R1.
    choices.region = settings.Get(settings::kRegion) == "R2" ? ContactRegion::R2 : ContactRegion::R1;
    choices.style = settings.Get(settings::kContactStyle) == "grid" ? ContactStyle::Grid : ContactStyle::Report;
    choices.scheduled = settings.Get(settings::kContactKind) == "sked";
    // Region and style must be read before this, since they pick the default texts. Stored texts
    // then replace them one by one, and an empty one leaves its default standing.
    choices.templates = DefaultTemplates(choices.region, choices.style);
    for (int i = 0; i < kContactMessages; ++i) {
        const std::string own = settings.Get(settings::kTemplates[i]);
        if (!own.empty()) choices.templates[static_cast<std::size_t>(i)] = own;
    }
    choices.autoSequence = settings.Get(settings::kAutoSequence) == "on";
    choices.seventyThreePeriods = settings.Get(settings::kSeventyThreePeriods);
    choices.autoLog = settings.Get(settings::kAutoLog) == "on";
    for (int i = 0; i < 3; ++i) choices.reportScale.strengthsDb[static_cast<std::size_t>(i)] = settings.Get(settings::kReportLevels[i]);
    return choices;
}

void WriteContactChoices(const ContactChoices& choices, SettingsFile& settings) {
    settings.Set(settings::kMyGrid.key, choices.myGrid);
    settings.Set(settings::kReportSent.key, choices.reportSent);
    settings.Set(settings::kRegion.key, choices.region == ContactRegion::R2 ? "R2" : "R1");
    settings.Set(settings::kContactStyle.key, choices.style == ContactStyle::Grid ? "grid" : "report");
    settings.Set(settings::kContactKind.key, choices.scheduled ? "sked" : "random");
    const ContactTemplates defaults = DefaultTemplates(choices.region, choices.style);
    for (int i = 0; i < kContactMessages; ++i) {
        const std::string& own = choices.templates[static_cast<std::size_t>(i)];
        // A text equal to the default is stored empty, so a later change of region or style brings
        // that procedure's wording instead of a frozen copy of this one.
        settings.Set(settings::kTemplates[i].key, own == defaults[static_cast<std::size_t>(i)] ? "" : own);
    }
    settings.Set(settings::kAutoSequence.key, choices.autoSequence ? "on" : "off");
    settings.Set(settings::kSeventyThreePeriods, choices.seventyThreePeriods);
    settings.Set(settings::kAutoLog.key, choices.autoLog ? "on" : "off");
    for (int i = 0; i < 3; ++i) settings.Set(settings::kReportLevels[i], choices.reportScale.strengthsDb[static_cast<std::size_t>(i)]);
}

}  // namespace quellmark
