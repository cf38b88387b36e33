/*
 * Drives audio sources, the listener's pause and the mixer through simulated frames. The first
 * tests install no backend and check positions that advance by frame time; later ones use the
 * SDL_mixer backend on SDL's dummy driver, or on its disk driver to read back the samples played.
 * SetBackend takes ownership, so those tests keep a raw pointer for their checks. SDL takes its
 * driver from the environment, so a ScopedEnv has to be in place before Open. Backend and mixer
 * values are global, and the fixture's TearDown resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/GameObject.h"

namespace trilane::test {
namespace {

// A 1 kHz-sampled clip is plenty for positions; the device tests use a real rate.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds, int frequency = 1000) {
    const int frames = static_cast<int>(seconds * frequency);
    auto clip = AudioClip::Create(name, frames, 1, frequency);
    std::vector<float> samples(static_cast<size_t>(frames));
    // A square wave that changes sign after 20 frames: at 22050 Hz a period of 40 frames is about
    // 551 Hz. No sample is zero and the level is a flat 0.8, which the device tests use to find
    // the first sound and to work out levels.
    for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = (i / 20) % 2 ? 0.8f : -0.8f;
    clip->SetData(samples.data(), samples.size());
    return clip;
}

class AudioTest : public EngineTest {
protected:
    void TearDown() override {
        // The base fixture is taken down while the backend is still installed; the global audio
        // state, which outlives a fixture, is reset afterwards.
        EngineTest::TearDown();
        AudioSystem::SetBackend(nullptr);
        AudioSystem::ResetGlobals();
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop = false) {
        // AddComponent enables the source before it has a clip, so nothing starts by itself and
        // tests call Play.
        AudioSource* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
};

TEST_F(AudioTest, NullBackendAdvancesAndStopsAtTheEnd) {
    AudioSource* s = Source(Tone("coin", 1.0f));
    EXPECT_FALSE(s->isPlaying());  // it had no clip when enabled
    s->Play();
    Time::SetTimeScale(0);  // music and sounds run in real time
    // Ten frames of 0.05 s reach 0.5 s, the middle of the clip.
    Frames(10, 0.05f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    // Eleven more make 1.05 s, clearly past the end; at exactly 1 s rounding could decide the
    // result. Stopping at the end also takes the position back to 0.
    Frames(11, 0.05f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, LoopsWrap) {
    AudioSource* s = Source(Tone("stem", 1.0f), true);
    s->Play();
    // 25 frames make 1.25 s, which wraps to 0.25 s in a clip of one second.
    Frames(25, 0.05f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
}

TEST_F(AudioTest, PausesHoldPositions) {
    AudioSource* s = Source(Tone("stem", 2.0f));
    s->Play();
    Frames(4, 0.05f);
    AudioListener::pause = true;
    Frames(10, 0.05f);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    EXPECT_TRUE(s->isPlaying());  // paused globally, not stopped
    AudioListener::pause = false;
    // The source's own pause makes isPlaying() false, while the listener's pause left it true;
    // both hold the position at 0.2 s.
    s->Pause();
    Frames(10, 0.05f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    s->UnPause();
    Frames(2, 0.05f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
}

TEST_F(AudioTest, DelayedStartAndOneShots) {
    AudioSource* s = Source(Tone("countdown", 3.0f));
    s->PlayDelayed(0.5f);
    // 0.3 s of the 0.5 s delay: a scheduled source already counts as playing, but its position
    // stays at 0.
    Frames(6, 0.05f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    Frames(8, 0.05f);  // 0.7 s: 0.2 s into the clip
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);

    // A source without a clip can still carry one-shots. Voice 0 belongs to the source's own clip,
    // and the one-shots follow from voice 1 in the order they were started.
    AudioSource* sfx = Source(nullptr);
    sfx->PlayOneShot(Tone("jump", 0.3f), 0.5f);
    sfx->PlayOneShot(Tone("coin", 0.1f));
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_FLOAT_EQ(sfx->Gain(sfx->voice(1)), 0.5f);
    // 0.2 s is past the end of the 0.1 s coin and short of the 0.3 s jump.
    Frames(4, 0.05f);
    EXPECT_FALSE(sfx->voice(2).active);  // the coin is over, the jump goes on
    EXPECT_TRUE(sfx->isPlaying());
    sfx->Stop();
    EXPECT_FALSE(sfx->isPlaying());

    sfx->Play();  // no clip of its own
    EXPECT_TRUE(log.Contains("has no clip to play", LogType::Warning));
    s->gameObject()->SetActive(false);  // which stops it
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains("cannot play: it is disabled or inactive", LogType::Warning));
}

TEST_F(AudioTest, MixerParametersInDecibels) {
    const auto& mixer = AudioMixer::main();
    // Starts away from the expected 0, so a first GetFloat that returned true without writing
    // would be noticed.
    float db = 1;
    for (const char* p : {"MasterVolume", "MusicVolume", "MasterSFXVolume"}) {
        EXPECT_TRUE(mixer->GetFloat(p, &db)) << p;
        EXPECT_EQ(db, 0.0f);
    }
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -6));
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", &db));
    EXPECT_FLOAT_EQ(db, -6);
    float untouched = 7;
    // An unknown parameter is refused by both calls, and GetFloat leaves the caller's variable as
    // it was.
    EXPECT_FALSE(mixer->SetFloat("Volume", -6));
    EXPECT_FALSE(mixer->GetFloat("Volume", &untouched));
    EXPECT_EQ(untouched, 7);
    // A value below the range is clamped to k_MinDb, not refused.
    mixer->SetFloat("MasterSFXVolume", -200);
    mixer->GetFloat("MasterSFXVolume", &db);
    EXPECT_EQ(db, AudioMixer::k_MinDb);

    AudioSource* music = Source(nullptr);
    music->outputAudioMixerGroup = "Music";
    music->volume = 0.5f;
    // The source's volume is multiplied by its group's: -6 dB is a factor of about 0.501, so a
    // volume of 0.5 gives about 0.251.
    EXPECT_NEAR(music->Gain(music->voice(0)), 0.5f * std::pow(10.0f, -6.0f / 20.0f), 1e-6f);
    // The master level acts on the Music group as well. At -80 dB the gain must be exactly 0,
    // although the formula alone would leave a factor of 0.0001.
    mixer->SetFloat("MasterVolume", -80);
    EXPECT_EQ(music->Gain(music->voice(0)), 0.0f);
}

// ---------------------------------------------------------------- SDL_mixer

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        // The old value is copied, because a later setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) {
            m_Old = old;
            m_Had = true;
        }
        // A null value removes the variable for the life of the object.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_Had)
            ::setenv(m_Name.c_str(), m_Old.c_str(), 1);
        else
            ::unsetenv(m_Name.c_str());
    }

private:
    std::string m_Name, m_Old;
    // Tells a variable that was set but empty from one that was not set at all, so the destructor
    // restores the right state.
    bool m_Had = false;
};

TEST_F(AudioTest, SdlMixerOpensTheDummyDriverAndPlays) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto owned = std::make_unique<SdlMixerBackend>();
    SdlMixerBackend* backend = owned.get();
    ASSERT_TRUE(backend->Open());
    EXPECT_EQ(backend->driverName(), "dummy");
    AudioSystem::SetBackend(std::move(owned));

    AudioSource* s = Source(Tone("coin", 1.0f, 22050));
    s->Play();
    s->PlayOneShot(Tone("jump", 1.0f, 22050));
    Frames(1);
    // One channel for the clip and one for the one-shot.
    EXPECT_EQ(backend->playingChannels(), 2);
    AudioListener::pause = true;
    Frames(1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(backend->pausedChannels(), 2);
    AudioListener::pause = false;
    s->Pause();
    Frames(1);
    EXPECT_EQ(backend->pausedChannels(), 2);  // the source's pause holds its one-shot too
    s->UnPause();
    Frames(1);
    EXPECT_EQ(backend->pausedChannels(), 0);
    // Checked without a frame in between: Stop has to reach the backend at once, whereas the
    // pauses above are checked after a frame.
    s->Stop();
    EXPECT_EQ(backend->playingChannels(), 0);
    s->Play();
    Frames(1);
    EXPECT_EQ(backend->playingChannels(), 1);
    // The source is still playing here; destroying its object has to free the channel without a
    // call to Stop.
    Destroy(s->gameObject());
    Frames(1);
    EXPECT_EQ(backend->playingChannels(), 0);
}

TEST_F(AudioTest, SdlMixerFallsBackToTheDummyDriver) {
    // Unset, so that the driver name comes from the options and not from the environment.
    ScopedEnv driver("SDL_AUDIODRIVER", nullptr);
    SdlMixerBackend::Options options;
    options.driver = "no-such-driver";
    SdlMixerBackend backend(options);
    ASSERT_TRUE(backend.Open());
    EXPECT_EQ(backend.driverName(), "dummy");
    EXPECT_TRUE(log.Contains("playing silently on SDL's \"dummy\" audio driver", LogType::Warning));
}

// SDL's disk driver standing in for a sound card: what the mixer sends to the speaker goes to a
// file, float stereo frames, and quickly (1 ms between buffers).
class DiskDevice {
public:
    // m_File has to be declared before m_Path, because members are initialised in order of
    // declaration and m_Path is built from m_File's characters. All three variables are set by the
    // time the body opens the backend.
    explicit DiskDevice(const std::filesystem::path& file)
        : m_File(file.string()),
          m_Driver("SDL_AUDIODRIVER", "disk"),
          m_Path("SDL_DISKAUDIOFILE", m_File.c_str()),
          m_Delay("SDL_DISKAUDIODELAY", "1") {
        auto owned = std::make_unique<SdlMixerBackend>();
        backend = owned.get();
        // Open can also succeed on the fallback dummy driver, which writes no file, so the name is
        // checked too. Otherwise the backend dies with owned, and the pointer is cleared so that
        // it does not dangle; tests assert on it.
        if (backend->Open() && backend->driverName() == "disk")
            AudioSystem::SetBackend(std::move(owned));
        else
            backend = nullptr;
    }
    ~DiskDevice() {
        // This runs before the fixture's TearDown, so AudioSystem still owns the backend and the
        // pointer is valid. The device closes before the members put the environment back.
        if (backend) backend->Close();
    }
    // The samples written so far, once frames frames have followed the first sound (waits at most
    // 3 s); empty when nothing was heard. Reads only what the device added since the last look:
    // the file grows by megabytes a second, and reading it whole each time would fall ever further
    // behind.
    std::vector<float> Heard(size_t frames) const {
        std::vector<float> samples;
        std::ifstream in(m_File, std::ios::binary);
        size_t firstSound = SIZE_MAX;
        std::streamoff read = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Clears the state a failed read may have left, which would make the seek below fail.
            in.clear();
            // Whole stereo frames only: the device may be caught halfway through a write.
            in.seekg(0, std::ios::end);
            const std::streamoff end = in.tellg(), frameBytes = 2 * sizeof(float);
            // A frame is 8 bytes: with 100 new bytes, whole is 96, and the other 4 wait for the
            // next round because read advances by whole. If tellg fails and returns -1, whole is
            // not positive and nothing is read.
            const std::streamoff whole = (end - read) / frameBytes * frameBytes;
            if (whole > 0) {
                const size_t at = samples.size();
                samples.resize(at + static_cast<size_t>(whole) / sizeof(float));
                in.seekg(read);
                in.read(reinterpret_cast<char*>(samples.data() + at), whole);
                read += whole;
            }
            if (firstSound == SIZE_MAX) {
                const auto first = std::find_if(samples.begin(), samples.end(), [](float x) { return x != 0; });
                if (first != samples.end())
                    firstSound = static_cast<size_t>(first - samples.begin());
                else
                    samples.clear();  // silence before the first sound is not kept
            }
            // Two samples to a frame, counted from the first sound: Heard(11025) needs 22050
            // samples after it. Silence read in the same batch as the first sound stays, so the
            // result can begin with zeros.
            if (firstSound != SIZE_MAX && samples.size() - firstSound >= 2 * frames) return samples;
        }
        return {};
    }

    SdlMixerBackend* backend = nullptr;

private:
    std::string m_File;
    ScopedEnv m_Driver, m_Path, m_Delay;
};

TEST_F(AudioTest, SdlMixerSoundReachesTheDevice) {
    DiskDevice device(dataDir / "device.raw");
    ASSERT_NE(device.backend, nullptr);
    Source(Tone("horn", 0.5f, 22050))->Play();
    Frames(1);
    EXPECT_FALSE(device.Heard(1).empty());
}

TEST_F(AudioTest, SdlMixerKeepsALoudMixUnderFullScale) {
    DiskDevice device(dataDir / "device.raw");
    ASSERT_NE(device.backend, nullptr);
    // Three full-level squares in step: 2.4 times full scale when summed.
    for (int i = 0; i < 3; ++i) Source(Tone("siren", 0.5f, 22050))->Play();
    Frames(1);
    const std::vector<float> heard = device.Heard(22050 / 2);
    ASSERT_FALSE(heard.empty());
    float peak = 0;
    for (float x : heard) peak = std::max(peak, std::fabs(x));
    // -1 dBFS is a peak of about 0.891, just under this bound; the lower bound is the level of a
    // single tone.
    EXPECT_LT(peak, 0.9f) << "under the -1 dBFS ceiling";
    EXPECT_GT(peak, 0.8f) << "turned down, not lost";
}

TEST_F(AudioTest, SdlMixerPansAVoiceTheWayItsSourceLeans) {
    DiskDevice device(dataDir / "device.raw");
    ASSERT_NE(device.backend, nullptr);
    struct Case {
        float pan, left, right;
    };
    // Panning turns down the far side and keeps the near one at full level: -0.5 halves the right,
    // 1 silences the left and 0 changes neither.
    for (const Case c : {Case{-0.5f, 1, 0.5f}, Case{1, 0, 1}, Case{0, 1, 1}}) {
        float left = -1, right = -1;
        AudioSource::PanGains(c.pan, left, right);
        EXPECT_FLOAT_EQ(left, c.left) << c.pan;
        EXPECT_FLOAT_EQ(right, c.right) << c.pan;
    }
    AudioSource* s = Source(Tone("bell", 0.5f, 22050));
    s->panStereo = -0.5f;
    s->Play();
    Frames(1);
    const std::vector<float> heard = device.Heard(22050 / 2);
    ASSERT_FALSE(heard.empty());
    double left = 0, right = 0;
    // Left and right samples alternate. Leading silence adds nothing to either sum, so it need not
    // be skipped.
    for (size_t i = 0; i + 1 < heard.size(); i += 2) {
        left += static_cast<double>(heard[i]) * heard[i];
        right += static_cast<double>(heard[i + 1]) * heard[i + 1];
    }
    ASSERT_GT(left, 0);
    // The sums are energies, so the square root of their ratio is the ratio of the two levels, 0.5
    // for this pan.
    EXPECT_NEAR(std::sqrt(right / left), 0.5, 0.02);
}

// A voice far down (a stem at a low music volume) keeps its level rather than rounding to one of
// the device's coarse volume steps or to silence.
TEST_F(AudioTest, SdlMixerPlaysAQuietVoiceAtItsLevel) {
    DiskDevice device(dataDir / "device.raw");
    ASSERT_NE(device.backend, nullptr);
    constexpr float k_Volume = 0.002f;  // -54 dB: a quarter of the device's smallest step
    AudioSource* s = Source(Tone("whisper", 0.5f, 22050));
    s->volume = k_Volume;
    s->Play();
    Frames(1);
    const std::vector<float> heard = device.Heard(22050 / 4);
    ASSERT_FALSE(heard.empty()) << "nothing was heard";
    const auto first = std::find_if(heard.begin(), heard.end(), [](float x) { return x != 0; });
    // Leading zeros are left out, as they would pull the average down. The cap of 11025 samples
    // matches the 5512 stereo frames asked for, give or take a sample.
    const size_t count = std::min<size_t>(static_cast<size_t>(heard.end() - first), 22050 / 2);
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += static_cast<double>(first[static_cast<std::ptrdiff_t>(i)]) * first[static_cast<std::ptrdiff_t>(i)];
    // The effective level of a square wave equals its amplitude, so 0.8 * 0.002 = 0.0016 is
    // expected, and 0 dB means the voice arrived at just that level.
    const double db = 20 * std::log10(std::sqrt(sum / static_cast<double>(count)) / (0.8 * k_Volume));
    EXPECT_NEAR(db, 0.0, 1.0) << "dB from the voice's level";
}

// A minimal RIFF WAV: 16-bit PCM, little-endian fields.
std::vector<unsigned char> Wav(const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<unsigned char> w;
    auto u32 = [&](uint32_t v) {
        // Shifting puts the lowest byte first whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<unsigned char>(v));
        w.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<unsigned char>(t[i]));
    };
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header plus the data, so 48 for
    // six samples. The comma operator runs the calls from left to right, which fixes the order of
    // the fields.
    tag("RIFF"), u32(36 + data), tag("WAVE"), tag("fmt "), u32(16), u16(1), u16(static_cast<uint16_t>(channels));
    // The second value is bytes per second: 11025 Hz with two channels of 2 bytes gives 44100.
    u32(static_cast<uint32_t>(rate)), u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2)), u16(16), tag("data"), u32(data);
    // The conversion keeps the two's complement bits: -100 becomes 65436, written as the bytes 9C
    // FF.
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return w;
}

TEST(AudioClipTest, DecodesWav) {
    const std::vector<unsigned char> wav = Wav({100, -100, 2000, -2000, 0, 0}, 2, 11025);
    auto clip = AudioClip::FromWav("step", wav.data(), wav.size());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 11025);
    // samples() counts per channel, so six values in stereo make 3, while pcm() is interleaved and
    // index 2 is the left sample of the second frame.
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_EQ(clip->pcm()[2], 2000);
}

TEST(AudioClipTest, SamplesRoundTripAndBadDataIsRefused) {
    LogCapture log;
    auto clip = AudioClip::Create("beep", 4, 2, 8000);
    const float in[] = {1.5f, -1, 0.5f, 0};
    // The offset is in frames: four values are two stereo frames, so they fill frames 1 and 2 of
    // the four. The same data at offset 3 would run past the end and is refused below.
    EXPECT_TRUE(clip->SetData(in, 4, 1));
    float back[4];
    ASSERT_TRUE(clip->GetData(back, 4, 1));
    EXPECT_FLOAT_EQ(back[0], 1.0f);  // clamped
    // Samples are held as 16-bit integers, so a value comes back to within about 0.00003.
    EXPECT_NEAR(back[2], 0.5f, 1e-4f);
    EXPECT_FALSE(clip->SetData(in, 4, 3));
    // Four frames at 8000 Hz; the length does not depend on the number of channels.
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
    EXPECT_EQ(AudioClip::FromWav("noise", "not a wav", 9), nullptr);
    // Bad arguments give an empty clip here, whereas FromWav returns null for bad data.
    EXPECT_EQ(AudioClip::Create("bad", -1, 3, 0)->samples(), 0);
    // One error each for the offset past the end, the data that is no WAV and the bad Create.
    EXPECT_EQ(log.Count(LogType::Error), 3);
}

}  // namespace
}  // namespace trilane::test
