#pragma once
#include <array>
#include <string>

namespace quellmark {

// The meteor-scatter report from one ping: the first digit from its length
// (0 below the first duration, 1 from it, 2 from the second, 3 above the
// third), the second from its strength (6, 7 from the first level, 8 from
// the second, 9 from the third). The strengths are on the ping list's dB
// scale (the weakest tone over the background; the carrier test passes
// above -3.1 dB at the default background), not on another program's, so
// they are the operator's to set.
struct ReportScale {
    std::array<double, 3> seconds{0.04, 0.12, 1.0};
    std::array<double, 3> strengthsDb{3.0, 9.0, 15.0};
};

std::string ReportFromPing(double durationSeconds, double peakDb, const ReportScale& scale = {});

}  // namespace quellmark
