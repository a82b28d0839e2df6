#pragma once
#include <cstdio>
#include <string>

namespace quellmark {

// An output file that appears under its real name only when complete: it is
// written to a temporary file beside the target and renamed over it by
// Commit(). Until then the target is untouched, and an uncommitted temporary
// is removed when the object goes away. A symbolic link is written through:
// the temporary lies beside, and replaces, the link's final target.
class TempOutput {
public:
    TempOutput() = default;
    TempOutput(const TempOutput&) = delete;
    TempOutput& operator=(const TempOutput&) = delete;
    ~TempOutput() { Discard(); }

    // On failure `error` says why (without the target's name).
    bool Create(const std::string& target, std::string& error);
    bool Commit(std::string& error);
    void Discard();

    int Descriptor() const { return fd_; }
    // The temporary file as a stdio stream (closed by Commit or Discard).
    std::FILE* Stream();
    const std::string& Target() const { return target_; }

private:
    std::string target_;
    std::string tempPath_;
    int fd_ = -1;
    std::FILE* stream_ = nullptr;
};

}  // namespace quellmark
