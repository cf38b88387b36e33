/*
 * Add turns a sample into a bucket index and counts it; Quantile walks the counts up to the wanted
 * rank and turns that bucket back into a value, so LowerEdge has to stay the inverse of BucketOf
 * at the bucket edges.
 */
#include "platform/core/FrameHistogram.h"

#include <algorithm>
#include <cmath>

namespace trilane {

size_t FrameHistogram::BucketOf(double value) {
    if (value < k_UnitBuckets) return static_cast<size_t>(value);
    if (!(value < std::ldexp(1.0, k_LastOctave + 1))) return k_Buckets - 1;
    int exponent = 0;
    std::frexp(value, &exponent);  // value = m * 2^exponent, m in [0.5, 1)
    // For 200, exponent is 8 and octave 7; 200 / 2 = 100 gives sub 36 and bucket 164, whose
    // LowerEdge is 200 again.
    const int octave = exponent - 1;
    // The octave's 64 buckets each hold 2^(octave - 6) units; ldexp scales exactly.
    const auto sub = static_cast<size_t>(std::ldexp(value, 6 - octave)) - k_SubBuckets;
    return k_UnitBuckets + static_cast<size_t>(octave - k_FirstOctave) * k_SubBuckets + sub;
}

double FrameHistogram::LowerEdge(size_t bucket) {
    if (bucket < k_UnitBuckets) return static_cast<double>(bucket);
    const size_t above = bucket - k_UnitBuckets;
    const int octave = k_FirstOctave + static_cast<int>(above / k_SubBuckets);
    return std::ldexp(static_cast<double>(k_SubBuckets + above % k_SubBuckets), octave - 6);
}

void FrameHistogram::Add(double value) {
    // Written as a negation to catch NaN too, which has no valid conversion to an index.
    if (!(value > 0)) value = 0;
    ++m_Counts[BucketOf(value)];
    m_Min = m_Count ? std::min(m_Min, value) : value;
    m_Max = m_Count ? std::max(m_Max, value) : value;
    ++m_Count;
}

double FrameHistogram::Quantile(double q) const {
    if (m_Count == 0) return 0;
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(m_Count));
    // With 10 samples, q = 0.5 wants the 5th and 0.99 the 10th; q = 0 is raised to the 1st.
    const uint64_t wanted = rank < 1 ? 1 : std::min(m_Count, static_cast<uint64_t>(rank));
    if (wanted == 1) return m_Min;
    if (wanted == m_Count) return m_Max;
    uint64_t seen = 0;
    size_t bucket = 0;
    while ((seen += m_Counts[bucket]) < wanted) ++bucket;
    return std::clamp(LowerEdge(bucket), m_Min, m_Max);
}

}  // namespace trilane
