#pragma once
// The runner's collision body: a trigger box, child of the controller's object and parent of the
// character model. Sorts what it touches by physics layer into coins, obstacles and power-ups,
// shrinks while sliding, pulls magnetised coins, and runs the blinking invincibility after a hit.
// Once the runner has no life left, obstacles do nothing until a new life is given (a second
// chance), so the death record keeps the obstacle that ended the run.
#include <memory>
#include <vector>

#include "game/character/DeathEvent.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/physics/BoxCollider.h"

namespace trilane {

class CharacterInputController;
class RunnerObstacle;

class CharacterCollider : public Component {
    TRILANE_COMPONENT(CharacterCollider)
public:
    Ref<CharacterInputController> controller;  // owner of the counters and lives
    Ref<ParticleSystem> koParticle;            // knock-out effect, shown by the run state on death
    std::shared_ptr<AudioClip> coinSound;
    std::shared_ptr<AudioClip> premiumSound;
    std::vector<Ref<GameObject>> magnetCoins;    // coins being pulled by the magnet
    static constexpr int k_MagnetCapacity = 64;  // pulled at once without allocating

    static constexpr float k_MagnetSpeed = 10.0f;  // units per second
    static constexpr int k_CoinsLayerIndex = 8;
    static constexpr int k_ObstacleLayerIndex = 9;
    static constexpr int k_PowerupLayerIndex = 10;
    static constexpr float k_DefaultInvinsibleTime = 2.0f;  // seconds after a non-fatal hit
    static constexpr Vector3 k_SlidingColliderScale{1.0f, 0.5f, 1.0f};
    static constexpr Vector3 k_NotSlidingColliderScale{1.0f, 2.0f, 1.0f};

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Start of every run (from the controller's Begin): the box gets back the size and centre it
    // had when the component started, coins still pulled by a magnet of the last run go, and the
    // blink stops.
    void Init();
    // The box keeps its bottom face and halves its height while sliding. A second call with the
    // same value changes nothing.
    void Slide(bool sliding);
    // Invincible for timer seconds from the next frame on, blinking; a second call starts the
    // time again. Ends early when something else ends the invincibility.
    void SetInvincible(float timer = k_DefaultInvinsibleTime);
    void SetInvincibleExplicit(bool invincible) { m_Invincible = invincible; }
    bool invincible() const { return m_Invincible; }

    DeathEvent deathData() const { return m_DeathData; }
    BoxCollider* collider() const { return m_Collider.get(); }
    AudioSource* audio() const { return m_Audio.get(); }

private:
    // Finds the box and the audio source; the body may be asked to Init before its first frame.
    void FindParts();
    void OnCoin(GameObject& coin);
    void OnObstacle(Collider& other);
    void RecordDeath(GameObject& obstacle, const RunnerObstacle* kind);

    // Counts the blinking invincibility down in Update (a coroutine would allocate its frame at
    // every hit).
    void TickInvincible();

    bool m_Invincible = false;
    struct Blinking {
        bool on = false;
        int startFrame = 0;  // ticked from the frame after
        float timer = 0, elapsed = 0;
        float value = 1.0f;
    } m_Blinking;
    DeathEvent m_DeathData;
    Ref<BoxCollider> m_Collider;
    Ref<AudioSource> m_Audio;
    int m_BlinkingValueID = 0;
    bool m_PartsFound = false;
    bool m_Shrunk = false;
    Vector3 m_StandingSize{1.0f};
    Vector3 m_StandingCenter{0.0f};
};

}  // namespace trilane
