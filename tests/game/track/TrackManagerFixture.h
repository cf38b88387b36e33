/*
 * Building a RunWorldContent makes all its templates and wires them to each other by plain
 * pointer: obstacles and collectables first, then the segments that list them, then the zones and
 * theme that list the segments, and the character last. BuildTestRunWorld separately loads a scene
 * with the run's objects and hands back its TrackManager. A run joins the two when a caller gives
 * the manager this theme and character. The content must outlive such a run, since the templates
 * die with it.
 */
#pragma once
// Run-world content built in code, for the track, obstacle and character tests and the run
// benchmark: segment templates along +z (straight, or arcs on request), the four obstacle kinds (box colliders on the
// obstacle layer), coin and premium templates, clouds, a theme of two zones and a character
// whose animator has the states and parameters the runner drives. No test framework here, so the
// benchmark can build the same world.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/character/Character.h"
#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/track/AllLaneObstacle.h"
#include "game/track/Coin.h"
#include "game/track/Missile.h"
#include "game/track/PatrollingObstacle.h"
#include "game/track/RestartRunning.h"
#include "game/track/RunWorldTypes.h"
#include "game/track/SimpleBarricade.h"
#include "game/track/ThemeData.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackSegment.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/RunWorld.h"

namespace trilane::test {

struct RunWorldContent {
    static constexpr float k_SegmentLength = 10.0f;

    // Growing the vector moves the unique_ptrs but not the objects, so pointers handed out by
    // Template stay valid. Declared first, it is destroyed last, after the members that point into
    // it.
    std::vector<std::unique_ptr<GameObject>> owned;  // every template
    // Filled by Segment in call order, so after construction 0 is Plain, 1 is Moving and 2 is
    // Barriers; tests index it and may append more.
    std::vector<TrackSegment*> segments;             // segment templates
    SimpleBarricade* barricade = nullptr;
    AllLaneObstacle* allLane = nullptr;
    PatrollingObstacle* patrolling = nullptr;
    Missile* missile = nullptr;
    GameObject* coin = nullptr;
    GameObject* premium = nullptr;
    Character* character = nullptr;
    std::shared_ptr<ThemeData> theme;

    GameObject* Template(const std::string& name) {
        owned.push_back(GameObject::CreateTemplate(name));
        return owned.back().get();
    }

    // Also works on live objects: tests use it to build walls.
    static void AddBox(GameObject* go, const Vector3& size, int layer) {
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        // Raised by half its height so that the box stands on the ground: a height of 1.0 spans y
        // from 0 to 1.
        box->center = Vector3(0, size.y * 0.5f, 0);
    }

    // A segment of length (k_SegmentLength by default) along +z with five points; with
    // turnDegrees, an arc that turns that far to the left (its points face along the arc).
    TrackSegment* Segment(const std::string& name, std::vector<Obstacle*> kinds, std::vector<float> positions,
                          float turnDegrees = 0, float length = k_SegmentLength) {
        GameObject* root = Template(name);
        auto* segment = root->AddComponent<TrackSegment>();
        GameObject* path = root->CreateTemplateChild("Path");
        // Arc length over angle gives the radius; a straight segment skips the division by zero. A
        // negative turn makes the radius negative too, which bends the arc to the right while z
        // still grows.
        const float turn = glm::radians(turnDegrees), radius = turn != 0 ? length / turn : 0;
        for (int i = 0; i <= 4; ++i) {
            const float share = static_cast<float>(i) / 4.0f, angle = turn * share;
            Transform* point = path->CreateTemplateChild("P" + std::to_string(i))->transform();
            // With length 10 and 30 degrees the radius is about 19.1, so the last point lies near
            // x = -2.56, z = 9.55. Straight points fall at z = 0, 2.5, 5, 7.5 and 10.
            point->SetLocalPosition(turn != 0 ? Vector3(-radius * (1 - std::cos(angle)), 0, radius * std::sin(angle))
                                              : Vector3(0, 0, length * share));
            point->SetLocalRotation(EulerToQuaternion({0, -turnDegrees * share, 0}));
        }
        segment->pathParent = path->transform();
        for (Obstacle* kind : kinds) segment->possibleObstacles.emplace_back(kind);
        // Shares of the segment's length, not units: 0.3 on a 10-unit segment puts an obstacle at
        // 3.0.
        segment->obstaclePositions = std::move(positions);
        segments.push_back(segment);
        return segment;
    }

    static std::shared_ptr<AnimatorController> CharacterAnimator() {
        using P = AnimatorControllerParameterType;
        auto c = std::make_shared<AnimatorController>();
        // No transition below reads these bools or JumpSpeed; they are declared for the runner to
        // set.
        for (const char* b : {"Dead", "Moving", "Jumping", "Sliding"}) c->AddParameter(b, P::Bool);
        c->AddParameter("JumpSpeed", P::Float);
        c->AddParameter("Hit", P::Trigger);
        c->AddState("Idle", "idle", 1.0f, true);
        c->AddState("Start", "start", 0.5f, false);
        c->AddState("runStart", "runStart", 0.3f, false);
        c->AddState("Running", "run", 0.6f, true);
        c->AddState("Hit", "hit", 0.5f, false);
        c->AddTransition("runStart", "Running").hasExitTime = true;
        // The trigger can interrupt whichever state is playing; the exit-time transition below
        // then leads back to Running.
        c->AddAnyStateTransition("Hit").AddCondition(AnimatorConditionMode::If, "Hit");
        c->AddTransition("Hit", "Running").hasExitTime = true;
        // The behaviour is attached by type name alone, which is why the constructor registers the
        // run-world types first.
        c->AddBehaviour("Hit", RestartRunning::k_TypeName);
        return c;
    }

    RunWorldContent() {
        RegisterRunWorldTypes();  // the animator's "RestartRunning"
        // Obstacles must exist before the Segment calls below, which copy these pointers as they
        // are at that moment.
        GameObject* b = Template("Barricade");
        AddBox(b, Vector3(0.8f, 1.0f, 0.4f), LayerMask::k_Obstacle);
        barricade = b->AddComponent<SimpleBarricade>();
        GameObject* a = Template("Barrier");
        // Three units wide, from x = -1.5 to 1.5, so it covers lanes at -1, 0 and 1, where the
        // 0.8-wide barricade fits within one.
        AddBox(a, Vector3(3.0f, 0.6f, 0.4f), LayerMask::k_Obstacle);
        allLane = a->AddComponent<AllLaneObstacle>();
        GameObject* p = Template("Patrol");
        AddBox(p, Vector3(0.8f, 1.0f, 0.4f), LayerMask::k_Obstacle);
        patrolling = p->AddComponent<PatrollingObstacle>();
        GameObject* m = Template("Missile");
        AddBox(m, Vector3(0.6f, 0.6f, 1.0f), LayerMask::k_Obstacle);
        missile = m->AddComponent<Missile>();

        coin = Template("Coin");
        coin->SetLayer(LayerMask::k_Collectable);
        coin->AddComponent<SphereCollider>()->radius = 0.3f;
        coin->GetComponent<SphereCollider>()->isTrigger = true;
        coin->AddComponent<Coin>();
        premium = Template("Premium");
        premium->SetLayer(LayerMask::k_Collectable);
        premium->AddComponent<SphereCollider>()->isTrigger = true;
        // Premium pieces carry the same Coin component; this flag is what tells them apart.
        premium->AddComponent<Coin>()->isPremium = true;

        theme = std::make_shared<ThemeData>();
        theme->themeName = "TestTheme";
        ThemeZone first;
        first.length = 60;
        // Template order, obstacle kinds and places all feed the seeded draws, so changing them
        // changes the layouts that the seed test records line by line.
        first.prefabList.emplace_back(Segment("Plain", {barricade, allLane}, {0.3f, 0.8f}));
        first.prefabList.emplace_back(Segment("Moving", {patrolling, missile}, {0.5f}));
        ThemeZone second;
        second.length = 40;
        // This template appears in no other zone, so meeting a Barriers segment shows that the run
        // has reached the second zone.
        second.prefabList.emplace_back(Segment("Barriers", {allLane}, {0.5f}));
        // Copies both zones, so their lists must be complete by now.
        theme->zones = {first, second};
        theme->collectiblePrefab = coin;
        theme->premiumCollectible = premium;
        for (const char* name : {"CloudA", "CloudB"}) theme->cloudPrefabs.emplace_back(Template(name));
        theme->cloudNumber = 6;

        GameObject* model = Template("Runner");
        character = model->AddComponent<Character>();
        // This name and the theme's appear word for word in the game_start event that a test
        // checks.
        character->characterName = "TestRunner";
        GameObject* hat = model->CreateTemplateChild("Hat");
        auto* accessory = hat->AddComponent<CharacterAccessories>();
        accessory->accessoryName = "Hat";
        character->accessories.emplace_back(accessory);
        auto* animator = model->AddComponent<Animator>();
        animator->controller = CharacterAnimator();
        character->animator = animator;
    }
};

// The run's scene objects in a fresh scene of their own.
inline TrackManager* BuildTestRunWorld() {
    SceneManager::Register("runworld-test", [](Scene& scene) { BuildRunWorld(scene); });
    SceneManager::LoadSceneImmediate("runworld-test");
    // Passing true includes inactive objects; the manager's object can be inactive while no run is
    // on. The scene owns the result.
    return FindObjectOfType<TrackManager>(true);
}

}  // namespace trilane::test
