/*
 * Keeps a key=value file in memory as a list of lines, so that saving writes back comments, blank
 * lines and malformed lines in their old places. Load() fills the list, Get() and Set() look keys
 * up from the end of it, and Save() joins it and replaces the file. Values stay text until a typed
 * Get() parses and range-checks them, warning and falling back to the default when they do not
 * fit. Load() also decides whether saving is allowed at all, and Save() returns that reason
 * instead of writing.
 */
#include "station/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include "station/FileReplacement.h"

namespace quellmark {

namespace {

std::string_view Trim(std::string_view text) {
    // The carriage return counts as blank, so files with CR LF line ends give clean keys and
    // values.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Neither '=' nor '#' nor a blank is allowed, so a written key reads back as the same key and not
// as a comment.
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

namespace {

enum class ReadOutcome { Read, Missing, Failed };

// `text` holds at most the limit's bytes, even when `cut` is set.
struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Read;
    std::string reason;  // when failed
    std::string text;
    bool cut = false;       // longer than the limit
    bool readOnly = false;  // no write permission for anyone
};

// The file's bytes, without blocking on a FIFO and without reading more
// than `limit` of a device or a huge file.
ReadResult ReadBounded(const std::string& path, std::size_t limit) {
    ReadResult result;
    // O_NONBLOCK keeps the open from waiting for a FIFO's writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one. What was opened is examined afterwards through the
    // descriptor, so the check and the read concern the same file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.outcome = errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
        result.reason = ErrnoText(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.outcome = ReadOutcome::Failed;
        result.reason = S_ISDIR(info.st_mode) ? ErrnoText(EISDIR) : "not a regular file";
        ::close(fd);
        return result;
    }
    // Looks at the permission bits rather than trying to write, so the mark also holds for root,
    // whom the bits would not stop.
    result.readOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    // One byte more than the limit tells a file of exactly the limit, which is whole, from a
    // longer one.
    result.text.resize(limit + 1);
    std::size_t got = 0;
    // read may return fewer bytes than asked for, so it repeats until end of file or a full
    // buffer; an interrupted call is simply tried again.
    while (got < result.text.size()) {
        const ssize_t n = ::read(fd, result.text.data() + got, result.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.outcome = ReadOutcome::Failed;
            result.reason = ErrnoText(errno);
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    result.cut = got > limit;
    result.text.resize(std::min(got, limit));
    return result;
}

}  // namespace

void SettingsFile::Load() {
    // Starting empty makes a repeated Load() replace the earlier state; on a missing or unreadable
    // file the list stays empty and each Get() gives its default.
    lines_.clear();
    keptAsItIs_.clear();
    const ReadResult read = ReadBounded(path_, kReadLimit);
    if (read.outcome == ReadOutcome::Missing) {
        warn_("No settings file " + path_ + " yet; using the default settings.");
        return;
    }
    if (read.outcome == ReadOutcome::Failed) {
        warn_("Cannot read the settings file " + path_ + " (" + read.reason + "); using the default settings.");
        return;
    }
    if (read.cut) {
        // Saving from the shortened text would drop the rest of the file, so this reason blocks
        // Save().
        keptAsItIs_ = "The settings file " + path_ + " is longer than " + std::to_string(kReadLimit / 1024) +
                      " KiB; only its beginning is read and changes are not saved.";
        warn_(keptAsItIs_);
    } else if (read.readOnly) {
        // No warning at this point: the operator hears of it when a save is tried.
        keptAsItIs_ = "The settings file " + path_ + " is read-only; changes are not saved.";
    }
    std::istringstream in(read.text);
    std::vector<int> badLines;
    std::string text;
    // Counts from 1, so the numbers in the warning match those an editor shows.
    for (int number = 1; std::getline(in, text); ++number) {
        Line line;
        const std::string_view trimmed = Trim(text);
        // The first '=' separates, so a value may itself contain one: "a=b=c" gives key "a" and
        // value "b=c".
        const std::size_t equals = trimmed.find('=');
        if (trimmed.empty() || trimmed.front() == '#') {
            // The untrimmed text is stored and `key` stays empty, which is how Save() knows to
            // write the line back unchanged.
            line.text = text;
        } else if (equals == std::string_view::npos || !IsKey(Trim(trimmed.substr(0, equals)))) {
            line.text = text;  // kept as written, so that rewriting loses nothing
            badLines.push_back(number);
        } else {
            // Only the trimmed parts are kept, so " a = 1 " is saved as "a=1".
            line.key = Trim(trimmed.substr(0, equals));
            line.value = Trim(trimmed.substr(equals + 1));
        }
        lines_.push_back(std::move(line));
    }
    if (!badLines.empty()) {
        std::string numbers;
        for (int n : badLines) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
        warn_("The settings file " + path_ + " has line" + (badLines.size() > 1 ? "s " : " ") + numbers +
              " not of the form key=value; ignored (kept in the file).");
    }
}

// The view points into `lines_` and is good only until the next Set() or Load().
std::optional<std::string_view> SettingsFile::Find(std::string_view key) const {
    // The last occurrence wins, as when a line is appended by hand.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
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
    // An entry with nothing after '=' counts as given: it returns empty text, not the fallback.
    return std::string(raw ? *raw : setting.fallback);
}

int SettingsFile::Get(const IntSetting& setting) const {
    const std::optional<std::string_view> raw = Find(setting.key);
    if (!raw) return setting.fallback;
    int value = 0;
    const auto [end, error] = std::from_chars(raw->data(), raw->data() + raw->size(), value);
    // The whole value has to be consumed: "30s" parses as 30 but stops before the "s", so it is
    // refused like a number out of range or too large for an int.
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
    // "nan" is a number to from_chars, but it fails both comparisons and so gives the fallback.
    if (error == std::errc() && end == raw->data() + raw->size() && value >= setting.min && value <= setting.max) {
        return value;
    }
    char fallback[32];
    // to_chars ignores the locale and writes no terminating null, so the length comes from the
    // returned pointer. The shortest form of a double fits well within 32 characters.
    const auto written = std::to_chars(fallback, fallback + sizeof fallback, setting.fallback);
    WarnBadValue(setting.key, *raw, std::string_view(fallback, static_cast<std::size_t>(written.ptr - fallback)));
    return setting.fallback;
}

bool SettingsFile::Set(std::string_view key, std::string_view value) {
    // The break check comes before Trim, which would otherwise strip a trailing carriage return
    // and let the value through.
    if (!IsKey(key) || value.find_first_of("\r\n") != std::string_view::npos) return false;
    value = Trim(value);
    // Searches from the end as Find() does, so with a repeated key the occurrence that Get() reads
    // is the one changed; earlier ones stay as they are.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (it->key == key) {
            it->value = value;
            return true;
        }
    }
    // A new key goes to the end of the file, with no original text to keep.
    lines_.push_back(Line{{}, std::string(key), std::string(value)});
    return true;
}

void SettingsFile::Set(const IntSetting& setting, int value) { Set(setting.key, std::to_string(value)); }

void SettingsFile::Set(const RealSetting& setting, double value) {
    char text[32];
    // The shortest text that reads back as the same double, with '.' as the decimal point in any
    // locale, which is what Get() parses.
    const auto written = std::to_chars(text, text + sizeof text, value);
    Set(setting.key, std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

// Returns an empty string on success, else the reason. Each line gets a newline, so a last line
// that lacked one gains it.
std::string SettingsFile::Save() const {
    std::ostringstream text;
    for (const Line& line : lines_) {
        if (line.key.empty()) {
            text << line.text << '\n';
        } else {
            text << line.key << '=' << line.value << '\n';
        }
    }
    // What the operator made read-only stays as it is.
    if (!keptAsItIs_.empty()) return keptAsItIs_;
    // All or nothing: a crash or a full disk leaves the old file whole.
    return ReplaceFileContents(path_, text.str());
}

}  // namespace quellmark
