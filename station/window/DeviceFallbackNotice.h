#pragma once
#include <string>
#include <vector>

namespace quellmark {

class TForm1;

// A saved sound device that was missing at start-up, replaced by the
// system's default for this run: the title says so for the whole run, and
// once the start-up sequence is over a warning box (closed by the operator)
// gives each sentence and what it means for keying. Nothing when `sentences`
// is empty.
void ShowDeviceFallbacks(TForm1& form, const std::vector<std::string>& sentences);

}  // namespace quellmark
