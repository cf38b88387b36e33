#include <gtest/gtest.h>

#include "game/track/ExtraLife.h"
#include "game/track/TrackManagerTestSupport.h"
#include "platform/render/Shader.h"

namespace trilane::test {
namespace {

class CharacterColliderTest : public RunWorldTest {
protected:
    void SetUp() override {
        RunWorldTest::SetUp();
        StartRun();
        RunCountdown();
    }
    // A copy of an obstacle template dropped on the runner; contact comes in the next frame.
    GameObject* DropOnRunner(const GameObject& source) {
        GameObject* copy = Instantiate(source, body->transform()->position(), QuaternionIdentity());
        return copy;
    }
    static float Blink() { return Shader::GetGlobalFloat("_BlinkingValue"); }
    Character* character() const { return controller->character.get(); }
};

TEST_F(CharacterColliderTest, CoinsGoBackToThePoolAndPremiumIsDestroyed) {
    GameObject* coin = Coin::coinPool->Get(body->transform()->position(), QuaternionIdentity());
    body->magnetCoins.emplace_back(coin);
    const size_t free = Coin::coinPool->freeCount();
    Ref<GameObject> premium = DropOnRunner(*content.premium);
    Frames(1);
    EXPECT_EQ(controller->coins(), 1);
    EXPECT_EQ(controller->premium(), 1);
    EXPECT_TRUE(body->magnetCoins.empty());
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(Coin::coinPool->freeCount(), free + 1);
    Frames(1);
    EXPECT_EQ(premium.get(), nullptr);
}

TEST_F(CharacterColliderTest, AHitCostsALifeStopsTheTrackAndBlinksTwoSecondsWhileTheHitStateRestarts) {
    DropOnRunner(*content.barricade->gameObject());
    Frames(1);
    EXPECT_EQ(controller->currentLife(), 2);
    EXPECT_FALSE(track->isMoving());
    EXPECT_TRUE(body->invincible());
    EXPECT_EQ(Blink(), 1.0f);
    // A smooth pulse, not a strobe: a few frames on it has eased part of the way back.
    Frames(4);
    EXPECT_GT(Blink(), 0.05f);
    EXPECT_LT(Blink(), 0.95f);

    // The hit state lasts half a second; leaving it restarts the track from its least speed.
    int stopped = 5;
    while (!track->isMoving() && stopped < 100) {
        Frames(1);
        ++stopped;
    }
    EXPECT_NEAR(stopped, 16, 2);
    EXPECT_FLOAT_EQ(track->speed(), track->minSpeed);

    // A second obstacle during the blink does nothing at all.
    DropOnRunner(*content.allLane->gameObject());
    Frames(1);
    EXPECT_EQ(controller->currentLife(), 2);
    EXPECT_TRUE(track->isMoving());

    Frames(62 - stopped);  // just over two seconds after the hit
    EXPECT_FALSE(body->invincible());
    EXPECT_EQ(Blink(), 0.0f);
}

TEST_F(CharacterColliderTest, TheLastLifeRecordsTheDeathAndTheTrackStaysStopped) {
    controller->SetCoins(12);
    controller->SetPremium(3);
    controller->SetCurrentLife(1);
    Frames(10);
    character()->animator->SetBool("Dead", true);
    DropOnRunner(*content.barricade->gameObject());
    Frames(1);
    EXPECT_EQ(controller->currentLife(), 0);
    const DeathEvent death = body->deathData();
    EXPECT_EQ(death.character, "TestRunner");
    EXPECT_EQ(death.obstacleType, "SimpleBarricade");
    EXPECT_EQ(death.themeUsed, "TestTheme");
    EXPECT_EQ(death.coins, 12);
    EXPECT_EQ(death.premium, 3);
    EXPECT_EQ(death.score, track->score());
    EXPECT_GT(death.worldDistance, 0.0f);
    EXPECT_FALSE(body->invincible());
    Frames(30);  // the hit state ends with "Dead" set
    EXPECT_FALSE(track->isMoving());
}

// After the fatal hit nothing hurts the runner: not a second obstacle in the same frame, not a
// patrol that comes by during the death wait. One death sound, and the record keeps the
// obstacle that ended the run.
TEST_F(CharacterColliderTest, NoObstacleCountsAfterTheFatalHit) {
    const auto hit = AudioClip::Create("hit", 5 * 8000, 1, 8000);
    const auto death = AudioClip::Create("death", 5 * 8000, 1, 8000);
    const struct {
        const char* name;
        const GameObject& first;
        const GameObject& second;
        int framesBetween;  // -1: both in the same frame
    } cases[] = {{"same frame", *content.barricade->gameObject(), *content.allLane->gameObject(), -1},
                 {"during the death wait", *content.allLane->gameObject(), *content.patrolling->gameObject(), 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        track->End();
        StartRun();
        RunCountdown();
        character()->hitSound = hit;
        character()->deathSound = death;
        character()->animator->SetBool("Dead", true);  // as the run state does: no restart
        controller->SetCurrentLife(1);
        body->audio()->Stop();
        Ref<GameObject> first = DropOnRunner(c.first);
        if (c.framesBetween >= 0) Frames(1 + c.framesBetween);
        Ref<GameObject> second = DropOnRunner(c.second);
        // A patrol starts its sweep one lane to the right of where it is put.
        if (second->GetComponent<PatrollingObstacle>())
            second->transform()->SetPosition(body->transform()->position() - Vector3(track->laneOffset, 0, 0));
        Frames(1);
        EXPECT_EQ(controller->currentLife(), 0);
        // The one that hit is the one whose collider went off; in one frame either may come first.
        const bool firstHit = !first->GetComponent<BoxCollider>()->enabled();
        const bool secondHit = !second->GetComponent<BoxCollider>()->enabled();
        EXPECT_NE(firstHit, secondHit);
        if (c.framesBetween >= 0) {
            EXPECT_TRUE(firstHit);
        }
        const GameObject& fatal = firstHit ? c.first : c.second;
        EXPECT_EQ(body->deathData().obstacleType, fatal.GetComponent<Obstacle>()->typeName());
        int deathSounds = 0, hitSounds = 0;
        for (int v = 1; v < AudioSource::voiceCount(); ++v) {
            const AudioSource::Voice& voice = body->audio()->voice(v);
            deathSounds += voice.active && voice.clip == death;
            hitSounds += voice.active && voice.clip == hit;
        }
        EXPECT_EQ(deathSounds, 1);
        EXPECT_EQ(hitSounds, 0);
        Destroy(first.get());
        Destroy(second.get());
        Frames(1);  // gone before the next run starts where they stand
    }
}

TEST_F(CharacterColliderTest, AnObstacleWithoutItsComponentIsDestroyedAndStillCosts) {
    Ref<GameObject> rock = GameObject::Create("Rock");
    RunWorldContent::AddBox(rock.get(), Vector3(1.0f), LayerMask::k_Obstacle);
    rock->transform()->SetPosition(body->transform()->position());
    Frames(2);
    EXPECT_EQ(controller->currentLife(), 2);
    EXPECT_EQ(rock.get(), nullptr);
}

TEST_F(CharacterColliderTest, CheatInvincibilityIgnoresObstacles) {
    controller->CheatInvincible(true);
    DropOnRunner(*content.barricade->gameObject());
    Frames(1);
    EXPECT_EQ(controller->currentLife(), 3);
    EXPECT_TRUE(track->isMoving());
}

TEST_F(CharacterColliderTest, SlidingKeepsTheBottomFaceAndUnslidingRestoresTheBox) {
    BoxCollider* box = body->collider();
    const Vector3 size = box->size, center = box->center;
    body->Slide(true);
    EXPECT_FLOAT_EQ(box->size.y, size.y * 0.5f);
    EXPECT_FLOAT_EQ(box->center.y - box->size.y * 0.5f, center.y - size.y * 0.5f);
    body->Slide(true);  // already sliding
    EXPECT_FLOAT_EQ(box->size.y, size.y * 0.5f);
    body->Slide(false);
    EXPECT_EQ(box->size, size);
    EXPECT_EQ(box->center, center);
}

TEST_F(CharacterColliderTest, MagnetisedCoinsFlyToTheRunnerAtTenUnitsPerSecond) {
    GameObject* coin = Coin::coinPool->Get(body->transform()->position() + Vector3(4, 0, 0), QuaternionIdentity());
    coin->transform()->SetParent(controller->transform(), true);
    body->magnetCoins.emplace_back(coin);
    Frames(3);
    EXPECT_NEAR(glm::distance(coin->transform()->position(), body->transform()->position()), 3.0f, 0.05f);
    Frames(15);
    EXPECT_EQ(controller->coins(), 1);
    EXPECT_TRUE(body->magnetCoins.empty());
}

TEST_F(CharacterColliderTest, APowerUpOnItsLayerIsUsedAndOtherObjectsThereAreIgnored) {
    auto lifeTemplate = GameObject::CreateTemplate("Life");
    lifeTemplate->SetLayer(LayerMask::k_Powerup);
    lifeTemplate->AddComponent<SphereCollider>()->isTrigger = true;
    lifeTemplate->AddComponent<ExtraLife>()->duration = 10;
    auto plainTemplate = GameObject::CreateTemplate("NotAPowerup");
    plainTemplate->SetLayer(LayerMask::k_Powerup);
    plainTemplate->AddComponent<SphereCollider>()->isTrigger = true;
    controller->SetCurrentLife(2);
    Ref<GameObject> plain = DropOnRunner(*plainTemplate);
    GameObject* life = DropOnRunner(*lifeTemplate);
    Frames(1);
    EXPECT_EQ(controller->currentLife(), 3);
    ASSERT_EQ(controller->consumables().size(), 1u);
    EXPECT_EQ(life->transform()->parent(), controller->transform());
    EXPECT_FALSE(life->activeSelf());
    EXPECT_NE(plain.get(), nullptr);
    EXPECT_TRUE(plain->activeSelf());
}

}  // namespace
}  // namespace trilane::test
