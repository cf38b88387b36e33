/*
 * Combines the settings of the enabled groups on an object and its ancestors, walking upward from
 * the object. One shared walk feeds three queries: alpha multiplies over the groups visited, while
 * each flag query stops at the first false.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace trilane {
namespace {

template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const GameObject* g = &object; g; g = g->parent()) {
        const CanvasGroup* group = g->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        // The group's own value is taken before ignoreParentGroups ends the walk.
        if (!fn(*group) || group->ignoreParentGroups) return;
    }
}

}  // namespace

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&a](const CanvasGroup& g) {
        a *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The assigned value is also the signal to go on, so a false ends the walk and stays the
    // result.
    ForEachGroup(object, [&allowed](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&blocks](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

}  // namespace trilane
