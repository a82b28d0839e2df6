/*
 * Appends strings and numbers to JSON text that the caller builds up; commas, keys and brackets
 * are the caller's task.
 */
#include "tools/JsonText.h"

#include <cstdio>

namespace quellmark {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void AppendJsonFixed(std::string& out, double value, int decimals) {
    // Holds 31 characters, beyond which snprintf cuts; `value` must be finite, since JSON has no
    // nan or inf.
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    out += text;
}

}  // namespace quellmark
