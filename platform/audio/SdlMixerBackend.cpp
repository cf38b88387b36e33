#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MasterLimiter.h"
#include "platform/core/Debug.h"

namespace trilane {
namespace {

constexpr int k_MaxChannels = 256;
constexpr int k_PurgeEveryFrames = 120;
// Both sides at 255: how SDL_mixer leaves a channel that has not played yet or has finished,
// since it drops a channel's effects then.
constexpr Uint16 k_Centred = 0xffff;

struct CachedClip {
    std::shared_ptr<AudioClip> clip;
    uint64_t version = 0;
    std::vector<Uint8> pcm;  // in the device format
    Mix_Chunk* chunk = nullptr;
};

// Who a mixer channel is playing for. The source pointer is only compared, never followed:
// sources release their channels before they go away.
struct ChannelUse {
    const AudioSource* source = nullptr;
    int voice = -1;
    uint64_t serial = 0;
    Mix_Chunk* partial = nullptr;  // a chunk that starts mid-clip, owned here
    const CachedClip* cached = nullptr;
};

// Below this many of SDL_mixer's 128 volume steps, one step is more than half a decibel, and a
// quiet voice (a stem at a low music volume) would round to silence.
constexpr float k_CoarseVolumeSteps = 16;

// A gain as SDL_mixer's channel volume (0..128) times a fine factor that the channel's panning
// levels carry, so that a quiet voice keeps its level instead of rounding to a step or to nothing.
struct MixGain {
    int volume = 0;
    float fine = 1;
};

MixGain ToMixGain(float gain) {
    const float steps = std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME;
    if (steps <= 0) return {0, 1};
    if (steps >= k_CoarseVolumeSteps) return {static_cast<int>(std::lround(steps)), 1};
    const int volume = static_cast<int>(std::ceil(steps));
    return {volume, steps / static_cast<float>(volume)};
}

Uint8 ToPanLevel(float gain) { return static_cast<Uint8>(std::lround(std::clamp(gain, 0.0f, 1.0f) * 255)); }

// The sound device's thread: the mixed buffer, float samples, on its way to the speaker.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
    auto* l = static_cast<MasterLimiter*>(limiter);
    l->Process(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)) / l->channels());
}

}  // namespace

struct SdlMixerBackend::Impl {
    Options options;
    bool open = false;
    bool tried = false;
    std::string driver;
    int frequency = 0;
    Uint16 format = 0;
    int deviceChannels = 0;
    bool listenerPaused = false;
    bool warnedFull = false;
    int framesToPurge = k_PurgeEveryFrames;
    std::vector<std::unique_ptr<CachedClip>> cache;
    std::vector<ChannelUse> channels;
    std::vector<Uint16> pans;  // per channel, the panning it has: left << 8 | right
    std::unique_ptr<MasterLimiter> limiter;

    bool TryOpen(const std::string& driverName, std::string& error);
    void CloseDevice();
    CachedClip* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    bool Owns(int ch, const AudioSource& s, int voice, uint64_t serial) const;
    void FreeChannel(int ch);
    void Halt(int ch);
    bool Grow();
    // A channel that plays nothing, not even paused; -1 when all are busy.
    int IdleChannel() const;
    void Start(const AudioSource& s, int index, AudioSource::Voice& v, bool fromStart);
    // Leans the channel by pan (-1 left .. 1 right), its levels scaled by fine (0..1].
    void Pan(int ch, float pan, float fine);
    void LimitOutput();
    void Sync(AudioSource& s, int index);
    void Purge();
};

bool SdlMixerBackend::Impl::TryOpen(const std::string& driverName, std::string& error) {
    if (!driverName.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driverName.c_str(), SDL_HINT_OVERRIDE);
    const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driverName.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudioDevice(options.frequency, AUDIO_F32SYS, 2, options.bufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&frequency, &format, &deviceChannels);
    const int wanted = std::clamp(options.channels, 1, k_MaxChannels);
    channels.assign(static_cast<size_t>(Mix_AllocateChannels(wanted)), ChannelUse{});
    pans.assign(channels.size(), k_Centred);
    LimitOutput();
    const char* current = SDL_GetCurrentAudioDriver();
    driver = current ? current : "";
    open = true;
    listenerPaused = false;
    return true;
}

void SdlMixerBackend::Impl::LimitOutput() {
    if (format != AUDIO_F32SYS || deviceChannels > MasterLimiter::k_MaxChannels) {
        Debug::LogWarning("The sound device runs on a sample format the limiter does not take; loud moments may clip");
        return;
    }
    limiter = std::make_unique<MasterLimiter>(frequency, deviceChannels);
    Mix_SetPostMix(LimitMix, limiter.get());
}

void SdlMixerBackend::Impl::CloseDevice() {
    if (!open) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (size_t ch = 0; ch < channels.size(); ++ch) FreeChannel(static_cast<int>(ch));
    for (auto& c : cache) Mix_FreeChunk(c->chunk);
    cache.clear();
    channels.clear();
    pans.clear();
    Mix_CloseAudio();
    limiter.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
    driver.clear();
    frequency = 0;
}

CachedClip* SdlMixerBackend::Impl::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    for (auto& c : cache)
        if (c->clip == clip && c->version == clip->version()) return c.get();
    if (clip->pcm().empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), format,
                          static_cast<Uint8>(deviceChannels), frequency) < 0) {
        Debug::LogError("Audio clip \"" + clip->name +
                        "\" cannot be converted for the sound device: " + SDL_GetError());
        return nullptr;
    }
    auto entry = std::make_unique<CachedClip>();
    entry->clip = clip;
    entry->version = clip->version();
    const size_t bytes = clip->pcm().size() * sizeof(int16_t);
    entry->pcm.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(entry->pcm.data(), clip->pcm().data(), bytes);
    cvt.buf = entry->pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogError("Audio clip \"" + clip->name + "\" could not be converted: " + SDL_GetError());
        return nullptr;
    }
    entry->pcm.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes);
    entry->chunk = Mix_QuickLoad_RAW(entry->pcm.data(), static_cast<Uint32>(entry->pcm.size()));
    if (!entry->chunk) {
        Debug::LogError("Audio clip \"" + clip->name + "\" could not be handed to the mixer: " + Mix_GetError());
        return nullptr;
    }
    cache.push_back(std::move(entry));
    return cache.back().get();
}

bool SdlMixerBackend::Impl::Owns(int ch, const AudioSource& s, int voice, uint64_t serial) const {
    if (ch < 0 || static_cast<size_t>(ch) >= channels.size()) return false;
    const ChannelUse& use = channels[static_cast<size_t>(ch)];
    return use.source == &s && use.voice == voice && use.serial == serial;
}

void SdlMixerBackend::Impl::FreeChannel(int ch) {
    ChannelUse& use = channels[static_cast<size_t>(ch)];
    if (use.partial) Mix_FreeChunk(use.partial);
    use = ChannelUse{};
}

void SdlMixerBackend::Impl::Halt(int ch) {
    Mix_HaltChannel(ch);
    FreeChannel(ch);
}

int SdlMixerBackend::Impl::IdleChannel() const {
    for (size_t ch = 0; ch < channels.size(); ++ch)
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    return -1;
}

bool SdlMixerBackend::Impl::Grow() {
    const int now = static_cast<int>(channels.size());
    if (now >= k_MaxChannels) return false;
    const int grown = Mix_AllocateChannels(std::min(k_MaxChannels, now * 2));
    channels.resize(static_cast<size_t>(grown));
    pans.resize(channels.size(), k_Centred);
    return grown > now;
}

void SdlMixerBackend::Impl::Start(const AudioSource& s, int index, AudioSource::Voice& v, bool fromStart) {
    CachedClip* cached = ChunkFor(v.clip);
    if (!cached) return;
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<size_t>(deviceChannels);
    const double position = fromStart ? 0.0 : v.position;
    const size_t offset = static_cast<size_t>(position * frequency) * frameBytes;
    if (offset >= cached->pcm.size()) return;
    Mix_Chunk* partial = nullptr;
    if (offset > 0) {
        partial = Mix_QuickLoad_RAW(cached->pcm.data() + offset, static_cast<Uint32>(cached->pcm.size() - offset));
        if (!partial) return;
    }
    // A loop that starts mid-clip plays the rest once; the next Sync restarts it whole and looping.
    const int loops = v.loop && !partial ? -1 : 0;
    int ch = IdleChannel();
    while (ch < 0 && Grow()) ch = IdleChannel();
    if (ch < 0) {
        if (partial) Mix_FreeChunk(partial);
        if (!warnedFull) {
            warnedFull = true;
            Debug::LogWarning("All " + std::to_string(channels.size()) +
                              " sound channels are busy; a sound is dropped");
        }
        return;
    }
    // The channel's previous partial chunk is no longer being played; free it now.
    FreeChannel(ch);
    // Level and lean before the first sample: set after the start, the mixing thread could take a
    // buffer of the voice at full level from the middle. An idle channel holds no panning.
    const MixGain gain = ToMixGain(s.Gain(v));
    Mix_Volume(ch, gain.volume);
    pans[static_cast<size_t>(ch)] = k_Centred;
    Pan(ch, s.panStereo, gain.fine);
    if (Mix_PlayChannel(ch, partial ? partial : cached->chunk, loops) < 0) {
        if (partial) Mix_FreeChunk(partial);
        Mix_SetPanning(ch, 255, 255);
        pans[static_cast<size_t>(ch)] = k_Centred;
        return;
    }
    channels[static_cast<size_t>(ch)] = ChannelUse{&s, index, v.serial, partial, cached};
    v.channel = ch;
    v.deviceSerial = v.serial;
}

void SdlMixerBackend::Impl::Pan(int ch, float pan, float fine) {
    float left = 1, right = 1;
    AudioSource::PanGains(pan, left, right);
    left *= fine;
    right *= fine;
    const Uint16 wanted = static_cast<Uint16>(ToPanLevel(left) << 8 | ToPanLevel(right));
    Uint16& applied = pans[static_cast<size_t>(ch)];
    if (applied == wanted) return;
    // Only on a change: SDL_mixer takes its audio lock for it, and runs the effect on a copy of
    // the channel's sound. Centred (255, 255) takes the effect off again.
    // A device that cannot pan (mono) says so on every try; one is enough.
    Mix_SetPanning(ch, static_cast<Uint8>(wanted >> 8), static_cast<Uint8>(wanted & 0xff));
    applied = wanted;
}

void SdlMixerBackend::Impl::Sync(AudioSource& s, int index) {
    AudioSource::Voice& v = s.voice(index);
    bool owned = Owns(v.channel, s, index, v.deviceSerial);
    if (owned && (!v.active || v.deviceSerial != v.serial)) {
        Halt(v.channel);  // stopped, restarted or moved: the device's sound is stale
        owned = false;
    }
    if (!owned) v.channel = -1;
    if (!v.active) return;
    const bool sounding = owned && Mix_Playing(v.channel);
    if (s.Audible(v)) {
        if (!sounding && (v.deviceSerial != v.serial || v.loop)) {
            if (owned) FreeChannel(v.channel);
            Start(s, index, v, v.deviceSerial == v.serial);
        } else if (sounding && Mix_Paused(v.channel)) {
            Mix_Resume(v.channel);
        }
        if (v.channel >= 0) {
            const MixGain gain = ToMixGain(s.Gain(v));
            Mix_Volume(v.channel, gain.volume);
            // A channel that has finished lost its panning; setting it again would outlive the voice.
            if (Mix_Playing(v.channel)) Pan(v.channel, s.panStereo, gain.fine);
        }
    } else if (sounding && !Mix_Paused(v.channel)) {
        Mix_Pause(v.channel);
    }
}

void SdlMixerBackend::Impl::Purge() {
    for (size_t i = 0; i < cache.size();) {
        CachedClip* c = cache[i].get();
        const bool unused = c->clip.use_count() == 1 || c->version != c->clip->version();
        bool busy = false;
        for (size_t ch = 0; ch < channels.size() && unused; ++ch)
            if (channels[ch].cached == c) {
                if (Mix_Playing(static_cast<int>(ch)))
                    busy = true;
                else
                    FreeChannel(static_cast<int>(ch));
            }
        if (unused && !busy) {
            Mix_FreeChunk(c->chunk);
            cache.erase(cache.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

SdlMixerBackend::SdlMixerBackend() : SdlMixerBackend(Options{}) {}

SdlMixerBackend::SdlMixerBackend(Options options) : m_Impl(std::make_unique<Impl>()) {
    m_Impl->options = std::move(options);
}

SdlMixerBackend::~SdlMixerBackend() { m_Impl->CloseDevice(); }

bool SdlMixerBackend::Open() {
    Impl& d = *m_Impl;
    if (d.open) return true;
    d.tried = true;
    const char* forced = SDL_getenv("SDL_AUDIODRIVER");
    std::string error;
    if (d.TryOpen(d.options.driver, error)) return true;
    if (!(forced && *forced) && d.options.driver != "dummy") {
        Debug::LogWarning("No sound device could be opened (" + error +
                          "); playing silently on SDL's \"dummy\" audio driver");
        if (d.TryOpen("dummy", error)) return true;
    }
    Debug::LogError("Sound is off: the audio device could not be opened (" + error + ")");
    return false;
}

void SdlMixerBackend::Close() { m_Impl->CloseDevice(); }
bool SdlMixerBackend::isOpen() const { return m_Impl->open; }
const std::string& SdlMixerBackend::driverName() const { return m_Impl->driver; }
int SdlMixerBackend::deviceFrequency() const { return m_Impl->frequency; }
int SdlMixerBackend::playingChannels() const { return m_Impl->open ? Mix_Playing(-1) : 0; }
int SdlMixerBackend::pausedChannels() const { return m_Impl->open ? Mix_Paused(-1) : 0; }

void SdlMixerBackend::Update(ActiveList<AudioSource>& sources, float unscaledDeltaTime) {
    Impl& d = *m_Impl;
    if (!d.tried) Open();
    sources.ForEach([unscaledDeltaTime](AudioSource& s) { s.Advance(unscaledDeltaTime); });
    if (!d.open) return;
    if (AudioListener::pause != d.listenerPaused) {
        d.listenerPaused = AudioListener::pause;
        if (d.listenerPaused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }
    sources.ForEach([&d](AudioSource& s) {
        for (int i = 0; i < AudioSource::voiceCount(); ++i) d.Sync(s, i);
    });
    if (--d.framesToPurge <= 0) {
        d.framesToPurge = k_PurgeEveryFrames;
        d.Purge();
    }
}

void SdlMixerBackend::Release(AudioSource& source) {
    Impl& d = *m_Impl;
    for (int i = 0; i < AudioSource::voiceCount(); ++i) {
        AudioSource::Voice& v = source.voice(i);
        if (d.open && d.Owns(v.channel, source, i, v.deviceSerial)) d.Halt(v.channel);
        v.channel = -1;
    }
}

}  // namespace trilane
