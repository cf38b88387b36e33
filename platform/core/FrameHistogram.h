#pragma once
// A fixed-size summary of one value per frame (a duration in microseconds, a count of
// allocations), for benchmarks and the headless report: however long a session runs, it holds
// the same 2,240 counters and adding a sample never allocates.
//
// Precision: below 128 each bucket is one unit wide; above, each octave [2^k, 2^(k+1)) is split
// into 64 equal buckets, up to 2^40 (larger samples share the top bucket). A quantile is the lower
// edge of the bucket that holds the nearest-rank sample, kept within the smallest and largest
// samples, which it gives exactly when the rank is the first or the last. So it is never above the
// exact nearest-rank value, and below it by less than 1 under 128 (whole numbers there are exact)
// and by less than 1/64 (1.6 %) of it above. count() and max() are exact. Negative and NaN samples
// count as 0.
#include <array>
#include <cstddef>
#include <cstdint>

namespace trilane {

class FrameHistogram {
public:
    void Add(double value);
    // Forgets every sample; allocates nothing.
    void Clear() { *this = FrameHistogram{}; }
    uint64_t count() const { return m_Count; }
    // The largest sample; 0 without samples.
    double max() const { return m_Count ? m_Max : 0; }
    // Nearest-rank quantile, q in 0..1 (clamped); 0 without samples.
    double Quantile(double q) const;
    double median() const { return Quantile(0.5); }
    double p99() const { return Quantile(0.99); }

private:
    static constexpr int k_SubBuckets = 64;                 // per octave above the unit-wide range
    static constexpr int k_UnitBuckets = 2 * k_SubBuckets;  // 0..127, one unit each
    static constexpr int k_FirstOctave = 7;                 // 2^7 = 128: where the unit buckets end
    static constexpr int k_LastOctave = 39;                 // samples from 2^40 up share the top bucket
    static constexpr int k_Octaves = k_LastOctave + 1 - k_FirstOctave;
    static constexpr size_t k_Buckets = k_UnitBuckets + k_Octaves * k_SubBuckets;

    static size_t BucketOf(double value);
    static double LowerEdge(size_t bucket);

    std::array<uint64_t, k_Buckets> m_Counts{};
    uint64_t m_Count = 0;
    double m_Min = 0;
    double m_Max = 0;
};

}  // namespace trilane
