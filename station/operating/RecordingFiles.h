#pragma once
#include <string>
#include <vector>

namespace quellmark {

// How a period recording reaches its name without harming any other file.
// A recording is written as a temporary NAME.wav.part created anew (never
// through a symbolic link, never over an existing file: a second part of
// the same period, another station in the same folder or a planted link
// gets another name), held under a lock while it is written, and kept by
// a rename that never replaces a recording: NAME.wav, else NAME-2.wav, ...

// Creates the temporary for `stem` (the path without ".wav"): returns its
// descriptor, locked, and sets `partPath`; -1 with errno when none can be made.
int CreateRecordingPart(const std::string& stem, std::string& partPath);

// Renames `partPath` to the first free one of STEM.wav, STEM-2.wav, ...;
// returns the name it got, empty (errno set) when it could not be kept.
std::string KeepRecordingPart(const std::string& partPath, const std::string& stem);

// Temporaries an earlier run left in `folder` (killed while recording):
// each one nobody holds gets a header that counts the samples it holds and
// is kept as a recording; one that holds no samples or is no recording of
// ours is removed. Returns one sentence per file, saying what was done.
std::vector<std::string> RecoverRecordingParts(const std::string& folder);

}  // namespace quellmark
