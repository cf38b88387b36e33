/*
 * Turns one-finger swipes into lane changes, jumps and slides, and moves the collision body under
 * the controller to match. The moves only set flags, start distances and a target position; Update
 * then works out the height, steps the body towards the target, and lets the sound pan and the
 * shadow follow it. Jumps and slides are measured in track distance, not in seconds. Init places
 * the runner and refills its lives, Begin clears the state of the last run, and End closes the
 * running power-ups.
 */
#include "game/character/CharacterInputController.h"

#include <cmath>
#include <typeinfo>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"

namespace trilane {
namespace {

const int s_DeadHash = Animator::StringToHash("Dead");
const int s_RunStartHash = Animator::StringToHash("runStart");
const int s_MovingHash = Animator::StringToHash("Moving");
const int s_JumpingHash = Animator::StringToHash("Jumping");
// Shared by jumps and slides: each writes its own playback speed here when it starts.
const int s_JumpingSpeedHash = Animator::StringToHash("JumpSpeed");
const int s_SlidingHash = Animator::StringToHash("Sliding");

constexpr float k_MinSwipeLength = 0.01f;  // of Screen::gestureWidth()
constexpr float k_CameraTweenSeconds = 0.4f;
constexpr size_t k_ActiveConsumableCapacity = 8;

// Does nothing without a source or clip, or while the source is inactive or disabled, so callers
// pass on what they have unchecked.
void PlayOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
    if (source && clip && source->isActiveAndEnabled()) source->PlayOneShot(clip);
}

}  // namespace

void CharacterInputController::Fields(FieldVisitor& v) {
    v("characterCollider", characterCollider);
    v("blobShadow", blobShadow);
    v("laneChangeSpeed", laneChangeSpeed);
    v("maxLife", maxLife);
    v("jumpLength", jumpLength);
    v("jumpHeight", jumpHeight);
    v("slideLength", slideLength);
    v("slideSound", slideSound);
    v("powerUpUseSound", powerUpUseSound);
    v("powerupSource", powerupSource);
    v("_mainCam", _mainCam);
    v("_CatSlot", _CatSlot);
}

void CharacterInputController::Awake() { m_ActiveConsumables.reserve(k_ActiveConsumableCapacity); }

Animator* CharacterInputController::CharacterAnimator() const {
    const Character* model = character.get();
    return model ? model->animator.get() : nullptr;
}

// ---- lifecycle

void CharacterInputController::Init() {
    // The camera is hung under the runner next, keeping its place; a heading left over from the
    // last run would swing it off the track as soon as the track turns the runner back.
    transform()->SetPositionAndRotation(k_StartingPosition, QuaternionIdentity());
    if (Transform* cam = _mainCam.get()) {
        const Vector3 p = cam->position();
        cam->SetPosition(Vector3(k_StartingPosition.x, p.y, p.z));
    }
    // A target of zero is the middle lane's x, so k_StartingLane must be the middle lane for the
    // lane index and the body's place to agree.
    m_CurrentLane = k_StartingLane;
    m_TargetPosition = Vector3(0.0f);
    if (CharacterCollider* body = characterCollider.get()) body->transform()->SetLocalPosition(Vector3(0.0f));
    m_CurrentLife = maxLife;
    m_Audio = GetComponent<AudioSource>();
    m_ObstacleLayer = LayerMask::Bit(LayerMask::NameToLayer("Obstacle"));
    // Running power-ups and the coins a magnet pulls hang under the runner.
    transform()->ReserveChildren(static_cast<int>(k_ActiveConsumableCapacity) + CharacterCollider::k_MagnetCapacity);
}

void CharacterInputController::Begin() {
    Animator* animator = CharacterAnimator();
    if (animator) animator->SetBool(s_DeadHash, false);
    // The previous run may have ended mid-jump or mid-slide; the new one starts clean.
    m_Jumping = false;
    // The flag is cleared directly, not through StopSliding; the body's Init below gives the box
    // its standing shape back.
    m_Sliding = false;
    m_IsSwiping = false;
    if (animator) {
        animator->SetBool(s_JumpingHash, false);
        animator->SetBool(s_SlidingHash, false);
    }
    if (CharacterCollider* body = characterCollider.get()) body->Init();
    // This only forgets the entries. Calling Ended on them and destroying their objects is the
    // work of CleanConsumable, reached through End.
    m_ActiveConsumables.clear();
}

void CharacterInputController::StartRunning() {
    if (Animator* animator = CharacterAnimator()) {
        animator->Play(s_RunStartHash);
        animator->SetBool(s_MovingHash, true);
    }
}

// Leaves a jump or slide flagged as running; VerticalTarget ends the jump once it sees that the
// track has stopped.
void CharacterInputController::StopMoving() {
    if (RunnerTrack* track = trackManager.get()) track->StopMove();
    if (Animator* animator = CharacterAnimator()) animator->SetBool(s_MovingHash, false);
}

void CharacterInputController::End() { CleanConsumable(); }

void CharacterInputController::CleanConsumable() {
    for (auto& active : m_ActiveConsumables)
        if (Consumable* c = active.get()) {
            // Ended comes before Destroy so that the power-up can undo its effect while its object
            // is still there.
            c->Ended(this);
            Destroy(c->gameObject());
        }
    m_ActiveConsumables.clear();
}

// ---- moves

void CharacterInputController::ChangeLane(int direction) {
    RunnerTrack* track = trackManager.get();
    if (!track || !track->isMoving()) return;
    // Comes before the range check, so a swipe towards a lane that does not exist still ends a
    // slide.
    if (m_Sliding) StopSliding();
    const int lane = m_CurrentLane + direction;
    if (lane < 0 || lane >= RunnerTrack::k_LaneCount) return;
    m_CurrentLane = lane;
    ++m_MovesMade.laneChanges;
    // With lanes 1.5 wide, the lane left of the middle gives -1.5 and the one right of it 1.5.
    // Only the target jumps there; MoveBody covers the way over the next frames.
    m_TargetPosition = Vector3(track->laneWidth() * static_cast<float>(lane - RunnerTrack::k_MiddleLane), 0.0f, 0.0f);
    if (Transform* cam = _mainCam.get()) Tween::MoveX(cam, m_TargetPosition.x, k_CameraTweenSeconds);
}

// Ignored in mid-jump, so there is no double jump. A slide is ended first, which gives the box its
// full height back before take-off.
void CharacterInputController::Jump() {
    RunnerTrack* track = trackManager.get();
    if (m_Jumping || !track) return;
    if (m_Sliding) StopSliding();
    // The jump grows longer as the track speeds up: a jumpLength of 2 at a speed ratio of 0.5
    // covers 3 units.
    const float length = jumpLength * (1.0f + track->speedRatio());
    m_JumpStart = track->worldDistance();
    Animator* animator = CharacterAnimator();
    if (animator) {
        // The jump lasts length / speed seconds, so playback goes by the inverse of that: half the
        // time in the air doubles the animation speed.
        animator->SetFloat(s_JumpingSpeedHash, k_TrackSpeedToJumpAnimSpeedRatio * track->speed() / length);
        animator->SetBool(s_JumpingHash, true);
    }
    if (const Character* model = character.get()) PlayOnce(m_Audio.get(), model->jumpSound);
    m_Jumping = true;
    ++m_MovesMade.jumps;
}

// Unlike Jump, which ends a slide, this leaves a running jump alone, so both can be on at once.
void CharacterInputController::Slide() {
    RunnerTrack* track = trackManager.get();
    if (m_Sliding || !track) return;
    const float length = slideLength * (1.0f + track->speedRatio());
    m_SlideStart = track->worldDistance();
    if (Animator* animator = CharacterAnimator()) {
        animator->SetFloat(s_JumpingSpeedHash, k_TrackSpeedToSlideAnimSpeedRatio * track->speed() / length);
        animator->SetBool(s_SlidingHash, true);
    }
    PlayOnce(m_Audio.get(), slideSound);
    m_Sliding = true;
    ++m_MovesMade.slides;
    if (CharacterCollider* body = characterCollider.get()) body->Slide(true);
}

// Does nothing unless sliding, so callers need not track whether the slide has already ended.
void CharacterInputController::StopSliding() {
    if (!m_Sliding) return;
    if (Animator* animator = CharacterAnimator()) animator->SetBool(s_SlidingHash, false);
    m_Sliding = false;
    if (CharacterCollider* body = characterCollider.get()) body->Slide(false);
}

void CharacterInputController::ChangeCameraX(float x) {
    if (Transform* cam = _mainCam.get()) Tween::MoveX(cam, x, k_CameraTweenSeconds);
}

// ---- power-ups

void CharacterInputController::UseInventory() {
    if (Consumable* held = inventory.get()) {
        // The slot is emptied before use, so that an item put into it while this one starts is not
        // wiped afterwards.
        inventory = nullptr;
        UseConsumable(held);
    }
}

void CharacterInputController::UseConsumable(Consumable* c) {
    if (!c) return;
    if (CharacterCollider* body = characterCollider.get()) PlayOnce(body->audio(), powerUpUseSound);
    for (auto& active : m_ActiveConsumables) {
        Consumable* running = active.get();
        // Compares the dynamic types of the objects, so two power-ups of one class count as the
        // same. The running one gets its time back and the new one is destroyed without ever being
        // started.
        if (running && running->active() && typeid(*running) == typeid(*c)) {
            running->ResetTime();
            Destroy(c->gameObject());
            return;
        }
    }
    c->transform()->SetParent(transform(), false);
    // Deactivated before Started is called, so that whatever Started does to the object's active
    // state has the last word.
    c->gameObject()->SetActive(false);
    m_ActiveConsumables.emplace_back(c);
    c->Started(this);
}

// ---- per frame

void CharacterInputController::Update() {
    // The swipe is read first so that its move shows in this frame; sounds and shadow come last
    // because they read the body's new position.
    ReadSwipe();
    EndSlideByDistance();
    MoveBody(VerticalTarget());
    PanSounds();
    PlaceShadow();
}

void CharacterInputController::ReadSwipe() {
    // With no finger or several down, nothing is read and a swipe in progress keeps its starting
    // point.
    if (Input::touchCount() != 1) return;
    const Touch touch = Input::GetTouch(0);
    if (m_IsSwiping) {
        // Both axes over the same width, so that a vertical swipe needs the same distance as a
        // horizontal one.
        const Vector2 diff = (touch.position - m_StartingTouch) / Screen::gestureWidth();
        // On a gesture width of 1000 the finger must travel more than 10. An exact diagonal counts
        // as sideways, since the vertical part has to be the larger.
        if (glm::length(diff) > k_MinSwipeLength) {
            if (std::fabs(diff.y) > std::fabs(diff.x)) {
                if (diff.y >= 0)
                    Jump();
                else
                    Slide();
            } else {
                ChangeLane(diff.x >= 0 ? 1 : -1);
            }
            // One touch makes one move at most; the next needs a new touch to begin.
            m_IsSwiping = false;
        }
    }
    // After the swipe test, so that a touch that begins and ends on consecutive frames counts.
    if (touch.phase == TouchPhase::Began) {
        m_StartingTouch = touch.position;
        m_IsSwiping = true;
    } else if (touch.phase == TouchPhase::Ended) {
        m_IsSwiping = false;
    }
}

void CharacterInputController::EndSlideByDistance() {
    RunnerTrack* track = trackManager.get();
    if (!m_Sliding || !track) return;
    // The length follows the current speed ratio, not the one at the start. With slideLength 2 and
    // a ratio of 0.5, a slide begun at distance 100 ends at 103.
    const float ratio = (track->worldDistance() - m_SlideStart) / (slideLength * (1.0f + track->speedRatio()));
    if (ratio >= 1.0f) StopSliding();
}

// The height follows half a sine wave over the jump's distance: with jumpHeight 1.2 it is about
// 0.85 a quarter of the way, 1.2 at the middle, and back at road height on landing.
float CharacterInputController::VerticalTarget() {
    float y = m_TargetPosition.y;
    RunnerTrack* track = trackManager.get();
    if (!m_Jumping || !track) return y;
    bool landed = false;
    if (track->isMoving()) {
        const float ratio = (track->worldDistance() - m_JumpStart) / (jumpLength * (1.0f + track->speedRatio()));
        if (ratio >= 1.0f)
            landed = true;
        else
            y = std::sin(ratio * Mathf::PI) * jumpHeight;
    } else {
        // Init and ChangeLane leave the target at height 0, so on a stopped track the jump counts
        // as landed here and MoveBody brings the body down.
        y = Mathf::MoveTowards(y, 0.0f, k_GroundingSpeed * Time::deltaTime());
        landed = std::fabs(y) < 1e-5f;
    }
    if (landed) {
        m_Jumping = false;
        if (Animator* animator = CharacterAnimator()) animator->SetBool(s_JumpingHash, false);
    }
    return y;
}

void CharacterInputController::MoveBody(float y) {
    CharacterCollider* body = characterCollider.get();
    if (!body) return;
    Transform* tr = body->transform();
    const Vector3 from = tr->localPosition();
    const Vector3 to(m_TargetPosition.x, y, m_TargetPosition.z);
    const Vector3 delta = to - from;
    const float distance = glm::length(delta);
    const float maxStep = laneChangeSpeed * Time::deltaTime();
    // Sideways and vertical travel share one step, so changing lanes in mid-jump also slows how
    // the body follows the arc. At a speed of 6 and 0.05 s a frame the step is 0.3, and a lane 1.5
    // wide takes five frames.
    tr->SetLocalPosition(distance <= maxStep || distance == 0.0f ? to : from + delta * (maxStep / distance));
}

void CharacterInputController::PanSounds() {
    CharacterCollider* body = characterCollider.get();
    const RunnerTrack* track = trackManager.get();
    if (!body || !track || track->laneWidth() <= 0) return;
    // Uses where the body is, not its target lane, so the pan glides along: halfway to the right
    // lane gives 0.5 of k_LanePan. The width check above keeps zero out of the division.
    const float lanes = Mathf::Clamp(body->transform()->localPosition().x / track->laneWidth(), -1.0f, 1.0f);
    for (AudioSource* source : {m_Audio.get(), body->audio(), powerupSource.get()})
        if (source) source->panStereo = lanes * k_LanePan;
}

void CharacterInputController::PlaceShadow() {
    CharacterCollider* body = characterCollider.get();
    GameObject* shadow = blobShadow.get();
    if (!body || !shadow) return;
    const Vector3 bodyPos = body->transform()->position();
    RaycastHit hit;
    // Starting one unit above the body lets a surface slightly higher than its origin still be
    // hit. The mask holds just the obstacle layer, so the shadow lies on an obstacle below, or
    // else near height 0, taken as the road.
    if (Physics::Raycast(bodyPos + Vector3(0, 1, 0), Vector3(0, -1, 0), hit, k_ShadowRaycastDistance, m_ObstacleLayer))
        shadow->transform()->SetPosition(hit.point + Vector3(0, k_ShadowGroundOffset, 0));
    else
        shadow->transform()->SetPosition(Vector3(bodyPos.x, k_ShadowGroundOffset, bodyPos.z));
}

}  // namespace trilane
