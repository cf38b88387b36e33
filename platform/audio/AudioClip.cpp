/*
 * Holds sound clips in memory as 16-bit samples. Create sizes a zeroed buffer; FromWav decodes and
 * converts through SDL, then lets Create size the clip before copying the samples in. SetData and
 * GetData share the bounds check in Fits, and in all three the offset counts frames while count is
 * in single samples, so only the offset is multiplied by the channel count. A successful SetData
 * raises m_Version; a refused one leaves data and version alone.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Debug.h"

namespace trilane {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    if (lengthSamples < 0 || channels < 1 || channels > 2 || frequency <= 0) {
        Debug::LogError("Audio clip \"" + clip->name + "\" cannot have " + std::to_string(lengthSamples) +
                        " samples, " + std::to_string(channels) + " channels at " + std::to_string(frequency) +
                        " Hz; it is left empty");
        return clip;
    }
    clip->m_Channels = channels;
    clip->m_Frequency = frequency;
    clip->m_Frames = lengthSamples;
    // Both factors are widened before multiplying, so a long stereo clip does not overflow int.
    // One second of stereo at 44100 Hz gives 88200 zeros.
    clip->m_Data.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const void* bytes, size_t size) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close rw, on failure too, so no path here frees it.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        Debug::LogError("Audio clip \"" + name + "\" could not be read as a WAV file: " + SDL_GetError());
        return nullptr;
    }
    // Mono stays mono and more than two channels are mixed down to two. The rate is the same on
    // both sides of the conversion, so playing time does not change.
    const int channels = std::min<int>(spec.channels, 2);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq) < 0) {
        Debug::LogError("Audio clip \"" + name + "\" has a sample format that cannot be converted: " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
    // bytes of 8-bit mono need 2000 as 16-bit.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogError("Audio clip \"" + name + "\" could not be converted: " + SDL_GetError());
        return nullptr;
    }
    // SDL_ConvertAudio sets len_cvt, so without a conversion the loaded length is the one to use.
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    const size_t count = converted / sizeof(int16_t);
    // The division drops an incomplete last frame: 2001 stereo samples make 1000 frames, and the
    // copy below takes 2000 samples because the clip's own size sets its length.
    auto clip = Create(std::move(name), static_cast<int>(count / static_cast<size_t>(channels)), channels, spec.freq);
    std::memcpy(clip->m_Data.data(), work.data(), clip->m_Data.size() * sizeof(int16_t));
    return clip;
}

// Compares count with the room left instead of adding it to start, as that sum could wrap. A
// stereo clip of 100 frames holds 200 samples; offset 90 starts at 180 and leaves room for 20.
bool AudioClip::Fits(size_t count, int offsetSamples) const {
    if (offsetSamples < 0) return false;
    const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(m_Channels);
    return start <= m_Data.size() && count <= m_Data.size() - start;
}

bool AudioClip::SetData(const float* samples, size_t count, int offsetSamples) {
    if (!Fits(count, offsetSamples)) {
        Debug::LogError("Audio clip \"" + name + "\": " + std::to_string(count) + " samples at frame " +
                        std::to_string(offsetSamples) + " do not fit");
        return false;
    }
    int16_t* out = m_Data.data() + static_cast<size_t>(offsetSamples) * static_cast<size_t>(m_Channels);
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    ++m_Version;
    return true;
}

bool AudioClip::SetData(const int16_t* samples, size_t count, int offsetSamples) {
    if (!Fits(count, offsetSamples)) {
        Debug::LogError("Audio clip \"" + name + "\": " + std::to_string(count) + " samples at frame " +
                        std::to_string(offsetSamples) + " do not fit");
        return false;
    }
    std::copy(samples, samples + count, m_Data.begin() + static_cast<std::ptrdiff_t>(offsetSamples) * m_Channels);
    ++m_Version;
    return true;
}

bool AudioClip::GetData(float* out, size_t count, int offsetSamples) const {
    if (!Fits(count, offsetSamples)) return false;
    const int16_t* in = m_Data.data() + static_cast<size_t>(offsetSamples) * static_cast<size_t>(m_Channels);
    // Divides by the factor the float SetData multiplies by, so 32767 reads back as exactly 1.
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(in[i]) / 32767.0f;
    return true;
}

}  // namespace trilane
