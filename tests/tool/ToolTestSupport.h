/*
 * Shared helpers for the tool tests: a scratch directory, 16-bit WAV reading and writing through
 * libsndfile, and running the built program with its output caught. ExpectRefusal ties them
 * together: it lists the directory, expands the arguments, runs the program and lists again. That
 * comparison works because RunModem deletes its own capture files before it returns.
 */
#pragma once
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace quellmark::tooltest {

// A fresh directory per test, removed afterwards.
class ScratchDir {
public:
    // Must be built inside a running test, as current_test_info is null elsewhere. The process id
    // keeps parallel runs apart, but two objects in one test would share a path and the second
    // would empty the first.
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "quellmark-tool-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        // Names of parameterised tests contain slashes, which would otherwise turn into nested
        // directories.
        for (char& c : name) c = c == '/' ? '_' : c;
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    // Pass the object by reference: a copy's destructor would delete the directory while the
    // original still uses it.
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // The order is whatever the file system gives, so sort before comparing.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline void WriteAudio(const std::string& path, const std::vector<std::int16_t>& interleaved, int channels,
                       int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    // The count is in frames, not samples: 8 interleaved values on 2 channels are 4 frames.
    sf_writef_short(f, interleaved.data(), static_cast<sf_count_t>(interleaved.size() / channels));
    sf_close(f);
}

struct Audio {
    SF_INFO info{};
    std::vector<std::int16_t> samples;
};

inline Audio ReadAudio(const std::string& path) {
    Audio audio;
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &audio.info);
    EXPECT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
    // EXPECT does not stop the function, so this return keeps a null handle from the calls below;
    // the caller gets no samples.
    if (!f) return audio;
    audio.samples.resize(static_cast<std::size_t>(audio.info.frames * audio.info.channels));
    sf_readf_short(f, audio.samples.data(), audio.info.frames);
    sf_close(f);
    return audio;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ModemRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built quellmark-modem with `args` (a shell word list) from the
// scratch directory's point of view; its outputs are caught in files there
// and removed again.
inline ModemRun RunModem(const ScratchDir& dir, const std::string& args) {
    const std::string command = std::string(QUELLMARK_MODEM_BINARY) + " " + args + " >" + (dir / "stdout.txt") +
                                " 2>" + (dir / "stderr.txt");
    const int raw = std::system(command.c_str());
    ModemRun run;
    // system() returns a wait status, not an exit code, so it has to be unpacked. Anything but a
    // normal exit becomes -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadWhole(dir / "stdout.txt");
    run.err = ReadWhole(dir / "stderr.txt");
    std::filesystem::remove(dir / "stdout.txt");
    std::filesystem::remove(dir / "stderr.txt");
    return run;
}

// Replaces each "{dir}" with the scratch directory (ending in a slash).
inline std::string Expand(std::string text, const ScratchDir& dir) {
    const std::string key = "{dir}";
    // Joining an empty name leaves a trailing slash, so "{dir}cq.wav" expands to a path inside the
    // directory.
    const std::string root = dir / "";
    // The search restarts from the beginning after each replacement, so it ends only because the
    // directory path does not contain the key itself.
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), root);
    return text;
}

// A refused command line: status 2, nothing on standard output, one line on
// standard error that says `named`, and the scratch directory exactly as it
// was (no output, temporary or partial file).
inline void ExpectRefusal(const ScratchDir& dir, const std::string& args, const std::string& named) {
    auto before = dir.Entries();
    const ModemRun run = RunModem(dir, Expand(args, dir));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    auto after = dir.Entries();
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "no output, temporary or partial file may stay behind";
}

}  // namespace quellmark::tooltest
