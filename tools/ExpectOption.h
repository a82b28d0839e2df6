#pragma once
#include <string>
#include <vector>

namespace quellmark {

class BlockReceiver;

// Tells the receiver what the other station named by --expect
// (MYCALL,DXCALL[,DXGRID]) may send next; with no --expect, nothing.
void ExpectFrom(BlockReceiver& receiver, const std::vector<std::string>& expect);

}  // namespace quellmark
