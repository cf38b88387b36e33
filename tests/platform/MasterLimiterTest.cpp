/*
 * Feeds synthetic stereo sound through the limiter and checks the samples it leaves in the same
 * buffer. Program makes the interleaved input, Peak measures a buffer, and InPieces cuts one into
 * uneven calls. Since output lags input by latencyFrames(), the tests line the two up by that
 * delay before comparing. A limiter carries gain and delayed sound from call to call, so each
 * comparison starts from a new or reset one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/MasterLimiter.h"

namespace trilane::test {
namespace {

// Doubles as a frame count: k_Rate frames are one second.
constexpr int k_Rate = 44100;
constexpr double k_Pi = 3.14159265358979323846;

// Stereo: a bass tone on the left, a higher one on the right, and sharp clicks on both, at peak.
std::vector<float> Program(float peak, int frames) {
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / k_Rate;
        // Three frames in every 9000 are clicks, the first at frame 0. There max() picks 1.0 over
        // either tone, so both channels hit exactly peak.
        const double click = f % 9000 < 3 ? 1.0 : 0.0;
        s[static_cast<size_t>(2 * f)] = static_cast<float>(peak * std::max(click, 0.8 * std::sin(2 * k_Pi * 55 * t)));
        s[static_cast<size_t>(2 * f + 1)] =
            static_cast<float>(peak * std::max(click, 0.6 * std::sin(2 * k_Pi * 880 * t)));
    }
    return s;
}

float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    return peak;
}

// Through the limiter in device-sized pieces of varying size, as a sound callback would hand them.
void InPieces(MasterLimiter& limiter, std::vector<float>& s) {
    const int frames = static_cast<int>(s.size() / 2);
    int size = 1;
    // The comma order matters: at advances by the size just processed before the next is computed.
    // Sizes run 1, 8, 57, 400, 739, 19 and so on, never above 1031, and min() trims the last
    // piece.
    for (int at = 0; at < frames; at += size, size = size * 7 % 1031 + 1)
        limiter.Process(s.data() + 2 * at, std::min(size, frames - at));
}

TEST(MasterLimiterTest, HotInputNeverReachesFullScaleWhateverThePieces) {
    for (const float peak : {1.2f, 4.0f, 30.0f}) {
        SCOPED_TRACE(peak);
        MasterLimiter whole(k_Rate, 2), pieces(k_Rate, 2);
        const std::vector<float> in = Program(peak, k_Rate);
        std::vector<float> a = in, b = in;
        whole.Process(a.data(), k_Rate);
        InPieces(pieces, b);
        EXPECT_LE(Peak(a), whole.ceiling());
        // A gain, not a clip: both channels of a frame get the same one, and it glides.
        const size_t delay = static_cast<size_t>(whole.latencyFrames());
        float previous = -1;
        size_t previousFrame = 0;
        for (size_t f = delay; f < static_cast<size_t>(k_Rate); ++f) {
            const float inL = in[2 * (f - delay)], inR = in[2 * (f - delay) + 1];
            // Dividing by a sample near zero would blow rounding error up into a false gain, so
            // such frames are skipped.
            if (std::fabs(inL) < 0.05f || std::fabs(inR) < 0.05f) continue;
            const float gain = a[2 * f] / inL;
            ASSERT_NEAR(a[2 * f + 1] / inR, gain, 1e-4f) << f;
            if (previous >= 0) {
                // Skipped frames leave gaps, so the allowed change grows with the distance: 0.02
                // for neighbours, 0.1 for frames five apart.
                ASSERT_LT(std::fabs(gain - previous), 0.02f * static_cast<float>(f - previousFrame)) << f;
            }
            previous = gain;
            previousFrame = f;
        }
        EXPECT_LT(whole.ceiling(), 1.0f);
        EXPECT_NEAR(whole.ceiling(), std::pow(10.0f, MasterLimiter::k_DefaultCeilingDb / 20), 1e-6);
        // Turned down, not flattened: the loudest moments still come close to the ceiling.
        EXPECT_GT(Peak(a), 0.9f * whole.ceiling());
        EXPECT_EQ(a, b) << "the result does not depend on how the sound is cut into pieces";
    }
}

TEST(MasterLimiterTest, QuietInputPassesUnchangedOnlyDelayed) {
    MasterLimiter limiter(k_Rate, 2);
    const std::vector<float> in = Program(0.85f, k_Rate / 2);
    std::vector<float> out = in;
    limiter.Process(out.data(), k_Rate / 2);
    // Counted in samples, two per frame, to index the interleaved buffers directly.
    const size_t delay = static_cast<size_t>(limiter.latencyFrames()) * 2;
    EXPECT_GT(limiter.latencyFrames(), 0);
    EXPECT_LT(limiter.latencyFrames(), k_Rate / 200) << "under 5 ms";
    for (size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    for (size_t i = delay; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i - delay]) << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(MasterLimiterTest, AfterALoudBurstTheGainComesBackAndBadSamplesAreSilenced) {
    MasterLimiter limiter(k_Rate, 2);
    std::vector<float> burst = Program(8.0f, k_Rate / 10);
    limiter.Process(burst.data(), k_Rate / 10);
    // The bass alone reaches 0.8 x 8 = 6.4, so keeping it below 1 takes a gain under 0.157.
    EXPECT_LT(limiter.gain(), 0.2f);
    std::vector<float> quiet = Program(0.3f, k_Rate);
    // Samples 1000 and 1001 are the left and right of frame 500.
    quiet[1000] = std::numeric_limits<float>::quiet_NaN();
    quiet[1001] = std::numeric_limits<float>::infinity();
    limiter.Process(quiet.data(), k_Rate);
    for (float x : quiet) ASSERT_TRUE(std::isfinite(x));
    EXPECT_GT(limiter.gain(), 0.99f) << "back within a second";
    // These last 4410 samples are 2205 frames, 50 ms. The last click, at frame 36000, is long past
    // even after the delay, so the 0.24 bass sets the peak.
    EXPECT_NEAR(Peak(std::vector<float>(quiet.end() - k_Rate / 10, quiet.end())), 0.3f * 0.8f, 0.003f)
        << "the bass tone";

    limiter.Reset();
    std::vector<float> again = Program(0.3f, 100);
    const std::vector<float> in = again;
    limiter.Process(again.data(), 100);
    // Needs a latency below the 100 frames processed, or the index runs off the buffer. in[0] is a
    // click, 0.3.
    EXPECT_EQ(again[static_cast<size_t>(limiter.latencyFrames()) * 2], in[0]) << "reset: full gain, empty delay";
}

}  // namespace
}  // namespace trilane::test
