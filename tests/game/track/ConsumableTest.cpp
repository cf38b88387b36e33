/*
 * Drives power-ups by hand against a bare runner: a controller, a trigger body, an audio source
 * and a track manager, wired together in SetUp. A test makes a live copy with Make, hands it to
 * the controller with Use or calls Started directly, advances it with Tick, and finishes it with
 * End. Frames sets the time step that Tick then adds, so the time a power-up has run is the step
 * times the number of Tick calls. Started alone skips the controller's active list, which matters
 * where two power-ups of one kind are made.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameTestSupport.h"
#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/track/Coin.h"
#include "game/track/CoinMagnet.h"
#include "game/track/ExtraLife.h"
#include "game/track/Invincibility.h"
#include "game/track/Score2Multiplier.h"
#include "game/track/TrackManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"

namespace trilane::test {
namespace {

// A runner without input: the controller's own frame step is switched off, so the tests drive
// the power-ups the way the run state does (Tick, then Ended when no longer active).
class ConsumableTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        runner = GameObject::Create("Runner");
        controller = runner->AddComponent<CharacterInputController>();
        controller->SetEnabled(false);
        source = runner->AddComponent<AudioSource>();
        // With this off, a playing source later on can be put down to a power-up and not to the
        // source starting by itself.
        source->playOnAwake = false;
        controller->powerupSource = source;
        GameObject* bodyObject = GameObject::Create("Body", runner->transform());
        bodyObject->AddComponent<BoxCollider>()->isTrigger = true;
        bodyObject->AddComponent<AudioSource>()->playOnAwake = false;
        body = bodyObject->AddComponent<CharacterCollider>();
        body->controller = controller;
        controller->characterCollider = body;
        controller->SetCurrentLife(3);
        track = GameObject::CreateTemplate("Track");
        trackManager = track->AddComponent<TrackManager>();
        controller->trackManager = trackManager;
        Frames(1);  // the body finds its box and source
    }
    void TearDown() override {
        // The fixture's members are destroyed only after TearDown has returned, so without this
        // reset the track would outlive the base fixture's clean-up. trackManager points into it
        // and must not be used from here on.
        track.reset();
        GameTest::TearDown();
    }

    // A live power-up copied from a fresh template, as a pick-up on the track would be.
    template <class T>
    T* Make(float duration, std::shared_ptr<AudioClip> sound = nullptr) {
        std::unique_ptr<GameObject> prefab = GameObject::CreateTemplate(T::k_TypeName);
        T* t = prefab->AddComponent<T>();
        t->duration = duration;
        t->activatedSound = std::move(sound);
        // Duration and sound are set on the prefab first so that the copy carries them. The prefab
        // is destroyed on return; the caller gets the component of the copy, which lives on
        // without it.
        return Instantiate(*t);
    }
    // The controller's activation: the power-up joins the active list, then starts.
    void Use(Consumable* c) { controller->UseConsumable(c); }
    // The run state's end of a power-up: Ended while still listed, then removed and destroyed.
    void End(Consumable* c) {
        c->Ended(controller);
        auto& list = controller->consumables();
        // std::remove closes the gap and keeps the order of the other power-ups; erase then drops
        // the leftover tail. The entry goes before the object is destroyed, so the list does not
        // hold a power-up that is about to vanish.
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        Destroy(c->gameObject());
    }
    GameObject* CoinAt(float x, bool premium = false) {
        GameObject* go = GameObject::Create(premium ? "Premium" : "Coin");
        go->SetLayer(8);
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<BoxCollider>()->isTrigger = true;
        go->AddComponent<Coin>()->isPremium = premium;
        return go;
    }
    // 44100 * 4 samples at 44100 per second last four seconds, longer than the tests run, so a
    // clip cannot run out before isPlaying is checked.
    static std::shared_ptr<AudioClip> Clip(const char* name) { return AudioClip::Create(name, 44100 * 4, 1, 44100); }

    GameObject* runner = nullptr;
    CharacterInputController* controller = nullptr;
    CharacterCollider* body = nullptr;
    AudioSource* source = nullptr;
    std::unique_ptr<GameObject> track;
    TrackManager* trackManager = nullptr;
};

TEST_F(ConsumableTest, TheClockEndsAPowerupOnceItsDurationIsUsedUp) {
    const struct {
        float duration, step;
        int ticks;
        bool activeAfter;
    } cases[] = {{0, 0.1f, 1, false}, {1, 0.25f, 3, true}, {1, 0.25f, 4, false}, {2, 0.5f, 3, true}};
    for (const auto& c : cases) {
        ExtraLife* life = Make<ExtraLife>(c.duration);
        life->Started(controller);
        // One frame fixes the time step, and the ticks below all reuse it without further frames.
        Frames(1, c.step);
        for (int i = 0; i < c.ticks; ++i) life->Tick(controller);
        EXPECT_EQ(life->active(), c.activeAfter) << c.duration << " after " << c.ticks;
        EXPECT_FLOAT_EQ(life->timeActive(), c.step * static_cast<float>(c.ticks));
        life->ResetTime();
        EXPECT_EQ(life->timeActive(), 0.0f);
    }
}

TEST_F(ConsumableTest, ExtraLifeAddsALifeBelowThreeOtherwiseTenCoins) {
    const struct { int lives, expectedLives, expectedCoins; } cases[] = {{1, 2, 5}, {2, 3, 5}, {3, 3, 15}};
    for (const auto& c : cases) {
        controller->SetCurrentLife(c.lives);
        controller->SetCoins(5);
        // Started is called directly, so the power-up never joins the active list and the three
        // cases cannot be merged into one. With three lives the count stays at 3 and the coins go
        // from 5 to 15.
        Make<ExtraLife>(5)->Started(controller);
        EXPECT_EQ(controller->currentLife(), c.expectedLives) << c.lives;
        EXPECT_EQ(controller->coins(), c.expectedCoins) << c.lives;
    }
}

TEST_F(ConsumableTest, TheMagnetTakesOrdinaryCoinsOnceAndAtMostTwentyPerFrame) {
    // Created first, so it is the oldest coin and uses up one of the twenty places without being
    // pulled. That is why 19 ordinary coins come in below and not 20.
    GameObject* premium = CoinAt(-3, true);
    std::vector<GameObject*> coins;
    // These stand at x = 2 to 14, half a unit apart, while the far coin at 30 is beyond the
    // magnet's reach.
    for (int i = 0; i < 25; ++i) coins.push_back(CoinAt(2.0f + 0.5f * static_cast<float>(i)));
    GameObject* far = CoinAt(30);
    CoinMagnet* magnet = Make<CoinMagnet>(10);
    Use(magnet);

    magnet->Tick(controller);  // the 20 oldest are considered: the premium one and 19 coins
    auto& pulled = body->magnetCoins;
    ASSERT_EQ(pulled.size(), 19u);
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(pulled[static_cast<size_t>(i)], coins[static_cast<size_t>(i)]);
        EXPECT_EQ(coins[static_cast<size_t>(i)]->transform()->parent(), runner->transform());
        // The coin is now a child of the runner but must keep its world position, or it would jump
        // when caught.
        EXPECT_FLOAT_EQ(coins[static_cast<size_t>(i)]->transform()->position().x, 2.0f + 0.5f * static_cast<float>(i));
    }
    EXPECT_EQ(premium->transform()->parent(), nullptr);

    // The same twenty are found again, so the six remaining coins stay out: coins already pulled
    // still count towards the limit.
    magnet->Tick(controller);  // already listed: not again
    EXPECT_EQ(pulled.size(), 19u);

    // Once the first ones are collected the rest come in; the far coin never does.
    for (int i = 0; i < 19; ++i) coins[static_cast<size_t>(i)]->SetActive(false);
    // Deactivating the coins frees their places but does not take them off the body's list, so the
    // test empties it. The next tick then finds the premium coin and coins 19 to 24, which makes
    // six pulled.
    pulled.clear();
    magnet->Tick(controller);
    ASSERT_EQ(pulled.size(), 6u);
    EXPECT_EQ(pulled.front(), coins[19]);
    EXPECT_EQ(far->transform()->parent(), nullptr);
    EXPECT_EQ(premium->transform()->parent(), nullptr);
}

TEST_F(ConsumableTest, TheDoublersChainEntryLastsFromStartToEnd) {
    MultiplierModifier& chain = trackManager->modifyMultiply;
    Score2Multiplier* doubler = Make<Score2Multiplier>(5);
    Use(doubler);
    EXPECT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain.Apply(3), 6);
    End(doubler);
    EXPECT_EQ(chain.size(), 0u);
    EXPECT_EQ(chain.Apply(3), 3);

    // Destroyed without an end (a run cut short), it still leaves the chain.
    Score2Multiplier* lost = Make<Score2Multiplier>(5);
    lost->Started(controller);
    EXPECT_EQ(chain.Apply(4), 8);
    Destroy(lost->gameObject());
    // The destroy takes effect with the frame; until then the doubler could still be in the chain.
    Frames(1);
    EXPECT_EQ(chain.Apply(4), 4);
}

TEST_F(ConsumableTest, InvincibilityHoldsTheBodysFlagAndEndingItBringsTheMagnetsSoundBack) {
    auto magnetSound = Clip("magnet");
    auto shieldSound = Clip("shield");
    // Lasts ten seconds, so the magnet is still active and listed when the shield ends after one.
    CoinMagnet* magnet = Make<CoinMagnet>(10, magnetSound);
    Invincibility* shield = Make<Invincibility>(1, shieldSound);
    Use(magnet);
    EXPECT_EQ(source->clip, magnetSound);
    Use(shield);
    EXPECT_EQ(source->clip, shieldSound);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(body->invincible());

    Frames(1, 0.5f);
    shield->Tick(controller);
    EXPECT_TRUE(shield->active());
    EXPECT_TRUE(body->invincible());
    // The second half second brings the shield to exactly its duration of 1, which ends it.
    Frames(1, 0.5f);
    shield->Tick(controller);
    ASSERT_FALSE(shield->active());
    End(shield);
    EXPECT_FALSE(body->invincible());
    EXPECT_EQ(source->clip, magnetSound);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(ConsumableTest, EndingEveryPowerupAtOnceLeavesNoSoundPlaying) {
    auto magnetSound = Clip("magnet");
    auto shieldSound = Clip("shield");
    Use(Make<CoinMagnet>(10, magnetSound));
    Use(Make<Invincibility>(10, shieldSound));
    Use(Make<Score2Multiplier>(10));
    // Ending the shield alone would bring the magnet's sound back, as the test above shows.
    // Clearing the whole list must not leave that sound running, whatever order the power-ups end
    // in.
    controller->CleanConsumable();
    EXPECT_TRUE(controller->consumables().empty());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(trackManager->modifyMultiply.size(), 0u);
}

TEST_F(ConsumableTest, EffectsFollowTheCharacterAndLoopingOnesGoAtTheEnd) {
    // The power-ups below point at particle systems inside this template, so it has to stay alive
    // until the test is over.
    auto effects = GameObject::CreateTemplate("Effects");
    GameObject* loopingObject = effects->CreateTemplateChild("Sparkle");
    loopingObject->transform()->SetLocalPosition({0, 1.5f, 0});
    auto* looping = loopingObject->AddComponent<ParticleSystem>();
    looping->playOnAwake = false;
    auto* burst = effects->CreateTemplateChild("Burst")->AddComponent<ParticleSystem>();
    burst->loop = false;
    burst->duration = 0.5f;

    // Off the origin on purpose: the effect's local offset (0, 1.5, 0) must come out as (1, 1.5,
    // 7) in the world, which a copy left unattached at its own position would not give.
    runner->transform()->SetPosition({1, 0, 7});
    ExtraLife* withLoop = Make<ExtraLife>(10);
    withLoop->activatedParticle = looping;
    CoinMagnet* withBurst = Make<CoinMagnet>(10);  // another kind: a second of a kind would be merged
    withBurst->activatedParticle = burst;
    Use(withLoop);
    Use(withBurst);

    const Transform* bodyTransform = body->transform();
    std::vector<ParticleSystem*> attached;
    body->gameObject()->GetComponentsInChildren(attached);
    ASSERT_EQ(attached.size(), 2u);
    EXPECT_TRUE(attached[0]->isPlaying());
    EXPECT_EQ(attached[0]->transform()->parent(), bodyTransform);
    EXPECT_EQ(attached[0]->transform()->localPosition(), Vector3(0, 1.5f, 0));
    EXPECT_EQ(attached[0]->transform()->position(), Vector3(1, 1.5f, 7));

    // Two frames of 0.3 s add up to 0.6 s, past the burst's 0.5 s; a single one would not be
    // enough.
    Frames(2, 0.3f);  // the burst removes itself after its 0.5 s
    attached.clear();
    body->gameObject()->GetComponentsInChildren(attached);
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_TRUE(attached[0]->loop);

    End(withLoop);
    Frames(1);
    attached.clear();
    body->gameObject()->GetComponentsInChildren(attached);
    EXPECT_TRUE(attached.empty());
}

}  // namespace
}  // namespace trilane::test
