/*
 * Grades a ping's length and strength into a two-digit report. With the default scale, 0.5 s and
 * 10 dB give "28".
 */
#include "station/operating/ContactReport.h"

namespace quellmark {

std::string ReportFromPing(double durationSeconds, double peakDb, const ReportScale& scale) {
    int length = 0;
    if (durationSeconds >= scale.seconds[0]) length = 1;
    if (durationSeconds >= scale.seconds[1]) length = 2;
    // Later tests override earlier ones, so the durations must ascend.
    if (durationSeconds > scale.seconds[2]) length = 3;
    int strength = 6;
    for (double level : scale.strengthsDb) {
        if (peakDb >= level) ++strength;
    }
    return {static_cast<char>('0' + length), static_cast<char>('0' + strength)};
}

}  // namespace quellmark
