/*
 * Builds an output file under a temporary name and moves it into place once it is complete. Create
 * opens the temporary, the caller writes through either the descriptor or the stdio stream, and
 * Commit closes and renames it. A non-empty tempPath_ means that a temporary still has to be
 * renamed or removed, and Discard may be called in any state.
 */
#include "tools/TempOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/OutputPaths.h"

namespace quellmark {

bool TempOutput::Create(const std::string& target, std::string& error) {
    // Reusing the object drops an earlier uncommitted temporary first.
    Discard();
    if (!ResolveOutputPath(target, target_, error)) return false;
    std::string pattern = target_ + ".partXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error = std::string("cannot create output: ") + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give it the permissions a plainly
    // created file would get.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the
    // file gets mode 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    fd_ = fd;
    tempPath_ = name.data();
    return true;
}

std::FILE* TempOutput::Stream() {
    if (!stream_ && fd_ >= 0) stream_ = fdopen(fd_, "wb");
    return stream_;
}

bool TempOutput::Commit(std::string& error) {
    if (stream_) {
        // Read before fclose, which frees the stream and need not report a write that failed
        // earlier.
        const bool failed = std::ferror(stream_) != 0;
        const int closed = std::fclose(stream_);
        stream_ = nullptr;
        // fclose has closed the descriptor too; clearing it prevents a second close below.
        fd_ = -1;
        if (failed || closed != 0) {
            error = std::string("cannot write output: ") + std::strerror(errno);
            Discard();
            return false;
        }
    }
    if (fd_ >= 0) {
        const int closed = close(fd_);
        fd_ = -1;
        if (closed != 0) {
            error = std::string("cannot write output: ") + std::strerror(errno);
            Discard();
            return false;
        }
    }
    if (tempPath_.empty()) {
        error = "output was not created";
        return false;
    }
    // The temporary lies in the target's directory, so the rename stays on one file system and
    // replaces an existing target in a single step.
    if (std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        error = std::string("cannot write output: ") + std::strerror(errno);
        Discard();
        return false;
    }
    // From here the destructor's Discard has nothing to unlink.
    tempPath_.clear();
    return true;
}

void TempOutput::Discard() {
    if (stream_) {
        std::fclose(stream_);
        fd_ = -1;
    }
    stream_ = nullptr;
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!tempPath_.empty()) unlink(tempPath_.c_str());
    tempPath_.clear();
}

}  // namespace quellmark
