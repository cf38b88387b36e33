/*
 * Checks that a power-up's icon shows its picture and that its slider follows the share of time
 * left. A consumable with a settable clock stands in for a running power-up, so the expected
 * fractions are exact and need no waiting. One test calls the fraction function directly; the
 * other goes through an instantiated view, which takes up changes as frames are stepped.
 */
#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/flow/PowerupIcon.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"

namespace trilane::test {
namespace {

// A power-up whose clock the test sets directly.
class ClockedConsumable final : public Consumable {
    TRILANE_COMPONENT(ClockedConsumable)
public:
    // Writes the elapsed time, not the time left: 1.5 on a duration of 2 leaves a quarter.
    void SetTimeActive(float seconds) { m_SinceStart = seconds; }
    ConsumableType GetConsumableType() const override { return ConsumableType::COIN_MAG; }
    std::string GetConsumableName() const override { return "Clocked"; }
    int GetPrice() const override { return 0; }
    int GetPremiumCost() const override { return 0; }
};

class PowerupIconTest : public GameTest {
protected:
    // The icon template of the run screen: an icon image and a slider below one view.
    std::unique_ptr<GameObject> IconPrefab() {
        // The caller owns the template and has to keep it alive while instantiating from it.
        auto prefab = GameObject::CreateTemplate("PowerupIcon");
        auto* view = prefab->AddComponent<PowerupIcon>();
        view->icon = prefab->CreateTemplateChild("Icon")->AddComponent<Image>();
        view->slider = prefab->CreateTemplateChild("Timer")->AddComponent<Slider>();
        return prefab;
    }
    ClockedConsumable* PowerUp(float duration) {
        auto* c = GameObject::Create("PowerUp")->AddComponent<ClockedConsumable>();
        c->duration = duration;
        return c;
    }
};

TEST_F(PowerupIconTest, SliderFollowsTheRemainingShareOfTheDuration) {
    // The share is (duration - active) / duration: 4 and 1 give 0.75. A duration of zero gives 0,
    // so an empty slider and no division by zero.
    const struct {
        float duration, timeActive, expected;
    } cases[] = {{4, 0, 1}, {4, 1, 0.75f}, {4, 3, 0.25f}, {4, 4, 0}, {10, 2.5f, 0.75f}, {0, 0, 0}, {0, 1, 0}};
    for (const auto& c : cases) {
        ClockedConsumable* p = PowerUp(c.duration);
        p->SetTimeActive(c.timeActive);
        EXPECT_FLOAT_EQ(PowerupIcon::RemainingFraction(*p), c.expected) << c.duration << " " << c.timeActive;
    }
}

TEST_F(PowerupIconTest, ACreatedIconShowsItsPowerupsPictureAndEmptiesFrameByFrame) {
    auto prefab = IconPrefab();
    ClockedConsumable* p = PowerUp(2);
    p->icon = Sprite::Create("MagnetIcon", nullptr);
    // As the run state does: instantiate, then link.
    auto* view = Instantiate(*prefab->GetComponent<PowerupIcon>(), UI::CreateObject("Zone")->transform());
    // The link comes after instantiation, so a frame has to pass before the view shows the sprite
    // and a full slider.
    view->linkedConsumable = p;
    Frames(1);
    EXPECT_EQ(view->icon->sprite, p->icon);
    EXPECT_FLOAT_EQ(view->slider->value(), 1.0f);

    p->SetTimeActive(1.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(view->slider->value(), 0.25f);

    Destroy(p->gameObject());  // the power-up goes before its icon: the icon keeps its last value
    Frames(2);
    EXPECT_FLOAT_EQ(view->slider->value(), 0.25f);
}

}  // namespace
}  // namespace trilane::test
