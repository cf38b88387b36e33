/*
 * Feeds frame times to the histogram and compares its count, maximum and quantiles with known
 * answers. Small sets are worked out by hand; a large one is checked against ExactQuantile, which
 * sorts the very samples the histogram was given. The large set comes from a generator with a
 * fixed start, so each run sees the same values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/FrameHistogram.h"

namespace trilane::test {
namespace {

// Nearest rank over the samples themselves, the meaning the summary must keep.
double ExactQuantile(std::vector<double> samples, double q) {
    std::sort(samples.begin(), samples.end());
    const double rank = std::ceil(q * static_cast<double>(samples.size()));
    // Ranks count from 1: five samples at 0.5 give ceil(2.5) = 3, index 2. The lower bound of 1
    // makes quantile 0 the smallest sample. The set must not be empty.
    return samples[static_cast<size_t>(std::max(rank, 1.0)) - 1];
}

TEST(FrameHistogram, SmallSetsGiveTheirNearestRankValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> samples;
        double median, p99, max;
    } cases[] = {
        {"none", {}, 0, 0, 0},
        {"zeros", {0, 0, 0}, 0, 0, 0},
        {"one odd value", {133.159}, 133.159, 133.159, 133.159},
        {"whole numbers", {3, 1, 2, 4, 100}, 3, 100, 100},
        {"negative and NaN count as 0", {-5, nan, 7}, 0, 7, 7},
        {"one slow frame among quick ones", {10, 10, 10, 10, 40000}, 10, 40000, 40000},
    };
    for (const Case& c : cases) {
        FrameHistogram h;
        for (double v : c.samples) h.Add(v);
        EXPECT_EQ(h.count(), c.samples.size()) << c.name;
        EXPECT_DOUBLE_EQ(h.median(), c.median) << c.name;
        EXPECT_DOUBLE_EQ(h.p99(), c.p99) << c.name;
        EXPECT_DOUBLE_EQ(h.max(), c.max) << c.name;
    }
}

TEST(FrameHistogram, QuantilesStayWithinTheStatedPrecisionOverTheWholeRange) {
    // Values from 0.3 to about 10^13 (past the top bucket), spread evenly in the logarithm.
    std::vector<double> samples;
    FrameHistogram h;
    uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits divided by 2^53 give a fraction from 0 up to but not including 1.
        const double v = 0.3 * std::pow(10.0, 13.5 * static_cast<double>(state >> 11) / 9007199254740992.0);
        samples.push_back(v);
        h.Add(v);
    }
    EXPECT_EQ(h.max(), *std::max_element(samples.begin(), samples.end()));
    for (double q : {0.0, 0.001, 0.1, 0.25, 0.5, 0.75, 0.9, 0.99, 0.999}) {
        const double exact = ExactQuantile(samples, q);
        const double got = h.Quantile(q);
        EXPECT_LE(got, exact) << q;
        if (exact < std::ldexp(1.0, 40)) {
            // The result may lie below the exact value by less than 1 or a 64th, whichever is
            // larger: for 6400 it must exceed 6300.
            EXPECT_GT(got, exact - std::max(1.0, exact / 64)) << q;
        }
    }
    // Whole numbers below 128 are exact.
    FrameHistogram counts;
    for (int i = 0; i < 128; ++i) counts.Add(i);
    for (int i = 1; i <= 128; ++i) EXPECT_EQ(counts.Quantile(i / 128.0), i - 1) << i;
}

}  // namespace
}  // namespace trilane::test
