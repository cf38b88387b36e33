/*
 * Turns the mix down ahead of loud peaks. For each frame Process works out the gain its peak
 * needs, HeldTarget takes the minimum over the look-ahead, Smoothed averages those minimums, and
 * the result scales the frame leaving the delay line. Both helpers advance their own window, so
 * each must run exactly once per frame, in that order.
 */
#include "platform/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace trilane {

MasterLimiter::MasterLimiter(int sampleRate, int channels) : MasterLimiter(sampleRate, channels, Settings{}) {}

MasterLimiter::MasterLimiter(int sampleRate, int channels, Settings settings) {
    const double rate = std::clamp(sampleRate, 8000, 384000);
    m_Channels = std::clamp(channels, 1, k_MaxChannels);
    m_Ceiling = AudioMixer::DbToLinear(std::clamp(settings.ceilingDb, -40.0f, 0.0f));
    // At 44100 Hz the default 0.0015 s rounds from 66.15 to 66 frames, so the delay line holds 65.
    // A look-ahead of 1 leaves it empty.
    m_LookAhead = std::max(1, static_cast<int>(std::lround(std::clamp(settings.lookAheadSeconds, 0.0f, 0.05f) * rate)));
    // Exponential recovery: 0.15 s at 44100 Hz is 6615 frames, so about 0.00015 of the gap closes
    // per frame. Zero or less adds no slowing.
    m_Release = settings.releaseSeconds > 0
                    ? static_cast<float>(1.0 - std::exp(-1.0 / (static_cast<double>(settings.releaseSeconds) * rate)))
                    : 1.0f;
    m_Delay.resize(static_cast<size_t>(m_LookAhead - 1) * static_cast<size_t>(m_Channels));
    m_MinFrames.resize(static_cast<size_t>(m_LookAhead));
    m_MinTargets.resize(static_cast<size_t>(m_LookAhead));
    m_Held.resize(static_cast<size_t>(m_LookAhead));
    Reset();
}

void MasterLimiter::Reset() {
    std::fill(m_Delay.begin(), m_Delay.end(), 0.0f);
    std::fill(m_Held.begin(), m_Held.end(), 1.0f);
    m_HeldSum = m_LookAhead;
    m_DelayAt = m_HeldAt = m_MinFront = m_MinCount = 0;
    m_Gain = 1;
    m_Frame = 0;
}

float MasterLimiter::HeldTarget(float target) {
    const auto at = [this](int i) { return static_cast<size_t>((m_MinFront + i) % m_LookAhead); };
    // With a look-ahead of 4, frame 10 drops an entry from frame 6. Entries not below the new
    // target then leave the back, since the newer one outlasts them.
    while (m_MinCount > 0 && m_MinFrames[at(0)] <= m_Frame - m_LookAhead) {
        m_MinFront = (m_MinFront + 1) % m_LookAhead;
        --m_MinCount;
    }
    while (m_MinCount > 0 && m_MinTargets[at(m_MinCount - 1)] >= target) --m_MinCount;
    m_MinFrames[at(m_MinCount)] = m_Frame;
    m_MinTargets[at(m_MinCount)] = target;
    ++m_MinCount;
    return m_MinTargets[at(0)];
}

float MasterLimiter::Smoothed(float held) {
    float& slot = m_Held[static_cast<size_t>(m_HeldAt)];
    m_HeldSum += static_cast<double>(held) - slot;
    slot = held;
    m_HeldAt = (m_HeldAt + 1) % m_LookAhead;
    return static_cast<float>(m_HeldSum / m_LookAhead);
}

void MasterLimiter::Process(float* samples, int frames) {
    const size_t delayed = m_Delay.size() / static_cast<size_t>(m_Channels);
    for (int f = 0; f < frames; ++f, samples += m_Channels, ++m_Frame) {
        float peak = 0;
        for (int c = 0; c < m_Channels; ++c) {
            if (!std::isfinite(samples[c])) samples[c] = 0;
            peak = std::max(peak, std::fabs(samples[c]));
        }
        const float target = peak > m_Ceiling ? m_Ceiling / peak : 1.0f;
        // The smoothed gain already sits at the lowest target of the frames it covers by the time
        // the loudest of them leaves the delay line; the release only ever lowers it further.
        m_Gain = std::min(Smoothed(HeldTarget(target)), m_Gain + (1 - m_Gain) * m_Release);
        for (int c = 0; c < m_Channels; ++c) {
            float out = samples[c];
            if (delayed > 0) std::swap(out, m_Delay[static_cast<size_t>(m_DelayAt * m_Channels + c)]);
            // The running mean may be a rounding error above its true value; the clamp absorbs it.
            samples[c] = std::clamp(out * m_Gain, -m_Ceiling, m_Ceiling);
        }
        if (delayed > 0) m_DelayAt = (m_DelayAt + 1) % static_cast<int>(delayed);
    }
}

}  // namespace trilane
