/*
 * Picks nearest-rank quantiles from the recorded durations.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace trilane {

double FrameTimes::Quantile(double q) const {
    if (m_Micros.empty()) return 0;
    std::vector<double> sorted = m_Micros;
    std::sort(sorted.begin(), sorted.end());
    // Five samples at 0.5 give ceil(2.5) = 3, so index 2; q of 0 gives the smallest.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace trilane
