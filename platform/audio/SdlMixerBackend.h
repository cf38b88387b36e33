#pragma once
// Sound through SDL_mixer: one mixer channel per audible voice, the clip's PCM converted once to
// the device format and kept as a chunk, channel volume = source volume x one-shot scale x mixer
// group gain x listener volume, the source's panStereo as the channel's panning (see
// AudioSource::PanGains), AudioListener::pause as Mix_Pause(-1). The voices' positions are kept by
// AudioSource::Advance (real time), the device follows them.
//
// The device mixes 32-bit float samples, so a sum of loud voices is not cut off at full scale
// while it is mixed; a MasterLimiter on the mixed sound then keeps every sample that reaches the
// speaker under full scale (its ceiling, -1 dBFS), at 1.5 ms of added latency.
//
// Opening: SDL's default audio driver (or options.driver). When that fails and SDL_AUDIODRIVER is
// not set, it retries with the silent "dummy" driver and says so once in the log, so a machine
// without a sound card still runs with sound logic intact. Update opens lazily on first use.
// Pitch changes only the voices' positions, not what the device plays: SDL_mixer has no rate control.
// Main thread only. Allocates when a clip is first played or changed, never per frame otherwise.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace trilane {

class SdlMixerBackend final : public AudioBackend {
public:
    struct Options {
        std::string driver;       // SDL audio driver to try first; empty = SDL's choice
        int frequency = 44100;    // requested device rate in Hz; the device may choose another
        int bufferFrames = 1024;  // device buffer, in sample frames
        int channels = 32;        // mixer channels at start; grows (to 256) when all are busy
    };

    SdlMixerBackend();
    explicit SdlMixerBackend(Options options);
    ~SdlMixerBackend() override;  // halts every channel and closes the device

    // True when a device is open (now or already). Logs why not otherwise.
    bool Open();
    void Close();
    bool isOpen() const;
    const std::string& driverName() const;  // SDL's name of the open driver; empty when closed
    int deviceFrequency() const;            // Hz; 0 when closed
    int playingChannels() const;            // channels with a sound, paused ones included (profiling, tests)
    int pausedChannels() const;             // of those, the paused ones

    const char* name() const override { return "SDL_mixer"; }
    void Update(ActiveList<AudioSource>& sources, float unscaledDeltaTime) override;
    void Release(AudioSource& source) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace trilane
