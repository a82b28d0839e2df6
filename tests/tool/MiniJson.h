/*
 * Parses a whole JSON text into a tree of Json values by recursive descent. Parse owns the cursor
 * and hands it by reference to the private helpers, which move it past what they consume;
 * ParseValue picks a branch from the first character and calls itself for nested values. Errors
 * are thrown, so a tree that comes back stands for input consumed to its end. Tests then walk the
 * tree with operator[] and read the member that fits the kind.
 */
#pragma once
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quellmark::tooltest {

// A strict little JSON reader, enough to check that the decoder's output is
// well-formed and to read its fields. Throws std::runtime_error on bad input.
struct Json {
    // Tells which member below holds the value. The others keep their defaults, so reading text
    // from a number gives an empty string, not an error.
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // \u00XX escapes below 0x100 come back as single bytes
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    // Throws for a value that is not an object too, since its fields are empty. The reference
    // lives only as long as the Json it was taken from.
    const Json& operator[](const std::string& key) const {
        const auto it = fields.find(key);
        if (it == fields.end()) throw std::runtime_error("missing key " + key);
        return it->second;
    }

    static Json Parse(const std::string& s) {
        std::size_t at = 0;
        Json value = ParseValue(s, at);
        SkipSpace(s, at);
        // One value must use up the input apart from trailing white space: "{} x" stops at the x
        // and throws.
        if (at != s.size()) throw std::runtime_error("trailing characters");
        return value;
    }

private:
    static void SkipSpace(const std::string& s, std::size_t& at) {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\r' || s[at] == '\t')) ++at;
    }
    // Skips white space before the wanted character but not after it, so string contents begin
    // directly behind the opening quote.
    static void Expect(const std::string& s, std::size_t& at, char c) {
        SkipSpace(s, at);
        if (at >= s.size() || s[at] != c) throw std::runtime_error(std::string("expected ") + c);
        ++at;
    }
    static std::string ParseString(const std::string& s, std::size_t& at) {
        Expect(s, at, '"');
        std::string out;
        while (true) {
            if (at >= s.size()) throw std::runtime_error("unterminated string");
            // Unsigned, so byte 0xFF compares as 255. As a signed char it would be -1 and be
            // reported as a control character.
            const auto c = static_cast<unsigned char>(s[at++]);
            if (c == '"') return out;
            if (c < 0x20) throw std::runtime_error("raw control character in string");
            if (c >= 0x80) throw std::runtime_error("raw byte above 0x7F in string");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (at >= s.size()) throw std::runtime_error("bad escape");
            const char e = s[at++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    if (at + 4 > s.size()) throw std::runtime_error("bad \\u escape");
                    const std::string hex = s.substr(at, 4);
                    // The digits are checked first because strtol alone would take a sign, leading
                    // spaces or a prefix: "0x1F" would pass as 31.
                    for (char h : hex)
                        if (!std::isxdigit(static_cast<unsigned char>(h))) throw std::runtime_error("bad \\u escape");
                    at += 4;
                    const long code = std::strtol(hex.c_str(), nullptr, 16);
                    if (code >= 0x100) throw std::runtime_error("unexpected code point");
                    out += static_cast<char>(code);
                    break;
                }
                default: throw std::runtime_error("bad escape");
            }
        }
    }
    // On return the cursor stands just behind the value, where the caller looks for a comma, a
    // closing bracket or the end.
    static Json ParseValue(const std::string& s, std::size_t& at) {
        SkipSpace(s, at);
        if (at >= s.size()) throw std::runtime_error("unexpected end");
        Json v;
        const char c = s[at];
        if (c == '"') {
            v.kind = Kind::String;
            v.text = ParseString(s, at);
        } else if (c == '{') {
            v.kind = Kind::Object;
            ++at;
            SkipSpace(s, at);
            // The empty object needs its own exit because the loop below insists on a key. For the
            // same reason "{"a":1,}" throws: after a comma another string must follow.
            if (at < s.size() && s[at] == '}') {
                ++at;
                return v;
            }
            while (true) {
                const std::string key = ParseString(s, at);
                Expect(s, at, ':');
                // emplace does not overwrite, so a repeated key is reported instead of one value
                // hiding the other. The second value has been parsed by then.
                if (!v.fields.emplace(key, ParseValue(s, at)).second) throw std::runtime_error("duplicate key");
                SkipSpace(s, at);
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                Expect(s, at, '}');
                return v;
            }
        } else if (c == '[') {
            v.kind = Kind::Array;
            ++at;
            SkipSpace(s, at);
            if (at < s.size() && s[at] == ']') {
                ++at;
                return v;
            }
            while (true) {
                // After a comma another value is required, so "[1,]" throws when ParseValue meets
                // the bracket.
                v.items.push_back(ParseValue(s, at));
                SkipSpace(s, at);
                if (at < s.size() && s[at] == ',') {
                    ++at;
                    continue;
                }
                Expect(s, at, ']');
                return v;
            }
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            v.kind = Kind::Number;
            char* end = nullptr;
            // strtod reports where it stopped, and that becomes the new cursor. A lone "-"
            // converts nothing and leaves the cursor in place, so the caller's next check throws
            // on it.
            v.number = std::strtod(s.c_str() + at, &end);
            at = static_cast<std::size_t>(end - s.c_str());
        } else if (s.compare(at, 4, "true") == 0 || s.compare(at, 5, "false") == 0) {
            v.kind = Kind::Bool;
            // The whole word has already been matched, so the first letter is enough to tell the
            // two apart.
            v.boolean = s[at] == 't';
            at += v.boolean ? 4 : 5;
        } else if (s.compare(at, 4, "null") == 0) {
            // The kind is Null by default, so only the cursor has to move.
            at += 4;
        } else {
            throw std::runtime_error("unexpected character");
        }
        return v;
    }
};

}  // namespace quellmark::tooltest
