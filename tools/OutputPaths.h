#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace quellmark {

// The longest audio the tool writes: 24 hours (about 1.8 GB of WAV).
inline constexpr std::int64_t kMaxOutputSeconds = 24 * 60 * 60;

// The file an output path finally names: symbolic links are followed to
// their target (which need not exist yet), so that the output is written
// there and the links stay. Refuses, with the reason in `error`, a path that
// ends in "/" or names an existing directory, device, FIFO or socket: the
// final rename would replace such a node instead of writing into it.
bool ResolveOutputPath(const std::string& path, std::string& target, std::string& error);

// True when the two paths name the same file: the same existing file (also
// through links, hard or symbolic), or the same place once links are
// followed. "-" (a standard stream) is no file.
bool SameFile(const std::string& a, const std::string& b);

// Why the output `path`, given with `option`, cannot be written, or nothing:
// "-" (the tool writes its outputs under a temporary name and renames them),
// a name with an extension other than `extension` (".wav": a file named
// x.mp3 would not hold MP3), a path ResolveOutputPath refuses, or the same
// file as one of `inputs` (which would be lost).
std::string OutputProblem(const std::string& option, const std::string& path, const std::string& extension,
                          std::initializer_list<std::string> inputs);

// Why two outputs cannot both be written: they name the same file.
std::string OutputsClash(const std::string& option, const std::string& path, const std::string& otherOption,
                         const std::string& otherPath);

}  // namespace quellmark
