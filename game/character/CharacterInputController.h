#pragma once
// The runner: turns swipes into lane changes, jumps and slides, moves the collision body towards
// its target, places the blob shadow, and holds the run's counters and power-ups. The track
// manager moves this object along the track; this component moves its child body sideways and up.
#include <memory>
#include <vector>

#include "game/character/Character.h"
#include "game/character/CharacterCollider.h"
#include "game/character/Consumable.h"
#include "game/character/RunnerTrack.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace trilane {

class CharacterInputController : public Component {
    TRILANE_COMPONENT(CharacterInputController)
public:
    Ref<RunnerTrack> trackManager;             // set by the track manager at run start
    Ref<Character> character;                  // the instantiated model, set at run start
    Ref<CharacterCollider> characterCollider;  // the collision body moved sideways and up
    Ref<GameObject> blobShadow;                // flat shadow placed under the character
    float laneChangeSpeed = 1.0f;              // units per second the body moves towards its target
    int maxLife = 3;                           // lives at the start of a run
    Ref<Consumable> inventory;                 // power-up brought from the loadout, not yet used
    float jumpLength = 2.0f;                   // ground distance of a jump at speed ratio 0
    float jumpHeight = 1.2f;                   // apex height of the jump
    float slideLength = 2.0f;                  // ground distance of a slide at speed ratio 0
    std::shared_ptr<AudioClip> slideSound;
    std::shared_ptr<AudioClip> powerUpUseSound;
    Ref<AudioSource> powerupSource;  // plays the active power-ups' own sounds
    Ref<Transform> _mainCam;         // camera rig slid sideways on lane changes
    Ref<Transform> _CatSlot;

    static constexpr int k_StartingLane = RunnerTrack::k_MiddleLane;
    static constexpr float k_GroundingSpeed = 80.0f;
    static constexpr float k_ShadowRaycastDistance = 100.0f;
    // Above the road's painted lane stripes (which stand 0.04 proud of it), or they hide the shadow
    // where the runner runs: down each lane's middle.
    static constexpr float k_ShadowGroundOffset = 0.06f;
    static constexpr float k_TrackSpeedToJumpAnimSpeedRatio = 0.6f;
    static constexpr float k_TrackSpeedToSlideAnimSpeedRatio = 0.9f;
    static constexpr Vector3 k_StartingPosition{0.0f, 0.0f, 2.0f};
    // How far the runner's sounds lean to its side (AudioSource::panStereo) in a side lane: the
    // far ear hears them 8 dB down, so a pickup on the left is heard on the left.
    static constexpr float k_LanePan = 0.6f;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    int coins() const { return m_Coins; }
    void SetCoins(int v) { m_Coins = v; }
    int premium() const { return m_Premium; }
    void SetPremium(int v) { m_Premium = v; }
    int currentLife() const { return m_CurrentLife; }
    void SetCurrentLife(int v) { m_CurrentLife = v; }
    // Power-ups currently running, in the order they started.
    std::vector<Ref<Consumable>>& consumables() { return m_ActiveConsumables; }
    bool isJumping() const { return m_Jumping; }
    bool isSliding() const { return m_Sliding; }
    int currentLane() const { return m_CurrentLane; }

    // The moves this runner has made since the component was created, over all runs: a lane
    // change counts when the lane changes, a jump or a slide when it starts (a refused or repeated
    // one does not). Readers that care about a stretch of play keep their own starting counts.
    struct MoveCounts {
        int laneChanges = 0;
        int jumps = 0;
        int slides = 0;
    };
    const MoveCounts& movesMade() const { return m_MovesMade; }

    void CheatInvincible(bool invincible) { m_IsInvincible = invincible; }
    bool IsCheatInvincible() const { return m_IsInvincible; }

    // Start of a new run, after the track manager has given this controller the model and itself:
    // the runner stands at k_StartingPosition facing the world's +z, where every new track starts,
    // whichever way the last run's track had turned it.
    void Init();
    // Right before every countdown, also when a run resumes: the runner stands on the ground,
    // neither jumping nor sliding, with its full collision box.
    void Begin();
    void StartRunning();
    void StopMoving();
    void End();
    void CleanConsumable();

    void ChangeLane(int direction);  // -1 left, +1 right
    void Jump();
    void Slide();
    void StopSliding();
    void ChangeCameraX(float x);
    void UseInventory();
    void UseConsumable(Consumable* c);

private:
    void ReadSwipe();
    void EndSlideByDistance();
    float VerticalTarget();
    void MoveBody(float y);
    // Pans the runner's sound sources (its own, its body's, its power-ups') by where the body is
    // across the road: k_LanePan in a side lane, centred in the middle, in between while moving.
    void PanSounds();
    void PlaceShadow();
    Animator* CharacterAnimator() const;

    int m_Coins = 0;
    int m_Premium = 0;
    int m_CurrentLife = 0;
    std::vector<Ref<Consumable>> m_ActiveConsumables;
    int m_ObstacleLayer = 0;
    bool m_IsInvincible = false;
    float m_JumpStart = 0;
    bool m_Jumping = false;
    bool m_Sliding = false;
    float m_SlideStart = 0;
    Ref<AudioSource> m_Audio;
    int m_CurrentLane = k_StartingLane;
    Vector3 m_TargetPosition{0.0f};
    Vector2 m_StartingTouch{0.0f};
    bool m_IsSwiping = false;
    MoveCounts m_MovesMade;
};

}  // namespace trilane
