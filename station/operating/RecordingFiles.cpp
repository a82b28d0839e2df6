/*
 * Carries a recording from a locked temporary to its final name, and rescues temporaries that were
 * left behind. CreateRecordingPart hands out an open descriptor, KeepRecordingPart later moves the
 * file to a free name, and RecoverRecordingParts mends the header before going through the same
 * KeepRecordingPart. No state is kept between calls: the file system settles who gets a name, as
 * creation and move each fail with EEXIST on a taken one, and the file lock tells a temporary in
 * use from an abandoned one.
 */
#include "station/operating/RecordingFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace quellmark {

namespace {

constexpr int kMaxSuffix = 999;
constexpr std::string_view kPartSuffix = ".wav.part";

// The first try has no number: stem "A" gives "A.wav" for n = 1 and "A-2.wav" for n = 2.
std::string Suffixed(const std::string& stem, int n, std::string_view ending) {
    return (n == 1 ? stem : stem + "-" + std::to_string(n)) + std::string(ending);
}

// Moves without replacing: the rename that refuses an existing target, or,
// where the file system has none, a hard link (which refuses it too).
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two errors mean that the flag or the call is not supported; any other, EEXIST
    // included, is left in errno for KeepRecordingPart to judge.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A taken name gives EEXIST here too, so the caller's search for a free one works the same on
    // either path.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

std::uint32_t ReadLe32(const unsigned char* p) {
    // The top byte is widened before its shift, as a value of 128 or more would not fit a signed
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void WriteLe32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

bool WriteAt(int fd, const unsigned char* bytes, std::size_t n, off_t at) {
    return ::pwrite(fd, bytes, n, at) == static_cast<ssize_t>(n);
}

enum class Repair { Repaired, Empty, NotOurs, Failed };

// Sets the RIFF and data sizes of a 16-bit WAV file from its length, as a
// close would have; the header's other fields are as written at the start.
Repair RepairHeader(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Repair::Failed;
    // The data chunk's header has to lie within these first bytes; a file where it does not counts
    // as NotOurs.
    std::array<unsigned char, 512> head{};
    const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
    if (got < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0) {
        return Repair::NotOurs;
    }
    std::size_t at = 12;
    while (at + 8 <= static_cast<std::size_t>(got)) {
        const std::uint32_t size = ReadLe32(head.data() + at + 4);
        if (std::memcmp(head.data() + at, "data", 4) == 0) {
            const off_t dataStart = static_cast<off_t>(at + 8);
            off_t dataBytes = info.st_size - dataStart;
            // With the samples starting at byte 44, a file of 1045 bytes holds 1001, cut to 1000;
            // the data size becomes 1000 and the RIFF size 1036, which leaves out its own first 8
            // bytes.
            dataBytes -= dataBytes % 2;  // whole samples only
            if (dataBytes <= 0) return Repair::Empty;
            if (::ftruncate(fd, dataStart + dataBytes) != 0) return Repair::Failed;
            unsigned char field[4];
            WriteLe32(field, static_cast<std::uint32_t>(dataBytes));
            if (!WriteAt(fd, field, 4, static_cast<off_t>(at + 4))) return Repair::Failed;
            WriteLe32(field, static_cast<std::uint32_t>(dataStart + dataBytes - 8));
            if (!WriteAt(fd, field, 4, 4)) return Repair::Failed;
            return ::fsync(fd) == 0 ? Repair::Repaired : Repair::Failed;
        }
        // Chunks are padded to an even length: from 12, a 16-byte chunk leads to 36, and a 5-byte
        // one would take 14 bytes in all.
        at += 8 + size + (size % 2);
    }
    return Repair::NotOurs;
}

}  // namespace

int CreateRecordingPart(const std::string& stem, std::string& partPath) {
    for (int n = 1; n <= kMaxSuffix; ++n) {
        const std::string candidate = Suffixed(stem, n, kPartSuffix);
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Only a taken name is worth another number; any other error would meet the next name
            // as well.
            if (errno == EEXIST) continue;
            return -1;
        }
        // Held while it is written, so that a recovery at another start
        // leaves it alone.
        ::flock(fd, LOCK_EX | LOCK_NB);
        partPath = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string KeepRecordingPart(const std::string& partPath, const std::string& stem) {
    for (int n = 1; n <= kMaxSuffix; ++n) {
        const std::string candidate = Suffixed(stem, n, ".wav");
        // The move itself is the test for a free name: a check made beforehand could be outdated
        // by another station.
        if (MoveWithoutReplacing(partPath, candidate)) return candidate;
        if (errno != EEXIST) return {};
    }
    errno = EEXIST;
    return {};
}

std::vector<std::string> RecoverRecordingParts(const std::string& folder) {
    std::vector<std::string> said;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return said;
    // Collected before any work is done, since the loop below renames and removes entries of the
    // folder being listed.
    std::vector<std::filesystem::path> parts;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // A file called just ".wav.part" is passed over, as it would leave an empty stem.
        if (name.size() > kPartSuffix.size() && name.ends_with(kPartSuffix)) parts.push_back(entry.path());
    }
    for (const std::filesystem::path& part : parts) {
        const std::string path = part.string();
        const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // Only our own regular files, and only when no running station holds them.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        const Repair repair = RepairHeader(fd);
        // A number given at creation stays in the stem: "A-2.wav.part" is kept as "A-2.wav" or,
        // when that is taken, as "A-2-2.wav". The lock is held until the close below, so the move
        // happens under it.
        const std::string stem = path.substr(0, path.size() - kPartSuffix.size());
        if (repair == Repair::Repaired) {
            const std::string kept = KeepRecordingPart(path, stem);
            said.push_back(kept.empty() ? "Cannot keep the recording " + path + " left unfinished by an earlier run (" +
                                              std::strerror(errno) + ")"
                                        : "Kept the recording " + kept + " left unfinished by an earlier run");
        } else if (repair != Repair::Failed) {
            ::unlink(path.c_str());
            said.push_back("Removed " + path + ", left by an earlier run " +
                           (repair == Repair::Empty ? "with no samples" : "and not a recording"));
        } else {
            // The file stays where it is, so a later recovery finds it again.
            said.push_back("Cannot repair the recording " + path + " left unfinished by an earlier run (" +
                           std::strerror(errno) + ")");
        }
        ::close(fd);
    }
    return said;
}

}  // namespace quellmark
