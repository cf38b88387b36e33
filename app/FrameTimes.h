#pragma once
// Durations of many frames, summarised as median and 99th percentile in microseconds, for the
// render benchmark. Reserve before measuring so that recording allocates nothing.
#include <cstddef>
#include <vector>

namespace trilane {

class FrameTimes {
public:
    void Reserve(size_t frames) { m_Micros.reserve(frames); }
    void Add(double microseconds) { m_Micros.push_back(microseconds); }
    size_t count() const { return m_Micros.size(); }
    // q in 0..1 (nearest rank); 0 without samples. Sorts a copy.
    double Quantile(double q) const;
    double median() const { return Quantile(0.5); }
    double p99() const { return Quantile(0.99); }

private:
    std::vector<double> m_Micros;
};

}  // namespace trilane
