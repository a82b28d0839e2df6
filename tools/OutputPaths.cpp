/*
 * Decides whether an output path may be written, before anything is created. OutputProblem is the
 * full check: it refuses standard output, an input file, a wrong extension and, through
 * ResolveOutputPath, a target that is not a regular file. SameFile serves both the input check and
 * OutputsClash; it compares file identity where both files exist and resolved places otherwise.
 */
#include "tools/OutputPaths.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "io/FollowLinks.h"

namespace quellmark {
namespace {

namespace fs = std::filesystem;

// The final target of `path`, or the reason in `error`.
bool LinkTarget(const std::string& path, std::string& target, std::string& error) {
    const FollowedPath followed = FollowLinks(path);
    if (followed.loops) {
        error = "cannot follow the link: too many levels of symbolic links";
        return false;
    }
    if (!followed.Ok()) {
        error = "cannot follow the link: " + followed.error.message();
        return false;
    }
    target = followed.target;
    return true;
}

}  // namespace

bool ResolveOutputPath(const std::string& path, std::string& target, std::string& error) {
    // Tested on the path as given, before links are followed, so it also refuses a name that does
    // not exist yet.
    if (!path.empty() && path.back() == '/') {
        error = "is a directory";
        return false;
    }
    if (!LinkTarget(path, target, error)) return false;
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) return true;  // a new file; its folder is checked on creation
    if (S_ISDIR(info.st_mode)) {
        error = "is a directory";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file (a device, FIFO or socket); name a file to write";
        return false;
    }
    return true;
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a == "-" || b == "-") return false;
    struct stat first {};
    struct stat second {};
    // Device and inode together identify a file, so hard links with different names match as well.
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    std::string targetA;
    std::string targetB;
    std::string error;
    if (!LinkTarget(a, targetA, error) || !LinkTarget(b, targetB, error)) return false;
    std::error_code ec;
    // Unlike canonical, this accepts a path whose last parts do not exist, so two spellings of a
    // new file such as "a/../x.wav" and "x.wav" compare equal.
    const fs::path placeA = fs::weakly_canonical(targetA, ec);
    if (ec) return false;
    const fs::path placeB = fs::weakly_canonical(targetB, ec);
    return !ec && placeA == placeB;
}

std::string OutputProblem(const std::string& option, const std::string& path, const std::string& extension,
                          std::initializer_list<std::string> inputs) {
    if (path == "-") return option + " cannot write to standard output; name a file";
    for (const std::string& input : inputs)
        if (SameFile(path, input)) return option + " names the input file " + input + "; nothing written";
    const std::string name = fs::path(path).filename().string();
    const std::size_t dot = name.rfind('.');
    // A name without a dot passes, and so does one whose only dot comes first, such as ".wav",
    // which counts as having no extension.
    if (dot != std::string::npos && dot > 0) {
        std::string given = name.substr(dot);
        for (char& c : given) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The given extension has been lowered, so "X.WAV" passes for ".wav"; `extension` itself
        // must be lower case and begin with its dot. "take.mp3" gives "writes wav, not mp3".
        if (given != extension)
            return option + " writes " + extension.substr(1) + ", not " + given.substr(1) + ": give the file a " +
                   extension + " name";
    }
    std::string target;
    std::string error;
    if (!ResolveOutputPath(path, target, error)) return error;
    return {};
}

std::string OutputsClash(const std::string& option, const std::string& path, const std::string& otherOption,
                         const std::string& otherPath) {
    if (!SameFile(path, otherPath)) return {};
    return option + " and " + otherOption + " name the same file; nothing written";
}

}  // namespace quellmark
