#pragma once
// The least a run needs, for the fixtures that play one through the game's states: a runner
// with the animator flags the character drives, one long straight segment, a coin, and a theme
// of them. The templates live as long as this.
#include <memory>
#include <string>
#include <vector>

#include "game/character/Character.h"
#include "game/track/Coin.h"
#include "game/track/ThemeData.h"
#include "game/track/TrackSegment.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"

namespace trilane::test {

struct RunContent {
    static constexpr float k_SegmentLength = 20.0f;

    explicit RunContent(const std::string& themeName) {
        auto runner = GameObject::CreateTemplate("Runner");
        character = runner->AddComponent<Character>();
        character->characterName = "Runner";
        auto animation = std::make_shared<AnimatorController>();
        for (const char* flag : {"Dead", "Moving", "Jumping", "Sliding"})
            animation->AddParameter(flag, AnimatorControllerParameterType::Bool);
        animation->AddParameter("JumpSpeed", AnimatorControllerParameterType::Float);
        for (const char* state : {"Start", "runStart"}) animation->AddState(state, state, 1.0f, true);
        character->animator = runner->AddComponent<Animator>();
        character->animator->controller = animation;

        auto coin = GameObject::CreateTemplate("Coin");
        coin->AddComponent<Coin>();

        auto segment = GameObject::CreateTemplate("Segment");
        GameObject* path = segment->CreateTemplateChild("Path");
        path->CreateTemplateChild("Start");
        path->CreateTemplateChild("End")->transform()->SetLocalPosition(Vector3(0, 0, k_SegmentLength));
        auto* piece = segment->AddComponent<TrackSegment>();
        piece->pathParent = path->transform();

        theme = std::make_shared<ThemeData>();
        theme->themeName = themeName;
        theme->zones.push_back(ThemeZone{1000000, {piece}});
        theme->collectiblePrefab = coin.get();

        templates.push_back(std::move(runner));
        templates.push_back(std::move(coin));
        templates.push_back(std::move(segment));
    }

    Character* character = nullptr;
    std::shared_ptr<ThemeData> theme;
    std::vector<std::unique_ptr<GameObject>> templates;
};

}  // namespace trilane::test
