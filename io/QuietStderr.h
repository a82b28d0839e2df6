#pragma once

namespace quellmark {

// Sends the process's standard error to /dev/null while it lives. The sound
// libraries under PortAudio (ALSA, JACK) print pages of probing chatter when
// PortAudio starts and enumerates devices; none of it concerns the operator
// (failures that matter come back as PortAudio errors), and the program's
// own start-up messages must stay one readable line.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace quellmark
