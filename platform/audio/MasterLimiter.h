#pragma once
// Keeps the summed output under full scale: a look-ahead peak limiter on the master bus.
//
// Each sample's gain is small enough that no sample comes out louder than the ceiling. The gain
// ramps down smoothly over the look-ahead before a peak arrives (the output is delayed by that
// look-ahead, latencyFrames()), and recovers towards 1 over the release time, so a peak is turned
// down, not flattened. Material whose peaks stay under the ceiling passes unchanged, only delayed.
// Non-finite input samples are replaced by silence, so one bad sample cannot poison the gain.
//
// Interleaved float samples, 1 to k_MaxChannels channels. Process allocates nothing and does work
// proportional to the frames it gets, so it can run in the sound device's callback. One thread at
// a time.
#include <vector>

namespace trilane {

class MasterLimiter {
public:
    static constexpr int k_MaxChannels = 8;
    static constexpr float k_DefaultCeilingDb = -1.0f;
    static constexpr float k_DefaultReleaseSeconds = 0.15f;
    static constexpr float k_DefaultLookAheadSeconds = 0.0015f;

    struct Settings {
        float ceilingDb = k_DefaultCeilingDb;  // loudest output sample, dBFS (clamped to -40..0)
        float releaseSeconds = k_DefaultReleaseSeconds;
        float lookAheadSeconds = k_DefaultLookAheadSeconds;
    };

    // Bad rates or channel counts are clamped into range.
    MasterLimiter(int sampleRate, int channels);
    MasterLimiter(int sampleRate, int channels, Settings settings);

    // Limits frames interleaved frames in place.
    void Process(float* samples, int frames);
    // Forgets the held audio and the gain (silence in the delay line, gain 1).
    void Reset();

    float ceiling() const { return m_Ceiling; }  // linear
    float gain() const { return m_Gain; }        // applied to the last frame out; 1 = untouched
    int channels() const { return m_Channels; }
    int latencyFrames() const { return m_LookAhead - 1; }

private:
    // The smallest gain that the last m_LookAhead input frames need (a sliding minimum).
    float HeldTarget(float target);
    // The mean of the last m_LookAhead held targets: a ramp that reaches each minimum in time.
    float Smoothed(float held);

    int m_Channels = 2;
    int m_LookAhead = 1;  // frames
    float m_Ceiling = 1;
    float m_Release = 0;  // share of the way back to 1 covered per frame
    float m_Gain = 1;
    long long m_Frame = 0;

    std::vector<float> m_Delay;  // m_LookAhead - 1 frames, a ring
    int m_DelayAt = 0;
    // Sliding minimum: a queue of (frame, target) with targets rising from front to back.
    std::vector<long long> m_MinFrames;
    std::vector<float> m_MinTargets;
    int m_MinFront = 0, m_MinCount = 0;
    // Running mean of the held targets.
    std::vector<float> m_Held;
    int m_HeldAt = 0;
    double m_HeldSum = 0;
};

}  // namespace trilane
