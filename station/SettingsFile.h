#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quellmark {

inline constexpr std::string_view kSettingsFileName = "quellmark.conf";

// A key whose value is free text (a device name, a rig model...).
struct TextSetting {
    std::string_view key;
    std::string_view fallback;
};

// A whole number between min and max.
struct IntSetting {
    std::string_view key;
    int fallback;
    int min;
    int max;
};

// A decimal number between min and max (a level in dB, a correction in ppm).
struct RealSetting {
    std::string_view key;
    double fallback;
    double min;
    double max;
};

// One word out of a fixed list.
template <std::size_t N>
struct ChoiceSetting {
    std::string_view key;
    std::string_view fallback;
    std::string_view choices[N];
};
// Spelled out for compilers without aggregate template argument deduction
// (clang 14, which builds the fuzz targets).
template <std::size_t N>
ChoiceSetting(std::string_view, std::string_view, const std::string_view (&)[N]) -> ChoiceSetting<N>;

// The station's own settings: a plain text file in the station data folder,
// one `key=value` per line (spaces around key and value ignored), blank
// lines and lines starting with '#' kept as they are. Every feature declares
// its keys with one line each (see StationSettingKeys.h) and reads them
// through Get(): a missing key or a value that does not fit gives the key's
// default. Rewriting keeps every line it did not change, keys of other
// features and lines it could not parse included, and never leaves a
// half-written file (temporary file, fsync, rename).
//
// One object per program owns the file: every feature reads and writes
// through it, so that no feature's save undoes another's.
class SettingsFile {
public:
    // Receives one clear sentence for each problem: a file that cannot be
    // read or holds lines that are not `key=value`, a value out of range.
    using WarningSink = std::function<void(const std::string&)>;

    SettingsFile(std::string path, WarningSink warn);

    // Reads the file. A missing or unreadable file, or lines that are not
    // `key=value`, give the defaults for what could not be read and one
    // warning. Only a regular file is read, without waiting (a FIFO or a
    // device at the name is refused) and at most kReadLimit bytes of it; a
    // longer file, like one without write permission, is read but never
    // written (Save() says so).
    void Load();
    static constexpr std::size_t kReadLimit = 1024 * 1024;

    // The value of a key, or its default (with a warning naming the key and
    // the value when the value does not fit).
    std::string Get(const TextSetting& setting) const;
    int Get(const IntSetting& setting) const;
    double Get(const RealSetting& setting) const;
    template <std::size_t N>
    std::string_view Get(const ChoiceSetting<N>& setting) const {
        const std::optional<std::string_view> raw = Find(setting.key);
        if (!raw) return setting.fallback;
        for (std::string_view choice : setting.choices) {
            if (*raw == choice) return choice;
        }
        WarnBadValue(setting.key, *raw, setting.fallback);
        return setting.fallback;
    }

    // Changes a key in memory (appended when new); Save() writes it. A value
    // holding a line break is refused (false).
    bool Set(std::string_view key, std::string_view value);
    void Set(const IntSetting& setting, int value);
    // Written with as few digits as give the same number back.
    void Set(const RealSetting& setting, double value);

    // Writes the whole file atomically; an empty string on success, else the
    // reason (the old file is then untouched).
    std::string Save() const;
    // Why Save() will not write the file (read-only, too long), else empty.
    const std::string& KeptAsItIs() const { return keptAsItIs_; }

    const std::string& Path() const { return path_; }

private:
    struct Line {
        std::string text;   // the line as read, for lines that are not settings
        std::string key;    // empty for comments, blank and unparsable lines
        std::string value;
    };

    std::optional<std::string_view> Find(std::string_view key) const;
    void WarnBadValue(std::string_view key, std::string_view value, std::string_view fallback) const;

    std::string path_;
    WarningSink warn_;
    std::vector<Line> lines_;
    std::string keptAsItIs_;
};

}  // namespace quellmark
