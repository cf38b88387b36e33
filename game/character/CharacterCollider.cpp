/*
 * Turns trigger contacts into changes on the controller: coin counts, a power-up put to use, or a
 * life lost. A hit either starts the blinking invincibility or, on the last life, fills the death
 * record. Update counts the blink down and drags the listed coins towards the body, whose contact
 * then collects them through the same trigger path. Init has to run before each run, since it
 * restores the box and drops what the last run left behind.
 */
#include "game/character/CharacterCollider.h"

#include <algorithm>
#include <cmath>

#include "game/character/Character.h"
#include "game/character/CharacterInputController.h"
#include "game/character/Consumable.h"
#include "game/character/RunnerObstacle.h"
#include "game/character/RunnerTrack.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/render/Shader.h"

namespace trilane {
namespace {

const int s_HitHash = Animator::StringToHash("Hit");

constexpr float k_BlinkPeriod = 0.5f;  // seconds of one fade out and back while invincible

constexpr auto PlayOnce = &AudioSource::PlayOnce;

}  // namespace

void CharacterCollider::Fields(FieldVisitor& v) {
    v("controller", controller);
    v("koParticle", koParticle);
    v("coinSound", coinSound);
    v("premiumSound", premiumSound);
}

// Runs its search once, from Start or Init, whichever comes first. The standing size and centre
// must be read before the first Slide; reading them again later could store a halved box as the
// standing one.
void CharacterCollider::FindParts() {
    if (m_PartsFound) return;
    m_PartsFound = true;
    m_Collider = GetComponent<BoxCollider>();
    m_Audio = GetComponent<AudioSource>();
    if (BoxCollider* box = m_Collider.get()) {
        m_StandingSize = box->size;
        m_StandingCenter = box->center;
    }
    magnetCoins.reserve(static_cast<size_t>(k_MagnetCapacity));
}

void CharacterCollider::Start() { FindParts(); }

void CharacterCollider::Init() {
    FindParts();
    if (ParticleSystem* ko = koParticle.get()) ko->gameObject()->SetActive(false);
    m_BlinkingValueID = Shader::PropertyToID("_BlinkingValue");
    m_Invincible = false;
    m_Blinking = Blinking{};
    Shader::SetGlobalFloat(m_BlinkingValueID, 0.0f);
    if (BoxCollider* box = m_Collider.get()) {
        box->size = m_StandingSize;
        box->center = m_StandingCenter;
    }
    // Reset together with the box; left true, it would make the next Slide(true) return as a
    // repeat and keep the box at full height.
    m_Shrunk = false;
    for (auto& coin : magnetCoins)
        if (coin) Destroy(coin.get());
    magnetCoins.clear();
}

// The centre moves by half of the halved height, which is why it shifts after the shrink but
// before the growth. A box of height 2 centred at 1 becomes height 1 centred at 0.5, bottom still
// at 0; going back, the centre returns to 1 and then the height to 2.
void CharacterCollider::Slide(bool sliding) {
    FindParts();
    BoxCollider* box = m_Collider.get();
    if (!box || sliding == m_Shrunk) return;
    m_Shrunk = sliding;
    if (sliding) {
        box->size = box->size * k_SlidingColliderScale;
        box->center.y = box->center.y - box->size.y * 0.5f;
    } else {
        box->center.y = box->center.y + box->size.y * 0.5f;
        box->size = box->size * k_NotSlidingColliderScale;
    }
}

void CharacterCollider::Update() {
    TickInvincible();
    const Vector3 target = transform()->position();
    const float maxStep = k_MagnetSpeed * Time::deltaTime();
    for (auto& ref : magnetCoins) {
        GameObject* coin = ref.get();
        if (!coin) continue;
        Transform* tr = coin->transform();
        const Vector3 delta = target - tr->position();
        const float distance = glm::length(delta);
        // The last step lands exactly on the target, and a coin already there takes this branch
        // too, so there is no division by a zero distance. At 0.05 s a frame the step is 0.5
        // units.
        tr->SetPosition(distance <= maxStep ? target : tr->position() + delta * (maxStep / distance));
    }
}

void CharacterCollider::OnTriggerEnter(Collider& other) {
    GameObject* obj = other.gameObject();
    switch (obj->layer()) {
        case k_CoinsLayerIndex:
            OnCoin(*obj);
            break;
        case k_ObstacleLayerIndex:
            OnObstacle(other);
            break;
        case k_PowerupLayerIndex:
            if (CharacterInputController* owner = controller.get())
                if (Consumable* c = obj->GetComponent<Consumable>()) owner->UseConsumable(c);
            break;
        default:
            break;
    }
}

void CharacterCollider::OnCoin(GameObject& coin) {
    CharacterInputController* owner = controller.get();
    if (!owner) return;
    auto listed =
        std::find_if(magnetCoins.begin(), magnetCoins.end(), [&](const Ref<GameObject>& r) { return r == &coin; });
    // Taken off the list before collection, so that Update no longer drags the object and Init
    // does not destroy it later, should it live on.
    if (listed != magnetCoins.end()) magnetCoins.erase(listed);
    // Without a track there is nothing to tell a premium coin by, so the coin is destroyed and
    // counted as an ordinary one.
    bool premium = false;
    if (RunnerTrack* track = owner->trackManager.get())
        premium = track->TakeCoin(coin);
    else
        Destroy(&coin);
    if (premium) {
        owner->SetPremium(Mathf::SaturatingAdd(owner->premium(), 1));
        PlayOnce(m_Audio.get(), premiumSound);
    } else {
        owner->SetCoins(Mathf::SaturatingAdd(owner->coins(), 1));
        PlayOnce(m_Audio.get(), coinSound);
    }
}

void CharacterCollider::OnObstacle(Collider& other) {
    CharacterInputController* owner = controller.get();
    if (!owner || m_Invincible || owner->IsCheatInvincible()) return;
    // After the fatal hit (a second obstacle in the same frame, a patrol during the death wait)
    // nothing may take another life, play another sound or rewrite the death record.
    if (owner->currentLife() <= 0) return;
    owner->StopMoving();
    // Switched off at once so that this collider does not go on touching the runner after its hit
    // has been counted.
    other.SetEnabled(false);
    GameObject* obj = other.gameObject();
    RunnerObstacle* kind = obj->GetComponentInParent<RunnerObstacle>();
    // The crash is heard where the runner is.
    if (AudioSource* crash = kind ? kind->GetComponent<AudioSource>() : nullptr; crash && m_Audio)
        crash->panStereo = m_Audio->panStereo;
    if (kind)
        kind->Impacted();
    else
        Destroy(obj);

    // With two lives left, this leaves one: hit sound and invincibility. With one left, it leaves
    // zero: death sound and death record, and no invincibility.
    owner->SetCurrentLife(owner->currentLife() - 1);
    Character* model = owner->character.get();
    if (model && model->animator) model->animator->SetTrigger(s_HitHash);
    if (owner->currentLife() > 0) {
        if (model) PlayOnce(m_Audio.get(), model->hitSound);
        SetInvincible(k_DefaultInvinsibleTime);
    } else {
        if (model) PlayOnce(m_Audio.get(), model->deathSound);
        RecordDeath(*obj, kind);
    }
}

// Relies on OnObstacle having checked the controller. The model and the track may be missing;
// their entries are then empty or zero.
void CharacterCollider::RecordDeath(GameObject& obstacle, const RunnerObstacle* kind) {
    const CharacterInputController* owner = controller.get();
    const Character* model = owner->character.get();
    const RunnerTrack* track = owner->trackManager.get();
    m_DeathData.character = model ? model->characterName : std::string();
    // An object on the obstacle layer without an Obstacle component is named by its object.
    m_DeathData.obstacleType = kind ? kind->typeName() : obstacle.name();
    m_DeathData.themeUsed = track ? track->themeName() : std::string();
    m_DeathData.coins = owner->coins();
    m_DeathData.premium = owner->premium();
    m_DeathData.score = track ? track->score() : 0;
    m_DeathData.worldDistance = track ? track->worldDistance() : 0.0f;
}

void CharacterCollider::SetInvincible(float timer) {
    m_Invincible = true;
    m_Blinking = Blinking{true, Time::frameCount(), timer, 0.0f, 1.0f};
    // Written as a negation so that NaN counts as no time, like zero or less: the tick below then
    // ends the invincibility in this same call.
    if (!(timer > 0)) {
        TickInvincible();
        return;
    }
    Shader::SetGlobalFloat(Shader::PropertyToID("_BlinkingValue"), m_Blinking.value);
}

void CharacterCollider::TickInvincible() {
    Blinking& b = m_Blinking;
    // The starting frame is skipped so that its delta time, which passed before the hit, is not
    // taken off the timer.
    if (!b.on || (Time::frameCount() == b.startFrame && b.timer > 0)) return;
    const int id = Shader::PropertyToID("_BlinkingValue");
    if (b.timer > 0) {
        // The cosine gives 1 at 0 s, 0 at 0.25 s and 1 again at 0.5 s, so the default two seconds
        // hold four pulses.
        b.elapsed += Time::deltaTime();
        // A smooth pulse from fully faded, at the hit, to solid and back: the renderer blends the
        // runner by it, which a strobe between the two would turn into flicker.
        b.value = 0.5f + 0.5f * std::cos(2.0f * Mathf::PI * b.elapsed / k_BlinkPeriod);
    }
    // Clearing m_Invincible from outside ends the blink here on the next tick. Setting it
    // explicitly with no blink running has no time limit, but a running blink still clears it when
    // its time is up.
    if (b.elapsed < b.timer && m_Invincible) {
        Shader::SetGlobalFloat(id, b.value);
        return;
    }
    Shader::SetGlobalFloat(id, 0.0f);
    m_Invincible = false;
    b.on = false;
}

}  // namespace trilane
