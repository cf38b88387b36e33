#pragma once
// Sound data: interleaved signed 16-bit PCM, 1 or 2 channels, at a sample rate in Hz. Shared
// asset, built by code (SetData with 16-bit or float samples) or decoded from a WAV file. Backends
// watch version() to notice changed data.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace trilane {

class AudioClip final : public Asset {
public:
    // A silent clip of lengthSamples frames. Bad sizes are logged and give an empty mono 44.1 kHz clip.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // Decodes a RIFF WAV file held in memory; null (logged) when it is damaged or not a WAV.
    static std::shared_ptr<AudioClip> FromWav(std::string name, const void* bytes, size_t size);

    // Writes interleaved samples starting at frame offsetSamples; float samples are -1..1 and are
    // clamped. Returns false (logged) when they do not fit.
    bool SetData(const float* samples, size_t count, int offsetSamples = 0);
    bool SetData(const int16_t* samples, size_t count, int offsetSamples = 0);
    // Reads interleaved samples as floats from frame offsetSamples; false when out of range.
    bool GetData(float* out, size_t count, int offsetSamples = 0) const;

    int channels() const { return m_Channels; }
    int frequency() const { return m_Frequency; }  // Hz
    int samples() const { return m_Frames; }       // frames (samples per channel)
    float length() const { return m_Frequency > 0 ? static_cast<float>(m_Frames) / m_Frequency : 0.0f; }  // seconds
    const std::vector<int16_t>& pcm() const { return m_Data; }                                            // interleaved
    uint64_t version() const { return m_Version; }

private:
    bool Fits(size_t count, int offsetSamples) const;

    std::vector<int16_t> m_Data;
    int m_Channels = 1;
    int m_Frequency = 44100;
    int m_Frames = 0;
    uint64_t m_Version = 1;
};

}  // namespace trilane
