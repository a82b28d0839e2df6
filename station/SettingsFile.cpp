/*
 * Holds the settings file in memory as a list of lines and answers typed lookups from it. Load
 * splits each line into key and value or keeps its raw text, the Get overloads parse the value on
 * each call, and Set changes the list, which reaches the disk only through Save. An empty key
 * marks a line that is not a setting, so lookups pass over it and Save writes its text back. Until
 * Load has run, Get finds only what Set has added.
 */
#include "station/SettingsFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "station/FileReplacement.h"

namespace quellmark {

namespace {

std::string_view Trim(std::string_view text) {
    // '\r' counts as space because the file is read in binary and getline removes only the '\n'; a
    // file with CR LF line ends would otherwise leave it on each value.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string ErrnoText(int error) { return std::strerror(error); }

}  // namespace

SettingsFile::SettingsFile(std::string path, WarningSink warn) : path_(std::move(path)), warn_(std::move(warn)) {}

void SettingsFile::Load() {
    lines_.clear();
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        // errno is copied first, as the exists call below may change it.
        const int error = errno;
        std::error_code ignored;
        if (!std::filesystem::exists(path_, ignored)) {
            warn_("No settings file " + path_ + " yet; using the default settings.");
            return;
        }
        warn_("Cannot read the settings file " + path_ + " (" + ErrnoText(error) + "); using the default settings.");
        return;
    }
    std::vector<int> badLines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        Line line;
        const std::string_view trimmed = Trim(text);
        // The first '=' splits the line, so a value may hold more of them: `a = b=c` gives key `a`
        // and value `b=c`.
        const std::size_t equals = trimmed.find('=');
        if (trimmed.empty() || trimmed.front() == '#') {
            line.text = text;
        } else if (equals == std::string_view::npos || !IsKey(Trim(trimmed.substr(0, equals)))) {
            line.text = text;  // kept as written, so that rewriting loses nothing
            badLines.push_back(number);
        } else {
            line.key = Trim(trimmed.substr(0, equals));
            line.value = Trim(trimmed.substr(equals + 1));
        }
        lines_.push_back(std::move(line));
    }
    if (in.bad()) {
        // A read that breaks off midway drops the lines already taken, so that the settings are
        // all defaults rather than a mix.
        lines_.clear();
        warn_("Cannot read the settings file " + path_ + "; using the default settings.");
        return;
    }
    if (!badLines.empty()) {
        std::string numbers;
        for (int n : badLines) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
        warn_("The settings file " + path_ + " has line" + (badLines.size() > 1 ? "s " : " ") + numbers +
              " not of the form key=value; ignored (kept in the file).");
    }
}

std::optional<std::string_view> SettingsFile::Find(std::string_view key) const {
    // The last occurrence wins, as when a line is appended by hand.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        // The view points into lines_, so it holds only until Load or Set changes them.
        if (it->key == key) return std::string_view(it->value);
    }
    return std::nullopt;
}

void SettingsFile::WarnBadValue(std::string_view key, std::string_view value, std::string_view fallback) const {
    warn_("The settings file " + path_ + " gives " + std::string(key) + "=" + std::string(value) +
          ", which is not allowed; using " + std::string(fallback) + ".");
}

std::string SettingsFile::Get(const TextSetting& setting) const {
    const std::optional<std::string_view> raw = Find(setting.key);
    return std::string(raw ? *raw : setting.fallback);
}

int SettingsFile::Get(const IntSetting& setting) const {
    const std::optional<std::string_view> raw = Find(setting.key);
    if (!raw) return setting.fallback;
    int value = 0;
    const auto [end, error] = std::from_chars(raw->data(), raw->data() + raw->size(), value);
    // The whole value must be a number: `12x` stops the parse before the end and is refused, as
    // are an empty value and one too large for int. With min 0 and max 10, `12` parses but gives
    // the fallback.
    if (error == std::errc() && end == raw->data() + raw->size() && value >= setting.min && value <= setting.max) {
        return value;
    }
    WarnBadValue(setting.key, *raw, std::to_string(setting.fallback));
    return setting.fallback;
}

double SettingsFile::Get(const RealSetting& setting) const {
    const std::optional<std::string_view> raw = Find(setting.key);
    if (!raw) return setting.fallback;
    double value = 0;
    const auto [end, error] = std::from_chars(raw->data(), raw->data() + raw->size(), value);
    // `nan` parses as a double but fails both range comparisons, so it gives the fallback too.
    if (error == std::errc() && end == raw->data() + raw->size() && value >= setting.min && value <= setting.max) {
        return value;
    }
    char fallback[32];
    const auto written = std::to_chars(fallback, fallback + sizeof fallback, setting.fallback);
    WarnBadValue(setting.key, *raw, std::string_view(fallback, static_cast<std::size_t>(written.ptr - fallback)));
    return setting.fallback;
}

bool SettingsFile::Set(std::string_view key, std::string_view value) {
    // A line break would split the setting in two at the next Load. The check comes before Trim,
    // so a trailing '\r' is refused, not dropped.
    if (!IsKey(key) || value.find_first_of("\r\n") != std::string_view::npos) return false;
    value = Trim(value);
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (it->key == key) {
            // Of duplicate keys the last is changed, the one Find reads; earlier ones stay as they
            // are.
            it->value = value;
            return true;
        }
    }
    lines_.push_back(Line{{}, std::string(key), std::string(value)});
    return true;
}

void SettingsFile::Set(const IntSetting& setting, int value) { Set(setting.key, std::to_string(value)); }

void SettingsFile::Set(const RealSetting& setting, double value) {
    // 32 characters are enough, as the shortest form of a double needs at most 24.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    Set(setting.key, std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

std::string SettingsFile::Save() const {
    std::ostringstream text;
    for (const Line& line : lines_) {
        if (line.key.empty()) {
            text << line.text << '\n';
        } else {
            text << line.key << '=' << line.value << '\n';
        }
    }
    // All or nothing: a crash or a full disk leaves the old file whole.
    return ReplaceFileContents(path_, text.str());
}

}  // namespace quellmark
