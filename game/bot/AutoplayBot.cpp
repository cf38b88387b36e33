/*
 * Plays the game by itself through synthetic touches and clicks, both on the track and in the
 * menus. During a run, Tick reads the track ahead into a list of threats and coin counts per lane,
 * measured in distance from the runner, then queues at most one swipe: a jump or slide that is due
 * comes first, a lane change second. The threat list is rebuilt on each tick, while a small memory
 * keyed by obstacle id keeps what must last between ticks, such as whether the bot noticed the
 * obstacle. The menu methods tap at most one button per call, report it as a Press and expect to
 * be called again until the screen changes. Shopping is a chain of stages held in m_Shopping,
 * advanced by the same repeated calls.
 */
#include "game/bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/LoadoutState.h"
#include "game/frontend/LicenceDisplayer.h"
#include "game/frontend/StartButton.h"
#include "game/progress/AdsForMission.h"
#include "game/progress/MissionUI.h"
#include "game/progress/PlayerData.h"
#include "game/services/ShowCrossPromInt.h"
#include "game/shop/ShopUI.h"
#include "game/track/Coin.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/Missile.h"
#include "game/track/Obstacle.h"
#include "game/track/PatrollingObstacle.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackSegment.h"
#include "platform/ads/LocalAdSdk.h"
#include "platform/consent/LocalConsentSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedTouches.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace trilane {
namespace {

// Frames from queuing a swipe to the runner acting on it: the touch begins in the next frame's
// input stage and the controller reads the move one frame later.
constexpr float k_LatencySteps = 2.0f;
// Frames one swipe occupies in the touch script (began, moved, ended).
constexpr float k_SwipeFrames = 3.0f;
// How far ahead the bot plans, seconds; beyond it every lane is as good as another.
constexpr float k_Horizon = 2.0f;
// A jump clears what stays below this height; a slide passes under what starts above it.
constexpr float k_JumpClearTop = 0.55f;
// An obstacle whose bottom is exactly at this height counts as one to slide under: Jumpable
// refuses it and Slidable accepts it, so no obstacle is both.
constexpr float k_SlideClearBottom = 0.75f;
// Travel the jump arc must keep above an obstacle beyond the overlap itself, world units.
constexpr float k_JumpSlack = 0.6f;
// Lateral slack around the runner's body.
constexpr float k_LateralMargin = 0.08f;
// Coins ahead that count for choosing a lane, world units.
constexpr float k_CoinLookahead = 15.0f;
// Added to the runner's own speed in Window, since missiles are treated as coming towards the
// runner.
constexpr float k_MissileSpeed = Missile::k_Speed;
// A lane this close to a hit is left even mid-jump or mid-slide.
constexpr float k_EmergencyTime = 0.35f;

// Where a patroller's centre will be after time seconds, bouncing between -range and +range. The
// sweep is unfolded into a loop of 4 * range: the first half runs left to right, the second half
// back. With range 1.5, centre 1, direction 1, speed 2 and time 0.5, u is 3.5; that is past 3, so
// the result is 4.5 - 3.5 = 1: out to 1.5 and back.
float PingPongLateral(float centre, int direction, float speed, float range, float time) {
    if (range <= 0) return centre;
    const float period = 4.0f * range;
    float u = std::fmod(centre + range + static_cast<float>(direction) * speed * time, period);
    // fmod keeps the sign of its first argument, so a leftward sweep can give a negative u; one
    // period brings it back into the loop.
    if (u < 0) u += period;
    return u <= 2.0f * range ? u - range : 3.0f * range - u;
}

}  // namespace

// The seed fixes the sequence of NextValue, so the same seed gives the same rolls in the same
// order. The strings are reserved up front so that names within k_NameCapacity can be stored later
// without allocating.
AutoplayBot::AutoplayBot(float skill, int seed)
    : m_Skill(skill), m_State(static_cast<uint64_t>(static_cast<int64_t>(seed)) ^ 0x9E3779B97F4A7C15ull) {
    m_BoughtCharacter.reserve(k_NameCapacity);
    m_BoughtPowerup.reserve(k_NameCapacity);
    m_Bought.reserve(k_NameCapacity);
}

float AutoplayBot::NextValue() {
    // splitmix64: the bot's stream, apart from the shared generator the track draws from.
    uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1. Remember
    // relies on this: a skill of 1 notices every obstacle and a skill of 0 none.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// One decision per frame of a run; it does nothing while the track stands still or the runner has
// no life left. The measures taken first (lengths, speed, step, body size) are read by Gather and
// the judging methods, so they must be set before those are called.
void AutoplayBot::Tick(float dt) {
    TrackManager* track = TrackManager::instance();
    if (!track || !track->isMoving()) return;
    CharacterInputController* controller = track->characterController.get();
    if (!controller || controller->currentLife() <= 0) return;
    // Jumps and slides cover more ground as the run speeds up: a jumpLength of 4 at a speed ratio
    // of 0.5 gives 6 world units.
    m_JumpLength = controller->jumpLength * (1.0f + track->speedRatio());
    m_SlideLength = controller->slideLength * (1.0f + track->speedRatio());
    m_JumpHeight = controller->jumpHeight;
    // The floor at minSpeed keeps the times in Window, which divide by this speed, from growing
    // without bound while the track is slow.
    m_Speed = std::max(track->speed(), track->minSpeed);
    m_Step = m_Speed * dt;
    m_Dt = dt;
    // Seconds the body needs to cross from one lane to the next; the floor avoids a division by
    // zero.
    m_Transit = track->laneOffset / std::max(controller->laneChangeSpeed, 0.01f);
    if (CharacterCollider* body = controller->characterCollider.get())
        if (BoxCollider* box = body->collider()) {
            // The collider's size is local, so the scale of its whole parent chain is applied.
            // Without a body or a box, the half sizes keep their previous values.
            const Vector3 scale = body->transform()->lossyScale();
            m_BodyHalfWidth = 0.5f * std::abs(box->size.x * scale.x);
            m_BodyHalfDepth = 0.5f * std::abs(box->size.z * scale.z);
        }
    // Runs even while a swipe is still being played, so that obstacles are remembered and the
    // direction of patrollers is followed on those frames too.
    Gather(*track);
    // One gesture at a time: the timing in PlanHitTime and TryJumpOrSlide assumes that a new swipe
    // starts at the next frame and does not queue behind another.
    if (ScriptedTouches::pendingFrames() > 0) return;
    const int lane = controller->currentLane();
    if (TryJumpOrSlide(*controller, lane)) return;
    const int target = ChooseLane(lane);
    if (target == lane) return;
    // The time to a hit if the runner stays. Obstacles that can be jumped or slid through do not
    // count here, so an emergency is something only a lane change can avoid.
    const bool emergency = PlanHitTime(lane, lane) < k_EmergencyTime;
    // A lane change delays a due jump by a whole swipe, ends a slide and slows the jump arc.
    if (!emergency && (controller->isJumping() || controller->isSliding() || SoonPassable(lane, 6.0f * m_Step))) return;
    // Moves one lane towards the target, even when it is two away. The second step is decided
    // afresh on a later tick.
    Swipe(target > lane ? 1.0f : -1.0f, 0.0f);
}

// ---- reading the track

void AutoplayBot::Gather(TrackManager& track) {
    // Rebuilds the threats and coin counts. Base is the distance from the runner to a segment's
    // start: 12 units into the current segment, that segment starts at -12 and, if it is 40 long,
    // the next one at 28.
    m_ThreatCount = 0;
    m_Coins.fill(0);
    m_LaneOffset = track.laneOffset;
    float base = -track.currentSegmentDistance();
    const auto& past = track.pastSegments();
    // The segment just left is read as well, since an obstacle near its end may still overlap the
    // runner's body. Its coins are not counted.
    if (!past.empty())
        if (TrackSegment* last = past.back().get()) GatherSegment(*last, base - last->worldLength(), m_LaneOffset);
    // Covers the planning time at the current speed plus a fixed 10 units: at speed 10 this is 30.
    // The loop stops once the next segment would start beyond it.
    const float reach = m_Speed * k_Horizon + 10.0f;
    for (const auto& ref : track.segments()) {
        TrackSegment* segment = ref.get();
        if (!segment) continue;
        GatherSegment(*segment, base, m_LaneOffset);
        GatherCoins(*segment, base, m_LaneOffset);
        base += segment->worldLength();
        if (base > reach) break;
    }
}

// Looks at the direct children of the segment's object root and hands on the active ones that
// carry an Obstacle.
void AutoplayBot::GatherSegment(TrackSegment& segment, float base, float) {
    Transform* root = segment.objectRoot.get();
    if (!root) return;
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* object = root->GetChild(i)->gameObject();
        if (object->activeInHierarchy() && object->GetComponent<Obstacle>()) AddThreat(*object, segment, base);
    }
}

// Counts the active coins of each lane from the runner up to k_CoinLookahead ahead. ChooseLane
// uses the counts as a small bonus.
void AutoplayBot::GatherCoins(TrackSegment& segment, float base, float laneOffset) {
    Transform* coins = segment.collectibleTransform.get();
    if (!coins) return;
    for (int i = 0; i < coins->childCount(); ++i) {
        Transform* coin = coins->GetChild(i);
        if (!coin->gameObject()->activeInHierarchy()) continue;
        float along;
        Vector3 origin;
        Quaternion rotation;
        Project(segment, coin->position(), along, origin, rotation);
        along += base;
        if (along < 0 || along > k_CoinLookahead) continue;
        const float lateral = glm::dot(coin->position() - origin, rotation * Vector3(1, 0, 0));
        // Lane 1 is the centre, at lateral 0. With lanes 1.5 apart, a coin at -1.4 rounds to -1
        // and falls in lane 0; coins further out are clamped to the outer lanes.
        const int lane = std::clamp(static_cast<int>(std::lround(lateral / laneOffset)) + 1, 0, k_Lanes - 1);
        ++m_Coins[static_cast<size_t>(lane)];
    }
}

// Finds the point of the segment's path nearest to a world position, with its distance along the
// segment and the path's frame there. The path is taken as straight pieces between the children of
// pathParent; with fewer than two of them, the segment's start is used.
void AutoplayBot::Project(const TrackSegment& segment, const Vector3& world, float& along, Vector3& origin,
                          Quaternion& rotation) {
    const Transform* path = segment.pathParent.get();
    const int n = path ? path->childCount() : 0;
    if (n < 2) {
        along = 0;
        segment.GetPointAt(0, origin, rotation);
        return;
    }
    float best = -1, bestT = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const Vector3 a = path->GetChild(k)->position(), b = path->GetChild(k + 1)->position();
        const Vector3 d = b - a;
        const float len2 = glm::dot(d, d);
        // The foot of the perpendicular, held within the piece. Two points at the same place give
        // a piece of no length, where dividing by len2 must be avoided.
        const float f = len2 > 0 ? std::clamp(glm::dot(world - a, d) / len2, 0.0f, 1.0f) : 0.0f;
        const Vector3 p = a + d * f;
        const float dist2 = glm::dot(world - p, world - p);
        if (best < 0 || dist2 < best) {
            best = dist2;
            // Each piece gets an equal share of the parameter, whatever its length. With 5 points,
            // the middle of the third piece is (2 + 0.5) / 4 = 0.625, which on a segment 40 long
            // is 25 units along.
            bestT = (static_cast<float>(k) + f) / static_cast<float>(n - 1);
        }
    }
    // The runner stands at parameter distance / length, so along is measured the same way.
    along = bestT * segment.worldLength();
    segment.GetPointAt(bestT, origin, rotation);
}

// Finds the entry of an obstacle or creates one, overwriting the oldest once the ring is full. The
// returned reference points into the ring, so a later call may reuse its slot for another
// obstacle.
AutoplayBot::Memory& AutoplayBot::Remember(uint64_t id) {
    for (auto& m : m_Memory)
        if (m.id == id) return m;
    Memory& m = m_Memory[static_cast<size_t>(m_MemoryNext)];
    m_MemoryNext = (m_MemoryNext + 1) % k_MemorySize;
    m = Memory{};
    m.id = id;
    // Rolled once, when the entry is made, so an obstacle the bot overlooks stays overlooked on
    // later frames instead of getting a new chance on each one. Skill is thus the share of
    // obstacles noticed, not of frames.
    m.react = NextValue() < m_Skill;
    ++m_Seen;
    if (m.react) ++m_Reacted;
    return m;
}

// Measures an obstacle's box in the frame of the path and adds it to the threats. Overlooked
// obstacles, those without a box and those beyond k_MaxThreats are left out.
void AutoplayBot::AddThreat(GameObject& object, TrackSegment& segment, float base) {
    // Comes before the checks, so the roll and the seen count happen even when the threat list is
    // already full.
    Memory& memory = Remember(object.instanceId());
    if (!memory.react || m_ThreatCount >= k_MaxThreats) return;
    BoxCollider* box = object.GetComponent<BoxCollider>();
    if (!box) return;
    float along;
    Vector3 origin;
    Quaternion rotation;
    Transform* tr = object.transform();
    Project(segment, tr->TransformPoint(box->center), along, origin, rotation);
    const Vector3 right = rotation * Vector3(1, 0, 0), forward = rotation * Vector3(0, 0, 1),
                  up = rotation * Vector3(0, 1, 0);
    Threat t{};
    t.id = object.instanceId();
    // Inverted bounds, so that the first corner replaces them all.
    t.a0 = t.l0 = t.h0 = 1e9f;
    t.a1 = t.l1 = t.h1 = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the counter choose the side on x, y and z. Taking all eight corners
        // keeps the bounds right for a rotated box, whose extreme points may be any of them.
        const Vector3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        const Vector3 rel = tr->TransformPoint(box->center + box->size * sign) - origin;
        const float a = glm::dot(rel, forward), l = glm::dot(rel, right), h = glm::dot(rel, up);
        t.a0 = std::min(t.a0, a), t.a1 = std::max(t.a1, a);
        t.l0 = std::min(t.l0, l), t.l1 = std::max(t.l1, l);
        t.h0 = std::min(t.h0, h), t.h1 = std::max(t.h1, h);
    }
    // The corners were measured from the path point nearest the box's centre; adding that point's
    // distance makes a0 and a1 distances from the runner, with negative values behind it.
    t.a0 += base + along;
    t.a1 += base + along;
    t.kind = Kind::Static;
    // A patroller that is not moving stays Static, and so may be jumped or slid under like any
    // other obstacle.
    if (auto* patroller = object.GetComponent<PatrollingObstacle>(); patroller && patroller->isMoving()) {
        t.kind = Kind::Patroller;
        t.lateral = 0.5f * (t.l0 + t.l1);
        // The direction is read from the change since the last look. Tiny changes are ignored, so
        // noise does not flip it. Until a move has been seen, Covers allows for both directions.
        if (memory.hasLateral && std::abs(t.lateral - memory.lateral) > 1e-4f)
            memory.direction = t.lateral > memory.lateral ? 1 : -1;
        memory.lateral = t.lateral;
        memory.hasLateral = true;
        t.direction = memory.direction;
        t.lateralSpeed = patroller->sweepSpeed();
        t.range = m_LaneOffset;
    } else if (auto* missile = object.GetComponent<Missile>()) {
        // A waiting missile is marked as a missile too, so it is never jumped or slid through;
        // flying only changes how late it can arrive.
        t.kind = Kind::Missile;
        t.flying = missile->isMoving();
    }
    m_Threats[static_cast<size_t>(m_ThreatCount++)] = t;
}

// ---- judging it

bool AutoplayBot::Jumpable(const Threat& t) const {
    // Obstacles that move on their own are excluded because TryJumpOrSlide times a jump from the
    // runner's travel alone.
    if (t.kind != Kind::Static || t.h0 >= k_SlideClearBottom) return false;
    if (t.h1 <= k_JumpClearTop) return true;
    // Taller ones only when the arc stays above them long enough: it is longer at speed.
    if (t.h1 >= 0.9f * m_JumpHeight) return false;
    // Treats the jump as half a sine wave and takes the part of its length above the obstacle's
    // top. With a jump height of 1.2 and a top of 0.6, the arcsine is 30 degrees, so two thirds of
    // the jump is high enough: 6 units of a 9 unit jump. The obstacle, the body's depth and the
    // slack must fit in that.
    const float clear = m_JumpLength * (1.0f - 2.0f * std::asin(t.h1 / m_JumpHeight) / 3.14159265f);
    return (t.a1 - t.a0) + 2.0f * m_BodyHalfDepth + k_JumpSlack <= clear;
}

bool AutoplayBot::Slidable(const Threat& t) const { return t.kind == Kind::Static && t.h0 >= k_SlideClearBottom; }

// The time span, in seconds from now, in which the obstacle and the body can overlap lengthwise.
// It may begin, or lie wholly, below zero for what is already alongside or behind; PlanHitTime
// cuts it to the span it asks about.
void AutoplayBot::Window(const Threat& t, float& t0, float& t1) const {
    const float near = t.a0 - m_BodyHalfDepth, far = t.a1 + m_BodyHalfDepth;
    if (t.kind == Kind::Missile) {
        // One that waits may start at any moment: it can arrive as early as flying, or as late as
        // standing still.
        t0 = near / (m_Speed + k_MissileSpeed);
        t1 = far / (t.flying ? m_Speed + k_MissileSpeed : m_Speed);
        return;
    }
    t0 = near / m_Speed;
    t1 = far / m_Speed;
}

// Whether the obstacle can reach sideways into the body's strip of the lane at some time between
// time0 and time1. The times matter for patrollers only; other kinds are taken to keep their
// lateral place.
bool AutoplayBot::Covers(const Threat& t, int lane, float time0, float time1) const {
    float lo = t.l0, hi = t.l1;
    if (t.kind == Kind::Patroller) {
        const float half = 0.5f * (t.l1 - t.l0);
        lo = hi = t.lateral;
        constexpr int k_Samples = 6;
        // Seven sampled positions widen one span from the leftmost to the rightmost centre, so a
        // patroller blocks whatever it sweeps over during the window, not just where it is at one
        // moment.
        for (int i = 0; i <= k_Samples; ++i) {
            const float time = std::max(0.0f, time0 + (time1 - time0) * static_cast<float>(i) / k_Samples);
            if (t.direction == 0) {
                // With the direction unknown the span grows both ways, up to the ends of the
                // sweep: from 0.5 at speed 2, after 0.25 seconds it reaches from 0 to 1.
                lo = std::max(-t.range, std::min(lo, t.lateral - t.lateralSpeed * time));
                hi = std::min(t.range, std::max(hi, t.lateral + t.lateralSpeed * time));
            } else {
                const float p = PingPongLateral(t.lateral, t.direction, t.lateralSpeed, t.range, time);
                lo = std::min(lo, p), hi = std::max(hi, p);
            }
        }
        lo -= half + k_LateralMargin;
        hi += half + k_LateralMargin;
    }
    const float x = m_LaneOffset * static_cast<float>(lane - 1);
    // With lanes 1.5 apart and a body half width of 0.2, lane 0 is the strip from -1.78 to -1.22.
    // An obstacle that only touches its edge does not count.
    return hi > x - m_BodyHalfWidth - k_LateralMargin && lo < x + m_BodyHalfWidth + k_LateralMargin;
}

// Seconds until the first hit when moving from one lane to another and staying there, or k_Horizon
// if there is none. Lanes crossed on the way are checked for the time the body spends in them.
float AutoplayBot::PlanHitTime(int from, int target) const {
    const int steps = std::abs(target - from), dir = target > from ? 1 : -1;
    float hit = k_Horizon;
    for (int i = 0; i <= steps; ++i) {
        const int lane = from + i * dir;
        // The body is in a lane from the swipe that takes it there until it has crossed to the next.
        const float enter = i == 0 ? 0.0f : (k_LatencySteps + k_SwipeFrames * static_cast<float>(i - 1)) * m_Dt;
        // The lane left and the lane entered overlap in time while the body crosses. At 0.02
        // seconds a frame and a transit of 0.15, the start lane counts until 0.19 although the
        // next one counts from 0.04.
        const float leave =
            i == steps ? k_Horizon : (k_LatencySteps + k_SwipeFrames * static_cast<float>(i)) * m_Dt + m_Transit;
        for (int k = 0; k < m_ThreatCount; ++k) {
            const Threat& t = m_Threats[static_cast<size_t>(k)];
            // Only the lane the runner settles in can be jumped or slid through.
            if (i == steps && (Jumpable(t) || Slidable(t))) continue;
            float w0, w1;
            Window(t, w0, w1);
            // A hit needs both the obstacle at the runner and the runner in this lane, so the two
            // spans are intersected; an obstacle already passed leaves nothing.
            const float o0 = std::max(w0, enter), o1 = std::min(w1, leave);
            if (o0 > o1 || !Covers(t, lane, o0, o1)) continue;
            hit = std::min(hit, std::max(o0, 0.0f));
        }
    }
    return hit;
}

// Scores each lane by its time to a hit, less a little per lane crossed, with a bonus for staying
// so the runner does not waver between equal lanes. On equal scores the lower lane wins.
int AutoplayBot::ChooseLane(int lane) const {
    int best = lane;
    float bestScore = -1e9f;
    for (int target = 0; target < k_Lanes; ++target) {
        const float hit = PlanHitTime(lane, target);
        float score = hit - 0.05f * static_cast<float>(std::abs(target - lane)) + (target == lane ? 0.1f : 0.0f);
        // Coins count only in a lane clear up to the horizon, so they do not outweigh a hit.
        // Staying in a clear lane without coins scores 2.1; a clear neighbour scores 1.95 plus
        // 0.02 a coin, so it takes 8 coins to draw the runner over.
        if (hit >= k_Horizon) score += 0.02f * static_cast<float>(m_Coins[static_cast<size_t>(target)]);
        if (score > bestScore) {
            bestScore = score;
            best = target;
        }
    }
    return best;
}

// Swipes for the nearest obstacle in the lane that can be jumped or slid under, if its moment has
// come. Returns true only when a swipe was queued; otherwise Tick goes on to choose a lane.
bool AutoplayBot::TryJumpOrSlide(CharacterInputController& controller, int lane) {
    const Threat* next = nullptr;
    for (int k = 0; k < m_ThreatCount; ++k) {
        const Threat& t = m_Threats[static_cast<size_t>(k)];
        // Skips the obstacle last swiped for, which may still lie ahead while the runner is in the
        // air or sliding and would otherwise be swiped for again.
        if (t.id == m_LastPassed || !(Jumpable(t) || Slidable(t))) continue;
        if (t.a0 - m_BodyHalfDepth < 0 || !Covers(t, lane, 0, 0)) continue;
        if (!next || t.a0 < next->a0) next = &t;
    }
    if (!next) return false;
    const bool jump = Jumpable(*next);
    const float length = jump ? m_JumpLength : m_SlideLength;
    // Centre the jump arc (or the slide) on the obstacle.
    const float start = 0.5f * (next->a0 + next->a1) - 0.5f * length;
    // Waits until the start is within two and a half frames of travel: two for the latency and
    // half for rounding to the nearest frame. With a step of 0.2, an obstacle centred 10 ahead and
    // a jump of 8, start is 6 and the swipe comes once it has shrunk to 0.5.
    if (start - k_LatencySteps * m_Step > 0.5f * m_Step) return false;
    // The obstacle is not marked as handled here, so the swipe is tried again on the next tick,
    // once the present jump or slide may have ended.
    if (jump ? controller.isJumping() : controller.isSliding()) return false;
    m_LastPassed = next->id;
    Swipe(0.0f, jump ? 1.0f : -1.0f);
    return true;
}

// Whether a jump or slide in this lane is due within the given travel, or is under way. Unlike
// TryJumpOrSlide it keeps counting an obstacle until its far end is behind the body, so Tick does
// not change lane halfway through.
bool AutoplayBot::SoonPassable(int lane, float distance) const {
    for (int k = 0; k < m_ThreatCount; ++k) {
        const Threat& t = m_Threats[static_cast<size_t>(k)];
        if (!(Jumpable(t) || Slidable(t)) || t.a1 + m_BodyHalfDepth < 0 || !Covers(t, lane, 0, 0)) continue;
        const float length = Jumpable(t) ? m_JumpLength : m_SlideLength;
        const float start = 0.5f * (t.a0 + t.a1) - 0.5f * length - k_LatencySteps * m_Step;
        if (start < distance) return true;
    }
    return false;
}

// Queues a swipe from the middle of the screen over a tenth of the gesture width. Positive dx is
// right and positive dy is up, a jump.
void AutoplayBot::Swipe(float dx, float dy) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector2 from(0.5f * w, 0.5f * h);
    ScriptedTouches::Swipe(from, from + Vector2(dx, dy) * (0.1f * Screen::gestureWidth()), 1);
}

// ---- the menus

bool AutoplayBot::Tap(const Button& button) {
    const GameObject* object = button.gameObject();
    if (!object->activeInHierarchy() || !button.IsInteractable()) return false;
    // A finger still on the screen (a swipe being played) would turn the tap into a drag.
    if (ScriptedTouches::pendingFrames() > 0 || EventSystem::isPointerDown()) return false;
    const RectTransform* rect = object->GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return false;
    const Vector2 centre = canvas->CanvasToScreen(RectTransform::FrameOf(*object).World().center());
    // Only what the hit test finds there takes the tap: a popup over the button keeps it.
    const Graphic* hit = EventSystem::Raycast(centre);
    // The graphic hit may be a child of the button, such as its label, so the nearest Selectable
    // above it is compared.
    if (!hit || hit->gameObject()->GetComponentInParent<Selectable>() != &button) return false;
    EventSystem::Click(centre);
    return true;
}

bool AutoplayBot::CloseCrossPromo() {
    const ShowCrossPromInt* host = ShowCrossPromInt::Instance();
    const GameObject* page = host ? host->FullSizeAd.get() : nullptr;
    const Button* close = host ? host->CloseButton.get() : nullptr;
    return page && close && page->activeInHierarchy() && Tap(*close);
}

// One step through the title screen, in order of what lies on top: the promotion page, the licence
// panel, then the start button.
AutoplayBot::Press AutoplayBot::TickTitle() {
    if (CloseCrossPromo()) return Press::CloseCrossPromo;
    // Only a panel that is up is found; the start button lies beneath it until then.
    if (const LicenceDisplayer* licence = FindObjectOfType<LicenceDisplayer>()) {
        const Button* accept = licence->acceptButton.get();
        return accept && Tap(*accept) ? Press::AcceptLicence : Press::None;
    }
    const StartButton* start = FindObjectOfType<StartButton>();
    const Button* button = start ? start->GetComponent<Button>() : nullptr;
    return button && Tap(*button) ? Press::Start : Press::None;
}

// One step through the loadout and game over screens. With playOn false the bot stays at the
// loadout, and leaves the game over screen for it.
AutoplayBot::Press AutoplayBot::TickMenus(const GameManager& manager, bool playOn) {
    if (CloseCrossPromo()) return Press::CloseCrossPromo;
    AState* top = manager.topState();
    if (auto* loadout = dynamic_cast<LoadoutState*>(top)) {
        const Button* go = loadout->runButton.get();
        if (!playOn || !go || !go->IsInteractable()) return Press::None;
        // Shopping must be finished before the run button is tapped; starting a run sets the stage
        // back to Open, so the next visit shops again.
        if (m_Shops && m_Shopping != Shopping::Done) return Shop(*loadout);
        if (!Tap(*go)) return Press::None;
        m_Shopping = Shopping::Open;
        return Press::Go;
    }
    auto* over = dynamic_cast<GameOverState*>(top);
    if (!over) return Press::None;
    // A bot that shops returns through the loadout after each run, since its shopping starts from
    // there.
    const bool runAgain = playOn && !m_Shops;
    const Button* target = (runAgain ? over->runAgainButton : over->loadoutButton).get();
    if (!target) return Press::None;
    if (Tap(*target)) return runAgain ? Press::RunAgain : Press::Loadout;
    // The missions popup may lie over the button and make the tap fail; closing it lets a later
    // call get through.
    return CloseMissions(*over) ? Press::CloseMissions : Press::None;
}

bool AutoplayBot::CloseMissions(const GameOverState& over) {
    const MissionUI* missions = over.missionPopup.get();
    const Button* close = missions ? missions->closeButton.get() : nullptr;
    return close && missions->gameObject()->activeInHierarchy() && Tap(*close);
}

// Handles a consent form or a test ad. The result is true while either is up, even if nothing
// could be tapped; press tells whether a button was.
bool AutoplayBot::TickServices(bool acceptConsent, Press& press) {
    press = Press::None;
    if (const ConsentForm* form = ConsentForm::Showing()) {
        const Button* answer = (acceptConsent ? form->consentButton : form->declineButton).get();
        if (answer && Tap(*answer)) press = Press::AnswerConsent;
        return true;
    }
    const TestAdOverlay* ad = TestAdOverlay::Showing();
    if (!ad) return false;
    const Button* close = ad->closeButton.get();
    // A rewarded ad is left open until its reward is earned; other ads are closed as soon as the
    // button takes a tap.
    if ((!ad->rewarded || ad->rewardEarned()) && close && Tap(*close)) press = Press::CloseAd;
    return true;
}

// Taps the ads button only while its label shows one of these two texts; under another label it is
// left alone.
bool AutoplayBot::TapContinue(const GameOverState& over) {
    const Button* offer = over.adsButton.get();
    const Text* label = offer ? offer->label() : nullptr;
    return label && (label->text == GameOverState::k_OfferText || label->text == GameOverState::k_NoAdText) &&
           Tap(*offer);
}

AutoplayBot::Press AutoplayBot::TickMissionAd(const GameManager& manager) {
    const auto* over = dynamic_cast<const GameOverState*>(manager.topState());
    const MissionUI* missions = over ? over->missionPopup.get() : nullptr;
    if (!missions || !missions->gameObject()->activeInHierarchy()) return Press::None;
    const Transform* place = missions->missionPlace ? missions->missionPlace->transform() : nullptr;
    for (int i = 0; place && i < place->childCount(); ++i) {
        AdsForMission* row = place->GetChild(i)->gameObject()->GetComponent<AdsForMission>();
        const Button* add = row ? row->addButton.get() : nullptr;
        // The row tapped last is skipped, so one that stays in place after its ad is not tapped
        // over and over.
        if (!add || row == m_TriedMissionRow.get() || !Tap(*add)) continue;
        m_TriedMissionRow = row;
        return Press::AddMission;
    }
    return Press::None;
}

// ---- shopping

namespace {

// The arrow of a chooser row ("Next" child of the row).
const Button* NextArrow(const Component* row) {
    if (!row) return nullptr;
    const Transform* t = row->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->name() == "Next") return t->GetChild(i)->gameObject()->GetComponent<Button>();
    return nullptr;
}

// The chooser row is a child of the card, so the arrow is looked for one level further down; the
// first row that has one is used.
const Button* PowerupArrow(const LoadoutState& loadout) {
    const RectTransform* card = loadout.powerupSelect.get();
    if (!card) return nullptr;
    const Transform* t = card->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (const Button* next = NextArrow(t->GetChild(i))) return next;
    return nullptr;
}

// Cost decides first and premiumCost only breaks ties, so an item at 0 and 5 premium comes before
// one at 100 and no premium.
bool Cheaper(const ShopItemListItem& a, const ShopItemListItem& b) {
    return a.cost != b.cost ? a.cost < b.cost : a.premiumCost < b.premiumCost;
}

}  // namespace

// Runs the stages Open, Characters, Powerups, Close, Pick and Done, one press at a time. While the
// shop exists ShopInside has control; before and after that, the loadout screen does.
AutoplayBot::Press AutoplayBot::Shop(LoadoutState& loadout) {
    if (ShopUI* shop = ShopUI::Instance()) return ShopInside(*shop);
    switch (m_Shopping) {
        case Shopping::Open: {
            const Button* open = loadout.shopButton.get();
            // A game without a shop has nothing to buy.
            if (!open || !open->gameObject()->activeInHierarchy()) {
                m_Shopping = Shopping::Done;
                return Press::None;
            }
            if (!Tap(*open)) return Press::None;
            // Forgets the purchases of the last visit, so that PickChoices looks only for what is
            // bought this time.
            m_BoughtCharacter.clear();
            m_BoughtPowerup.clear();
            m_Shopping = Shopping::Characters;
            return Press::OpenShop;
        }
        case Shopping::Pick:
            return PickChoices(loadout);
        default:
            // The shop's scene is on its way in.
            return Press::None;
    }
}

// Buys at most one character and one power-up. A stage ends on a purchase or when its list has
// nothing to buy; tab taps and scrolling leave the stage as it is, to go on with the next call.
AutoplayBot::Press AutoplayBot::ShopInside(ShopUI& shop) {
    bool done = false;
    Press press = Press::None;
    switch (m_Shopping) {
        case Shopping::Characters:
            if (ShopCharacterList* list = shop.characterList.get())
                press = BuyCheapest(*list, shop.characterTab.get(), shop.openList() == list, done);
            else
                done = true;
            if (press == Press::ShopBuy) m_BoughtCharacter = m_Bought;
            if (done || press == Press::ShopBuy) m_Shopping = Shopping::Powerups;
            return press;
        case Shopping::Powerups:
            if (ShopItemList* list = shop.itemList.get())
                press = BuyCheapest(*list, shop.itemTab.get(), shop.openList() == list, done);
            else
                done = true;
            if (press == Press::ShopBuy) m_BoughtPowerup = m_Bought;
            if (done || press == Press::ShopBuy) m_Shopping = Shopping::Close;
            return press;
        case Shopping::Close: {
            const Button* close = shop.closeButton.get();
            if (!close || !Tap(*close)) return Press::None;
            m_Shopping = Shopping::Pick;
            // Gives PickChoices a fresh allowance of taps for this visit.
            m_PickTaps = 0;
            return Press::CloseShop;
        }
        default:
            return Press::None;
    }
}

// Works towards one purchase over several calls: opens the tab, scrolls to the cheapest row whose
// buy button is enabled, then taps it. Sets done only when no row can be bought, and leaves the
// key of the tapped item in m_Bought.
AutoplayBot::Press AutoplayBot::BuyCheapest(ShopList& list, const Button* tab, bool open, bool& done) {
    if (!open) return tab && Tap(*tab) ? Press::ShopTab : Press::None;
    const ShopItemListItem* best = nullptr;
    for (const auto& ref : list.rows()) {
        const ShopItemListItem* row = ref.get();
        const Button* buy = row ? row->buyButton.get() : nullptr;
        if (!buy || !buy->IsInteractable()) continue;
        if (!best || Cheaper(*row, *best)) best = row;
    }
    if (!best) {
        done = true;
        return Press::None;
    }
    if (Tap(*best->buyButton)) {
        m_Bought.assign(best->itemKey);
        return Press::ShopBuy;
    }
    return ScrollTowards(list, *best) ? Press::ShopScroll : Press::None;
}

// Drags the list by one stroke towards a row outside the view. Returns false when the row is
// already wholly inside, where scrolling would not help. The whole gesture is sent within this
// call, so the pointer is up again on return.
bool AutoplayBot::ScrollTowards(const ShopList& list, const ShopItemListItem& row) {
    if (ScriptedTouches::pendingFrames() > 0 || EventSystem::isPointerDown()) return false;
    const RectTransform* view = list.GetComponent<RectTransform>();
    const RectTransform* rowRect = row.GetComponent<RectTransform>();
    const Canvas* canvas = view ? view->canvas() : nullptr;
    if (!canvas || !rowRect) return false;
    const Rect viewBox = RectTransform::FrameOf(*view->gameObject()).World();
    const Rect rowBox = RectTransform::FrameOf(*row.gameObject()).World();
    // Up the screen moves the list up and brings the lower rows in.
    float dy = 0;
    if (rowBox.yMin() < viewBox.yMin())
        dy = 1;
    else if (rowBox.yMax() > viewBox.yMax())
        dy = -1;
    if (dy == 0) return false;
    // A finger on the list goes down, moves a quarter of the view in a few steps and lifts; the
    // interface takes it as a drag, not a press, once it has moved past the drag threshold.
    const Vector2 centre = canvas->CanvasToScreen(viewBox.center());
    // Two canvas points are converted so that the distance comes out in screen pixels, whatever
    // the canvas scale.
    const Vector2 corner = canvas->CanvasToScreen(viewBox.center() + Vector2(0, viewBox.height * 0.25f));
    const float reach = std::abs(corner.y - centre.y);
    // The stroke runs from a quarter of the view on one side of the centre to a quarter on the
    // other: 200 pixels in a view 400 high.
    const Vector2 from = centre - Vector2(0, dy * reach), to = centre + Vector2(0, dy * reach);
    constexpr int k_Steps = 6;
    EventSystem::PointerDown(from);
    for (int step = 1; step <= k_Steps; ++step)
        EventSystem::PointerMove(from + (to - from) * (static_cast<float>(step) / k_Steps));
    EventSystem::PointerUp(to);
    return true;
}

// Steps the choosers with their arrows until the items just bought are selected, the character
// first. What was not bought keeps its present choice.
AutoplayBot::Press AutoplayBot::PickChoices(LoadoutState& loadout) {
    // Each chooser is stepped at most this often: the choice may be one it cannot reach.
    constexpr int k_MaxTaps = 24;
    const PlayerData* data = PlayerData::instance();
    // The count runs over both choosers together: 20 taps spent on the character leave 4 for the
    // power-up.
    if (!data || m_PickTaps >= k_MaxTaps) {
        m_Shopping = Shopping::Done;
        return Press::None;
    }
    const size_t used = static_cast<size_t>(data->usedCharacter);
    const bool characterDue =
        !m_BoughtCharacter.empty() && used < data->characters.size() && data->characters[used] != m_BoughtCharacter;
    if (characterDue) {
        const Button* next = NextArrow(loadout.charSelect.get());
        if (!next || !Tap(*next)) return Press::None;
        ++m_PickTaps;
        return Press::PickCharacter;
    }
    const Consumable* chosen = ConsumableDatabase::GetConsumbale(loadout.powerupToUse());
    // No power-up selected also counts as due, since the bought one still has to be reached.
    const bool powerupDue = !m_BoughtPowerup.empty() && (!chosen || chosen->GetConsumableName() != m_BoughtPowerup);
    if (powerupDue) {
        const Button* next = PowerupArrow(loadout);
        if (!next || !Tap(*next)) return Press::None;
        ++m_PickTaps;
        return Press::PickPowerup;
    }
    m_Shopping = Shopping::Done;
    return Press::None;
}

}  // namespace trilane
