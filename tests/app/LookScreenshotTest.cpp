// How the run looks to a player, at a phone's resolution: the runner's shadow on each theme's
// road, the ground closed under the sky, the invincible runner blended with the world, and the
// runner's moves. Every picture is saved under the test's output folder for people to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameScreenFixture.h"
#include "app/Pixels.h"
#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/LoadoutState.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace trilane::test {
namespace {

class LookScreenshotTest : public GameScreenTest {
protected:
    // Past the countdown and the safe start, running in the middle lane.
    CharacterInputController* Run(const std::string& theme) {
        TrackManager* track = StartRun(theme);
        if (!track) return nullptr;
        Frames(260);
        return track->isMoving() ? track->characterController.get() : nullptr;
    }
};

// The same look on every theme.
class ThemeLookTest : public LookScreenshotTest, public ::testing::WithParamInterface<const char*> {};

// The shadow darkens the road under the runner on every theme: with it hidden, the same frame
// drawn again is lighter there.
TEST_P(ThemeLookTest, TheRunnersShadowShowsOnTheRoad) {
    if (!OpenContext(540, 960)) GTEST_SKIP() << "no GL context here";
    const std::string theme = GetParam();
    CharacterInputController* runner = Run(theme);
    ASSERT_NE(runner, nullptr);
    const std::vector<uint8_t> with = Shoot(std::string("shadow-") + theme + ".png");
    GameObject* shadow = runner->blobShadow.get();
    ASSERT_NE(shadow, nullptr);
    shadow->SetActive(false);
    Draw();
    const std::vector<uint8_t> without = Shoot(std::string("shadow-") + theme + "-hidden.png");
    shadow->SetActive(true);
    int darker = 0;
    for (int y = Screen::height() / 2; y < Screen::height(); ++y)
        for (int x = 0; x < Screen::width(); ++x)
            darker +=
                Brightness(At(without, Screen::width(), x, y)) - Brightness(At(with, Screen::width(), x, y)) > 0.06f;
    // A disc about as wide as the runner, seen from behind and above: a few thousand pixels.
    EXPECT_GT(darker, Screen::width() * Screen::height() / 400) << "no shadow on the road";
}

// With the sky painted a colour nothing else has, not one pixel of it shows below the horizon
// while the track winds past: the road, the kerbs, the pavements and the verges meet.
TEST_P(ThemeLookTest, NoSkyShowsThroughTheGround) {
    if (!OpenContext(540, 960)) GTEST_SKIP() << "no GL context here";
    const std::string theme = GetParam();
    ASSERT_NE(Run(theme), nullptr);
    // The theme's sky mesh off, the sky behind it (and the clear) pure magenta.
    for (MeshRenderer* r : MeshRenderer::active().items())
        if (r && r->sharedMaterial() && r->sharedMaterial()->shader == "Sky") r->SetEnabled(false);
    RenderSettings::skyHorizonColor = RenderSettings::skyTopColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
    // Without fog the sky's foot keeps its own colour, and the far ground stays in view.
    RenderSettings::fog = false;
    int cracks = 0;
    for (int shot = 0; shot < 12; ++shot) {
        Frames(25);
        const std::vector<uint8_t> px = Shoot(std::string("ground-") + theme + "-" + std::to_string(shot) + ".png");
        for (int y = Screen::height() * 11 / 20; y < Screen::height(); ++y)
            for (int x = 0; x < Screen::width(); ++x) {
                const Rgb c = At(px, Screen::width(), x, y);
                cracks += c.r > 0.95f && c.b > 0.95f && c.g < 0.05f;
            }
    }
    EXPECT_EQ(cracks, 0) << "sky pixels below the horizon";
}

// While invincible the runner is see-through as a whole, blended with the road behind it, not a
// pattern of holes: neighbouring pixels of the runner stay alike.
TEST_F(LookScreenshotTest, TheInvincibleRunnerIsBlendedNotDotted) {
    if (!OpenContext(1080, 1920)) GTEST_SKIP() << "no GL context here";
    CharacterInputController* runner = Run("Day");
    ASSERT_NE(runner, nullptr);
    runner->characterCollider->SetInvincible(3.0f);
    Frames(1);
    const std::vector<uint8_t> blinking = Shoot("invincible-day.png");
    Shader::SetGlobalFloat("_BlinkingValue", 0.0f);
    Draw();
    const std::vector<uint8_t> steady = Shoot("invincible-day-steady.png");
    int changed = 0, jagged = 0;
    for (int y = Screen::height() / 2; y < Screen::height() - 1; ++y)
        for (int x = 1; x < Screen::width() - 1; ++x) {
            if (Distance(At(blinking, Screen::width(), x, y), At(steady, Screen::width(), x, y)) < 0.15f) continue;
            ++changed;
            const Rgb c = At(blinking, Screen::width(), x, y);
            jagged += Distance(c, At(blinking, Screen::width(), x - 1, y)) > 0.3f &&
                      Distance(c, At(blinking, Screen::width(), x + 1, y)) > 0.3f;
        }
    EXPECT_GT(changed, 1200) << "the runner does not change while invincible";
    EXPECT_LT(jagged, changed / 20) << jagged << " of " << changed << " changed pixels stand out from both neighbours";
}

// The runner's rows and columns on screen: where this frame differs from the same frame drawn
// without the runner's model.
struct Extent {
    int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
    int height() const { return bottom - top; }
};

// Each move shows in the runner's shape: a jump lifts it clear of where it runs, a slide drops it
// to about half its running height. The pictures (the runner from behind) stay for people.
TEST_F(LookScreenshotTest, RunJumpAndSlideEachShowInTheRunnersShape) {
    if (!OpenContext(1080, 1920)) GTEST_SKIP() << "no GL context here";
    CharacterInputController* runner = Run("Day");
    ASSERT_NE(runner, nullptr);
    // Its renderers off, not the model: switching the model off would restart its animator.
    std::vector<MeshRenderer*> parts;
    runner->character->gameObject()->GetComponentsInChildren(parts);
    ASSERT_FALSE(parts.empty());
    const auto extent = [&](const char* picture) {
        const std::vector<uint8_t> with = Shoot(picture);
        for (MeshRenderer* part : parts) part->SetEnabled(false);
        Draw();
        const std::vector<uint8_t> without = GlScreenshot::Read(Screen::width(), Screen::height());
        for (MeshRenderer* part : parts) part->SetEnabled(true);
        Extent e;
        for (int y = 0; y < Screen::height(); y += 2)
            for (int x = 0; x < Screen::width(); x += 2)
                if (Distance(At(with, Screen::width(), x, y), At(without, Screen::width(), x, y)) > 0.1f) {
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                }
        return e;
    };
    const Extent running = extent("runner-run.png");
    ASSERT_GT(running.height(), Screen::height() / 20) << "no runner on screen";
    // Mid-air and mid-slide: each move lasts a few metres, a fraction of a second at this speed.
    runner->Jump();
    Frames(5);
    const Extent jumping = extent("runner-jump.png");
    Frames(60);
    runner->Slide();
    Frames(5);
    const Extent sliding = extent("runner-slide.png");
    EXPECT_LT(jumping.bottom, running.bottom - running.height() / 4) << "the jump does not lift the runner";
    EXPECT_LT(sliding.height(), running.height() * 3 / 4) << "the slide does not bring the runner down";
    EXPECT_GT(sliding.right - sliding.left, (running.right - running.left) * 3 / 4) << "the slide shrinks it whole";
}

// The loadout opens before its packages are in: until they are, the screen is the sky over a green
// verge with the game's title, not empty panels.
TEST_F(LookScreenshotTest, WhileItsPackagesLoadTheLoadoutShowsTheTitleOverTheSky) {
    if (!OpenContext(1080, 1920)) GTEST_SKIP() << "no GL context here";
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
    Frames(1);
    auto* loadout = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
    ASSERT_NE(loadout, nullptr);
    ASSERT_TRUE(loadout->LoadingPanel->activeSelf());
    const std::vector<uint8_t> px = Shoot("loading-frame.png");
    int sky = 0, skySamples = 0, ground = 0, groundSamples = 0, title = 0;
    const int w = Screen::width(), h = Screen::height();
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            const Rgb c = At(px, Screen::width(), x, y);
            if (y < h / 5) {
                ++skySamples;
                sky += Distance(c, {0.55f, 0.74f, 0.97f}) < 0.1f;
            } else if (y > h * 7 / 10 && y < h * 17 / 20) {  // above the run button and the banner
                ++groundSamples;
                ground += c.g > c.r + 0.15f && c.g > c.b + 0.15f;
            } else if (y > h / 4 && y < h * 2 / 5) {
                title += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
            }
        }
    EXPECT_GT(sky, skySamples * 8 / 10) << "no sky along the top";
    EXPECT_GT(ground, groundSamples * 8 / 10) << "no verge along the bottom";
    EXPECT_GT(title, 2000) << "no title";
}

// The title's words lie over the sky and the light fronts of the town: each carries a dark rim of
// its own, so that it reads whatever lies behind it. What drawing a text adds to the picture
// (with it, against the same frame without) is its white letters and, around them, that rim.
TEST_F(LookScreenshotTest, TheTitleAndItsTaglineEachCarryADarkRim) {
    if (!OpenContext(1080, 1920)) GTEST_SKIP() << "no GL context here";
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("title"));
    Frames(30);
    // A first start shows the licence over the heading.
    if (GameObject* licence = GameObject::Find("LicencePanel")) licence->SetActive(false);
    Frames(1);
    for (const char* name : {"Title", "Tagline"}) {
        SCOPED_TRACE(name);
        GameObject* words = GameObject::Find(name);
        ASSERT_NE(words, nullptr);
        Draw();
        const std::vector<uint8_t> with = Shoot(std::string("title-") + name + ".png");
        words->SetActive(false);
        Draw();
        const std::vector<uint8_t> without = GlScreenshot::Read(Screen::width(), Screen::height());
        words->SetActive(true);
        int ink = 0, letters = 0, rim = 0;
        for (int y = 0; y < Screen::height(); ++y)
            for (int x = 0; x < Screen::width(); ++x) {
                const Rgb c = At(with, Screen::width(), x, y);
                if (Distance(c, At(without, Screen::width(), x, y)) < 0.15f) continue;
                ++ink;
                letters += Brightness(c) > 2.7f;
                rim += Brightness(c) < 0.9f;
            }
        ASSERT_GT(letters, 1000) << "no words drawn";
        EXPECT_GT(rim, ink / 4) << "the letters have no dark rim: " << rim << " dark of " << ink;
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeLookTest, ::testing::Values("Day", "Night"));

}  // namespace
}  // namespace trilane::test
