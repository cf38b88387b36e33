/*
 * Steps particle effects and a legacy clip through frames of fixed length and checks the state on
 * either side of a time limit. The effects share one small setup, which some tests change before
 * they call Play() again.
 */
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace trilane::test {
namespace {

class AnimParticleTest : public EngineTest {
protected:
    // The batch is open while the fields are set, so the effect starts playing with these values
    // when the function returns, and its burst of 3 is there at once.
    ParticleSystem* Effect(bool loop) {
        GameObject* go = GameObject::Create("KO");
        LifecycleBatch batch;
        ParticleSystem* p = go->AddComponent<ParticleSystem>();
        p->loop = loop;
        p->duration = 0.5f;
        p->emissionRate = 20;
        p->burstCount = 3;
        p->startLifetime = 0.3f;
        p->maxParticles = 32;
        return p;
    }
};

TEST_F(AnimParticleTest, OneShotStopsEmittingAfterItsDurationThenStopsPlaying) {
    ParticleSystem* p = Effect(false);
    EXPECT_TRUE(p->isPlaying());  // playOnAwake
    EXPECT_EQ(p->particleCount(), 3);
    // Four frames make 0.4 s, still inside the 0.5 s duration; the fifth one reaches it and ends
    // the emission.
    Frames(4, 0.1f);
    EXPECT_TRUE(p->isEmitting());
    EXPECT_GT(p->particleCount(), 0);
    Frames(1, 0.1f);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());  // the last particles are still flying
    // Another 0.3 s is as long as a particle lives, so the last ones are gone too.
    Frames(3, 0.1f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(AnimParticleTest, LoopingKeepsEmittingWithinItsCapacity) {
    ParticleSystem* p = Effect(true);
    p->emissionRate = 1000;
    p->maxParticles = 16;
    p->Play();  // resizes to the new capacity
    // At 1000 per second, 100 particles are due in each frame, so the capacity of 16 is what
    // limits the count.
    Frames(60, 0.1f);
    EXPECT_TRUE(p->isEmitting());
    EXPECT_EQ(p->particleCount(), 16);
    p->Stop(true);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(AnimParticleTest, ParticlesMoveAndFall) {
    ParticleSystem* p = Effect(false);
    p->gravityModifier = 1;
    // Without a start speed only gravity moves the particles, and the long lifetime keeps them
    // alive for the whole 0.5 s.
    p->startSpeed = 0;
    p->startLifetime = 10;
    p->Play();
    Frames(5, 0.1f);
    ASSERT_GT(p->particleCount(), 0);
    EXPECT_LT(p->particles()[0].position.y, -0.5f);
}

TEST_F(AnimParticleTest, LegacyClipTurnsTheObjectAndHoldsItsLastKey) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Fall";
    clip->length = 1.0f;
    // The keys are relative to where the object stood: x stays at 2 while y goes from 0 to -1.
    // Half way through, that gives y = -0.5 and a turn of 45 degrees.
    clip->keys = {AnimationKey{0}, AnimationKey{1.0f, Vector3(0, -1, 0), Vector3(90, 0, 0)}};
    GameObject* go = GameObject::Create("Barrier");
    go->transform()->SetLocalPosition(Vector3(2, 0, 0));
    Animation* anim = go->AddComponent<Animation>();
    anim->clip = clip;
    EXPECT_FALSE(anim->isPlaying());  // no clip when it was enabled

    EXPECT_TRUE(anim->Play("Fall"));
    Frames(5, 0.1f);
    EXPECT_TRUE(anim->IsPlaying("Fall"));
    EXPECT_NEAR(go->transform()->localPosition().y, -0.5f, 1e-4f);
    EXPECT_NEAR(go->transform()->localEulerAngles().x, 45.0f, 1e-2f);
    // In all 1.1 s have now passed, more than the clip's 1 s, so it has stopped and the pose stays
    // at the last key.
    Frames(6, 0.1f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(go->transform()->localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(go->transform()->localPosition().y, -1.0f, 1e-5f);

    EXPECT_FALSE(anim->Play("Spin"));
    EXPECT_TRUE(log.Contains("no clip named \"Spin\"", LogType::Warning));
}

}  // namespace
}  // namespace trilane::test
