#pragma once
// The loadout's "MORE GAMES" button and its carousel built as the game builds them, on a canvas of
// their own, with a list of three made-up apps set in code; worked through the event system as a
// finger would. Each test opens the carousel itself, after it may have changed the card size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/CrossPromotionDataBase.h"
#include "game/services/MoreGamesButton.h"
#include "game/services/ScrolRectSnapLoop.h"
#include "platform/UiTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "scenes/CrossPromoScreens.h"

namespace trilane::test {

inline std::shared_ptr<Sprite> PlainSprite(const char* name, int size) {
    return Sprite::Create(name, Texture::Create(name, size, size, Color(1, 1, 1, 1)));
}

// The centre of component's rectangle in screen pixels, where a finger would press it.
inline Vector2 CentreOnScreen(const Component* component) {
    const RectTransform* rect = UI::RectOf(component);
    const Rect r = rect->worldRect();
    return rect->canvas()->CanvasToScreen(Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
}

// This app and three others; the second has lost its picture.
inline CrossPromotionDataBase ThreeApps() {
    CrossPromotionDataBase data;
    data.currentAppPackageName = "org.example.trilane";
    data.Selected = PlainSprite("Selected", 40);
    data.Unselected = PlainSprite("Unselected", 28);
    data.AppList = {{"Trilane", "org.example.trilane", nullptr, false},
                    {"Pebble Drift", "org.example.pebbledrift", PlainSprite("Pebble", 64), false},
                    {"Lantern Keep", "org.example.lanternkeep", nullptr, true},
                    {"Comet Garden", "org.example.cometgarden", PlainSprite("Comet", 64), false}};
    data.loaded = true;
    return data;
}

class CrossPromoTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Build(ThreeApps());
    }

    // The button and its popup as a fresh launch builds them, with this list.
    void Build(CrossPromotionDataBase list) {
        {
            LifecycleBatch batch;
            Canvas* canvas = UI::CreateCanvas("Menu");
            GameObject* owner = GameObject::Create("Owner");
            buttons = BuildMoreGames(*owner, canvas->transform(), {0, 0.62f}, {40, 0}, {230, 100});
        }
        *buttons->CrossPromoData = std::move(list);
        loop = buttons->carousel->GetComponent<ScrolRectSnapLoop>();
        Frames(1);
    }

    // Opens the carousel by its button, after giving its cards this width.
    void Open(float cardWidth = 0) {
        if (cardWidth > 0) loop->Panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, cardWidth);
        Tap(buttons->button.get());
        ASSERT_TRUE(loop->gameObject()->activeInHierarchy());
    }

    static Vector2 At(const Component* component) { return CentreOnScreen(component); }
    void Tap(const Component* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << c->name();
        EventSystem::PointerDown(At(c));
        Frames(1);
        EventSystem::PointerUp(At(c));
        Frames(1);
    }
    Button* Named(const char* path) const {
        Transform* found = loop->transform()->Find(path);
        return found ? found->gameObject()->GetComponent<Button>() : nullptr;
    }
    // A finger drag across the strip by dx screen pixels, in steps, a frame after each.
    void Drag(float dx) {
        const Vector2 from = At(loop->Panel.get());
        EventSystem::PointerDown(from);
        Frames(1);
        for (int step = 1; step <= 6; ++step) {
            EventSystem::PointerMove(from + Vector2(dx * step / 6.0f, 0));
            Frames(1);
        }
        EventSystem::PointerUp(from + Vector2(dx, 0));
        Frames(1);
    }
    float panelX() const { return loop->Panel->anchoredPosition.x; }
    float cardX(int i) const { return loop->Page[static_cast<size_t>(i)]->anchoredPosition.x; }
    // Enough frames for the strip to come to rest on its card.
    void Settle() { Frames(60); }

    MoreGamesButton* buttons = nullptr;
    ScrolRectSnapLoop* loop = nullptr;
};

}  // namespace trilane::test
