// The screens a player meets, drawn by the GL renderer in a landscape desktop window, on a 9:16
// phone and on a 9:19.5 phone: the loadout (and its missions popup), a run (and its pause menu)
// and the game-over screen after the last life (and the full high-score list over it). From the
// laid-out rectangles: nothing a player sees on a screen overlaps anything else on it or leaves
// the screen, and on the tall phone nothing reaches into the strip its notch takes. The pictures
// stay for people to look at and must not be blank; beside a landscape frame the world shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameScreenFixture.h"
#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "platform/input/WindowEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace trilane::test {
namespace {

struct WindowShape {
    int width, height;
    bool notch;  // a phone this tall puts a notch or a camera hole at the top of its display
};

// The status bar and the notch of a 1080-pixel-wide 9:19.5 phone take about this much of its top.
constexpr float k_NotchPixels = 120.0f;

// One thing a player sees: its place on the screen and in its canvas, and the layer it lies in
// (a canvas, or the shade of a popup within one), since a popup rightly lies over its screen.
struct Part {
    std::string name;
    Rect pixels;
    Rect canvasRect;
    int layer = 0;
};

bool Shows(const GameObject& object) {
    if (const Image* i = object.GetComponent<Image>(); i && i->enabled() && i->color.a > 0) return true;
    if (const Text* t = object.GetComponent<Text>(); t && t->enabled() && t->color.a > 0 && !t->text.empty())
        return true;
    const Selectable* s = object.GetComponent<Selectable>();
    return s && s->enabled();
}

// Walks the shown objects under object: one that shows a picture, a text or a control is a part
// (what it holds belongs to it); containers are walked through; a shade over the screen is no
// part, and what lies on it makes a layer of its own.
void CollectParts(const GameObject& object, const Canvas& canvas, int layer, int& layers, std::vector<Part>& out) {
    for (size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = *object.child(i);
        if (!child.activeSelf()) continue;
        if (const CanvasGroup* g = child.GetComponent<CanvasGroup>(); g && g->enabled() && g->alpha <= 0) continue;
        const RectTransform::Frame frame = RectTransform::FrameOf(child);
        if (frame.coversScreen) {
            CollectParts(child, canvas, ++layers, layers, out);
            continue;
        }
        const Rect r = frame.World();
        if (r.width * r.height <= 0) continue;
        if (!Shows(child)) {
            CollectParts(child, canvas, layer, layers, out);
            continue;
        }
        const Vector2 lo = canvas.CanvasToScreen(r.min()), hi = canvas.CanvasToScreen(r.max());
        out.push_back({canvas.name() + "/" + child.name(), Rect(lo, hi - lo), r, layer});
    }
}

std::vector<Part> PartsOnScreen() {
    std::vector<Part> parts;
    int layers = 0;
    for (const Canvas* canvas : Canvas::SortedRootCanvases())
        CollectParts(*canvas->gameObject(), *canvas, ++layers, layers, parts);
    return parts;
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float k_Slack = 0.5f;  // pixels of rounding
    return inner.xMin() >= outer.xMin() - k_Slack && inner.yMin() >= outer.yMin() - k_Slack &&
           inner.xMax() <= outer.xMax() + k_Slack && inner.yMax() <= outer.yMax() + k_Slack;
}

// RGBA of one pixel of a picture whose rows run from the top.
const uint8_t* Pixel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
}

// Brightness of the pixels in columns [x0, x1): mean and spread.
struct Brightness {
    double mean = 0, spread = 0;
};
Brightness BrightnessOf(const std::vector<uint8_t>& rgba, int width, int height, int x0, int x1) {
    double sum = 0, squares = 0;
    size_t n = 0;
    for (int y = 0; y < height; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const uint8_t* p = Pixel(rgba, width, x, y);
            const double v = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += v;
            squares += v * v;
            ++n;
        }
    const double mean = sum / static_cast<double>(n);
    return {mean, std::sqrt(std::max(0.0, squares / static_cast<double>(n) - mean * mean))};
}

class WindowShapeTest : public GameScreenTest, public ::testing::WithParamInterface<WindowShape> {
protected:
    static std::string Size() { return std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()); }
    static std::string Where() { return " at " + Size(); }

    // Draws the screen as it stands, keeps its picture and checks it and its parts. Where the
    // world is to be seen (no shade over it), it must also show beside a landscape frame.
    void ExpectLaidOut(const std::string& screen, bool worldShows = false) {
        Draw();
        const std::string name = screen + "-" + Size();
        const std::vector<uint8_t> picture = Shoot(name + ".png");
        const int w = Screen::width(), h = Screen::height();
        EXPECT_GT(BrightnessOf(picture, w, h, 0, w).spread, 12.0) << name << " is blank or nearly so";

        const std::vector<Part> parts = PartsOnScreen();
        EXPECT_GE(parts.size(), 3u) << name;
        const Rect window(0, 0, static_cast<float>(w), static_cast<float>(h));
        for (size_t i = 0; i < parts.size(); ++i) {
            const Part& a = parts[i];
            EXPECT_TRUE(Inside(a.pixels, window)) << a.name << " falls off the screen" << Where();
            if (GetParam().notch) {
                EXPECT_LE(a.pixels.yMax(), static_cast<float>(h) - k_NotchPixels)
                    << a.name << " lies under the notch" << Where();
            }
            for (size_t j = i + 1; j < parts.size(); ++j) {
                if (parts[j].layer != a.layer) continue;
                const Rect overlap = Rect::Intersect(a.canvasRect, parts[j].canvasRect);
                EXPECT_EQ(overlap.width * overlap.height, 0.0f) << a.name << " overlaps " << parts[j].name << Where();
            }
        }
        // Beside a landscape frame the world goes on, not bars of one colour.
        if (const float side = Canvas::SortedRootCanvases().front()->pixelRect().x; worldShows && side >= 8) {
            const Brightness left = BrightnessOf(picture, w, h, 0, static_cast<int>(side));
            EXPECT_GT(left.mean, 10.0) << name << ": black bars beside the frame";
            EXPECT_GT(left.spread, 4.0) << name << ": one flat colour beside the frame";
        }
    }

    // Clicks the mouse at the middle of the pixels drawn in the button's own colour, as a player
    // aims at what they see. False when no pixel has that colour.
    bool TapWhereDrawn(const Button& button, const std::vector<uint8_t>& picture) {
        const auto* image = dynamic_cast<const Image*>(button.targetGraphic.get());
        if (!image) return false;
        const Color c = image->color * button.CurrentTint();
        const int want[3] = {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                             static_cast<int>(std::lround(c.b * 255))};
        const int w = Screen::width(), h = Screen::height();
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = Pixel(picture, w, x, y);
                if (std::abs(p[0] - want[0]) > 3 || std::abs(p[1] - want[1]) > 3 || std::abs(p[2] - want[2]) > 3)
                    continue;
                sx += x;
                sy += y;
                ++n;
            }
        if (n == 0) return false;
        WindowEvents events(context.window());
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(sx / n);
        e.button.y = static_cast<int>(sy / n);  // the picture's rows run from the top, as window points do
        e.type = SDL_MOUSEBUTTONDOWN;
        events.Handle(e);
        e.type = SDL_MOUSEBUTTONUP;
        events.Handle(e);
        return true;
    }

    void Die(CharacterInputController& runner) {
        runner.SetCurrentLife(1);
        runner.characterCollider->SetInvincibleExplicit(false);
        GameObject* wall = GameObject::Create("Wall");
        wall->SetLayer(CharacterCollider::k_ObstacleLayerIndex);
        runner.characterCollider->OnTriggerEnter(*wall->AddComponent<BoxCollider>());
    }
};

TEST_P(WindowShapeTest, EveryScreenFitsTheWindowAndGoIsPressedWhereItIsDrawn) {
    if (!OpenContext(GetParam().width, GetParam().height, false)) GTEST_SKIP() << "no GL context here";
    ASSERT_EQ(Screen::width(), GetParam().width);
    ASSERT_TRUE(LoadGame());
    GameManager& manager = *GameManager::instance();
    auto* loadout = dynamic_cast<LoadoutState*>(manager.topState());
    ASSERT_NE(loadout, nullptr);
    Frames(10);
    ExpectLaidOut("loadout", true);
    loadout->OpenMissions();
    Frames(2);
    ExpectLaidOut("loadout-missions");
    loadout->missionPopup->SetActive(false);
    Frames(1);

    // The player taps GO where they see it.
    Draw();
    ASSERT_TRUE(TapWhereDrawn(*loadout->runButton, Shoot("loadout-tap-" + Size() + ".png")))
        << "no GO button in the picture" << Where();
    ASSERT_EQ(manager.topState()->GetName(), "Game") << "the tap on GO missed it" << Where();
    auto* run = dynamic_cast<GameState*>(manager.topState());
    TrackManager& track = *run->trackManager;
    for (int i = 0; i < 200 && !track.isMoving(); ++i) Frames(1);
    ASSERT_TRUE(track.isMoving());
    Frames(20);
    ExpectLaidOut("run", true);
    run->Pause();
    Frames(2);
    ExpectLaidOut("run-paused");
    run->Resume();
    for (int i = 0; i < 200 && !track.isMoving(); ++i) Frames(1);

    Die(*track.characterController);
    for (int i = 0; i < 150 && manager.topState()->GetName() != "GameOver"; ++i) Frames(1);
    ASSERT_EQ(manager.topState()->GetName(), "GameOver");
    auto* over = dynamic_cast<GameOverState*>(manager.topState());
    Frames(5);
    ASSERT_TRUE(over->addButton->activeInHierarchy()) << "the continue offer belongs on this screen";
    ExpectLaidOut("gameover");
    over->OpenLeaderboard();
    Frames(2);
    ExpectLaidOut("gameover-highscores");
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapeTest,
                         ::testing::Values(WindowShape{1920, 1080, false}, WindowShape{1080, 1920, false},
                                           WindowShape{1080, 2340, true}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace trilane::test
