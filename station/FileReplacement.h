#pragma once
#include <string>
#include <string_view>

namespace quellmark {

// Replaces the file at `path` with exactly `content`, all or nothing: the text
// goes to a temporary file beside the target, reaches the disk, and is then
// renamed over the target, so that a full disk or a crash leaves the old file
// as it was. A symbolic link is written through: the link stays and its final
// target is replaced. An existing target keeps its permissions; a new one gets
// those of a plainly created file. A target that is not a regular file (a
// directory, a device, a FIFO) is refused, since the rename would replace the
// node itself. Returns the reason on failure (naming the file), else nothing.
std::string ReplaceFileContents(const std::string& path, std::string_view content);

}  // namespace quellmark
