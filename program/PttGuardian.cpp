/*
 * Holds both ends of a pipe protocol that unkeys rigs after the station dies. The constructor
 * starts this program again with the pipe as its standard input, Watch sends a line per rig
 * setting, and Goodbye sends the closing word. RunPttGuardian collects the settings in the new
 * process and, when the pipe ends without that word, opens each rig and releases PTT.
 */
#include "program/PttGuardian.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "io/hamlib/HamlibPtt.h"

extern char** environ;

namespace quellmark {
namespace {

constexpr std::string_view kGoodbye = "bye";

// One line per setting: "cat<TAB>model<TAB>baud<TAB>port" or
// "cm108<TAB>gpio<TAB>device". Paths never hold a line break (the settings
// refuse them).
std::string LineFor(const PttSettings& ptt) {
    // Model 2 at 9600 baud on /dev/ttyUSB0 becomes four tab-separated fields starting with cat.
    // Any other method is written as cm108, so Watch must filter the methods first.
    if (ptt.method == PttMethod::Cat) {
        return "cat\t" + std::to_string(ptt.rigModel) + "\t" + std::to_string(ptt.rigBaud) + "\t" + ptt.rigPort + "\n";
    }
    return "cm108\t" + std::to_string(ptt.cm108Gpio) + "\t" + ptt.cm108Device + "\n";
}

// Field count and first word must both fit. std::stoi throws on a non-number or an out-of-range
// one, which ends in false; ptt may then be partly filled and must not be used.
bool ParseLine(const std::string& line, PttSettings& ptt) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) {
        fields.push_back(line.substr(at, tab - at));
    }
    fields.push_back(line.substr(at));
    try {
        if (fields.size() == 4 && fields[0] == "cat") {
            ptt.method = PttMethod::Cat;
            ptt.rigModel = std::stoi(fields[1]);
            ptt.rigBaud = std::stoi(fields[2]);
            ptt.rigPort = fields[3];
            return true;
        }
        if (fields.size() == 3 && fields[0] == "cm108") {
            ptt.method = PttMethod::Cm108;
            ptt.cm108Gpio = std::stoi(fields[1]);
            ptt.cm108Device = fields[2];
            return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

// Loops because write may take just part of the text.
void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0) return;
        done += static_cast<std::size_t>(wrote);
    }
}

}  // namespace

PttGuardian::PttGuardian() {
    int ends[2];
    // Close-on-exec keeps the write end out of the guardian. If it held a copy, its own pipe would
    // never reach the end and the station's death would go unnoticed.
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);  // the copy is not close-on-exec
    const std::string option(kPttGuardianOption);
    char program[] = "/proc/self/exe";
    char* const argv[] = {program, const_cast<char*>(option.c_str()), nullptr};
    pid_t pid = -1;
    const int status = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the station's copy of the read end closed, writing to a dead guardian fails instead of
    // filling the pipe.
    close(ends[0]);
    if (status != 0) {
        close(ends[1]);
        std::fprintf(stderr, "quellmark: the PTT guardian could not be started; a crash may leave a CAT rig keyed\n");
        return;
    }
    pipe_ = ends[1];
    pid_ = pid;
    // A guardian that has gone must not end the station with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

PttGuardian::~PttGuardian() { Goodbye(); }

void PttGuardian::Watch(const PttSettings& settings) {
    if (pipe_ < 0 || (settings.method != PttMethod::Cat && settings.method != PttMethod::Cm108)) return;
    WriteAll(pipe_, LineFor(settings));
}

void PttGuardian::Goodbye() {
    if (pipe_ < 0) return;
    // The word must go before the close, or the guardian would take the end of the pipe for a
    // crash. waitpid then blocks until it has exited and leaves no zombie; pipe_ at -1 turns a
    // second call into a no-op.
    WriteAll(pipe_, std::string(kGoodbye) + "\n");
    close(pipe_);
    pipe_ = -1;
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int RunPttGuardian() {
    // The station's own signals are not for the guardian: it ends when the
    // pipe does.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) signal(sig, SIG_IGN);
    std::vector<PttSettings> rigs;
    std::string pending;
    char buffer[512];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // A read may end inside a line, so the tail stays in pending until its line break arrives;
        // one read may also bring several lines.
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line == kGoodbye) return 0;
            PttSettings ptt;
            if (ParseLine(line, ptt)) {
                bool known = false;
                // Settings sent again are kept once, so a rig is released once.
                for (const PttSettings& rig : rigs) known = known || rig == ptt;
                if (!known) rigs.push_back(ptt);
            }
        }
    }
    // The station is gone without a goodbye: release whatever it may have keyed.
    for (const PttSettings& ptt : rigs) {
        HamlibPtt line(ptt);
        const bool released = line.Open() && line.Key(false);
        std::fprintf(stderr, "quellmark: the station ended without releasing PTT; %s %s\n", DescribePtt(ptt).c_str(),
                     released ? "released" : ("could not be released: " + std::string(line.LastError())).c_str());
        line.Close();
    }
    // Status 1 means the station died with rigs on the list, whether or not the release worked.
    return rigs.empty() ? 0 : 1;
}

}  // namespace quellmark
