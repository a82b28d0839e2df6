#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quellmark::fuzz {

// A private directory for one input, removed afterwards; the code under test
// reads and writes real files, as it does in use.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellmark-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    bool Ready() const { return !path_.empty(); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    // Writes the fuzzer's bytes to a file here and returns its path.
    std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        const std::string file = *this / name;
        if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
            if (size > 0) std::fwrite(data, 1, size, out);
            std::fclose(out);
        }
        return file;
    }

private:
    std::filesystem::path path_;
};

// The input as a command line: arguments separated by zero bytes, after the
// program's name, at most `limit` of them.
inline std::vector<std::string> Arguments(const char* program, const std::uint8_t* data, std::size_t size,
                                          std::size_t limit = 64) {
    std::vector<std::string> args{program};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() <= limit; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty() && args.size() <= limit) args.push_back(current);
    return args;
}

}  // namespace quellmark::fuzz
