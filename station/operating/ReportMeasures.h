#pragma once
#include "rx/Receiver.h"
#include "station/operating/PingDetector.h"

namespace quellmark {

// The ping detector's view of a receiver's block report; the texts point
// into the receiver and hold until its next block.
inline BlockMeasures MeasuresOf(const BlockReport& report, UtcTime start) {
    BlockMeasures block;
    block.start = start;
    block.carrier = report.carrier;
    block.dashSum = report.sums.dash;
    block.separatorSum = report.sums.separator;
    block.dotSum = report.sums.dot;
    block.backgroundSum = report.sums.background;
    block.characters = report.text;
    block.frames = report.frames;
    block.expectedFrames = report.expectedFrames;
    block.firstExpected = static_cast<int>(report.frames.size() / kFrameChars) - report.combinedFrames -
                          report.expectedFrames;
    block.offsetHz = report.offsetHz;
    return block;
}

}  // namespace quellmark
