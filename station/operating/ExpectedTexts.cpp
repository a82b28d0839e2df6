/*
 * Builds the texts the partner could send by filling the default templates from the partner's
 * side. It walks through both regions and both styles and keeps the first copy of a text that
 * comes up again.
 */
#include "station/operating/ExpectedTexts.h"

#include <algorithm>
#include <string>

#include "station/operating/ContactMessages.h"

namespace quellmark {

std::vector<std::string> ExpectedPartnerTexts(std::string_view myCall, std::string_view dxCall,
                                              std::string_view dxGrid) {
    std::vector<std::string> texts;
    if (myCall.empty() || dxCall.empty()) return texts;
    const auto add = [&texts](std::string text) {
        if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(std::move(text));
    };
    ContactFields partner;
    // The calls swap places because the templates are written for the sender.
    partner.myCall = std::string(dxCall);  // the other station's own call
    partner.dxCall = std::string(myCall);
    partner.myGrid = std::string(dxGrid);
    for (ContactRegion region : {ContactRegion::R1, ContactRegion::R2}) {
        for (ContactStyle style : {ContactStyle::Report, ContactStyle::Grid}) {
            // Grid style needs at least the four characters of a square.
            if (style == ContactStyle::Grid && dxGrid.size() < 4) continue;
            const ContactTemplates templates = DefaultTemplates(region, style);
            for (const std::string& t : templates) {
                if (t.find("%R") == std::string::npos && t.find("%r") == std::string::npos) {
                    add(ExpandTemplate(t, partner));
                    continue;
                }
                // 26 to 59 inclusive gives 34 texts per template before duplicates are dropped.
                for (int report = kLowestReport; report <= kHighestReport; ++report) {
                    partner.report = std::to_string(report);
                    add(ExpandTemplate(t, partner));
                }
            }
        }
    }
    return texts;
}

}  // namespace quellmark
