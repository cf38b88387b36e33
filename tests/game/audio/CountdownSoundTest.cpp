/*
 * Steps the countdown object through time and checks when its clip is heard and when the object
 * goes off. MakeCountdown hands it over inactive, so the SetActive call in a test is what starts
 * the clock. With a clip the object goes off one clip length after enabling, however late the
 * sound began; without one it stays on.
 */
#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/audio/CountdownSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace trilane::test {
namespace {

class CountdownSoundTest : public GameTest {
protected:
    // The countdown object, switched off, with its clip.
    GameObject* MakeCountdown(std::shared_ptr<AudioClip> clip) {
        LifecycleBatch batch;
        GameObject* object = GameObject::Create("Countdown");
        source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = std::move(clip);
        object->AddComponent<CountdownSound>();
        object->SetActive(false);
        return object;
    }
    Ref<AudioSource> source;
};

TEST_F(CountdownSoundTest, AThreeSecondClipSwitchesItsObjectOffThreeSecondsAfterEnablingThoughItStartedLate) {
    GameObject* countdown = MakeCountdown(AudioClip::Create("countdown", 3 * 8000, 1, 8000));
    Frames(1);
    const float dt = 0.1f;
    for (int round = 0; round < 2; ++round) {  // enabling again plays it again
        countdown->SetActive(true);
        Frames(4, dt);  // 0.4 s: still waiting for its delay
        EXPECT_TRUE(source->isPlaying()) << round;
        EXPECT_EQ(source->time(), 0) << round;
        Frames(6, dt);  // 1.0 s: half a second into the clip
        // The tolerance is one 0.1 s frame plus rounding, as the delay may end on either side of a
        // frame.
        EXPECT_NEAR(source->time(), 0.5f, 0.101f) << round;
        Frames(19, dt);  // 2.9 s
        EXPECT_TRUE(countdown->activeSelf()) << round;
        // Going off at about 3 s cuts the last half second of the clip, which began at about 0.5
        // s.
        Frames(2, dt);  // 3.1 s
        EXPECT_FALSE(countdown->activeSelf()) << round;
        EXPECT_FALSE(source->isPlaying()) << round;
    }
}

TEST_F(CountdownSoundTest, WithoutAClipTheObjectIsLeftAlone) {
    GameObject* countdown = MakeCountdown(nullptr);
    countdown->SetActive(true);
    Frames(60);
    EXPECT_TRUE(countdown->activeSelf());
}

}  // namespace
}  // namespace trilane::test
