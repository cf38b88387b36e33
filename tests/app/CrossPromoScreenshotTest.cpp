// The cross-promotion carousels with the fixture list of three made-up apps, as a player sees
// them: the embedded one at rest and mid-snap, the full-screen one before and after its close
// button appears. The pictures are kept under bin/screenshots. The program itself is pointed at
// the same fixture folder with --assets.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/GameScreenFixture.h"
#include "game/flow/LoadoutState.h"
#include "game/services/MoreGamesButton.h"
#include "game/services/ScrolRectSnapLoop.h"
#include "game/services/ShowCrossPromInt.h"
#include "platform/ChildProcess.h"
#include "scenes/CrossPromoAssets.h"
#include "scenes/CrossPromoFixture.h"
#include "scenes/TitleScene.h"

namespace trilane::test {
namespace {

constexpr int k_FramesPerSecond = 30;

class CrossPromoScreenshotTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        const std::string assets = CrossPromoAssets("crosspromo-shots");
        ASSERT_FALSE(assets.empty());
        Application::SetStreamingAssetsPath(assets);
        if (!OpenContext(540, 960)) GTEST_SKIP() << "no offscreen GL context";
    }
    // Brightness (0..255) of the frame's pixel at x, y pixels from the top left.
    static float Brightness(const std::vector<uint8_t>& px, int x, int y) {
        const uint8_t* p = &px[static_cast<size_t>((y * Screen::width() + x) * 4)];
        return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    }
};

TEST_F(CrossPromoScreenshotTest, TheEmbeddedCarouselAtRestAndMidSnap) {
    ASSERT_TRUE(LoadGame());
    auto* buttons = FindObjectOfType<MoreGamesButton>(true);
    ASSERT_NE(buttons, nullptr);
    for (int i = 0; i < 60 && !buttons->button->gameObject()->activeInHierarchy(); ++i) Frames(1);
    ASSERT_TRUE(buttons->button->gameObject()->activeInHierarchy()) << "no MORE GAMES with three apps listed";
    EventSystem::Click(CentreOnScreen(buttons->button.get()));
    Frames(2 * k_FramesPerSecond);
    auto* loop = buttons->carousel->GetComponent<ScrolRectSnapLoop>();
    ASSERT_EQ(loop->Page.size(), 3u) << "the list names this app and three others";
    Shoot("crosspromo-embedded-rest.png");
    loop->Next();
    Frames(4);
    const float x = loop->Panel->anchoredPosition.x, target = -loop->Page[1]->anchoredPosition.x;
    EXPECT_LT(x, 0.0f);
    EXPECT_GT(x, target) << "already at rest";
    Shoot("crosspromo-embedded-mid-snap.png");
    Frames(2 * k_FramesPerSecond);
    EXPECT_FLOAT_EQ(loop->Panel->anchoredPosition.x, target);
}

TEST_F(CrossPromoScreenshotTest, TheFullScreenCarouselBeforeAndAfterItsCloseButton) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(k_TitleSceneName));
    Frames(5 * k_FramesPerSecond + 5);
    ShowCrossPromInt* host = ShowCrossPromInt::Instance();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->FullSizeAd->activeSelf());
    auto* loop = host->FullSizeAd->GetComponent<ScrolRectSnapLoop>();
    const std::vector<uint8_t> before = Shoot("crosspromo-fullscreen-open.png");
    Frames(2 * k_FramesPerSecond);
    ASSERT_TRUE(loop->CloseBtn->activeInHierarchy());
    const std::vector<uint8_t> after = Shoot("crosspromo-fullscreen-closable.png");
    // The close button's face, in the top right corner, is drawn only in the second picture.
    const Vector2 close = CentreOnScreen(loop->CloseBtn->GetComponent<Button>());
    const int cx = static_cast<int>(close.x), cy = Screen::height() - 1 - static_cast<int>(close.y);
    EXPECT_GT(std::fabs(Brightness(after, cx - 20, cy) - Brightness(before, cx - 20, cy)), 20.0f);
}

TEST(CrossPromoCommandLine, TheFixtureFolderOpensTheFullScreenCarouselAndTheShippedOneDoesNot) {
    const std::string fixture = CrossPromoAssets();
    ASSERT_FALSE(fixture.empty());
    const struct {
        const char* what;
        std::string assets;
        bool opens;
    } cases[] = {{"the fixture list", fixture, true}, {"the shipped list", TRILANE_STREAMING_ASSETS, false}};
    for (const auto& c : cases) {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("trilane-crosspromo-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        const ChildResult game = RunProgram({TRILANE_BIN_DIR "/trilane", "--headless", "--frames", "200", "--assets",
                                             c.assets, "--data-dir", data.string()},
                                            {"SDL_AUDIODRIVER=dummy"});
        std::filesystem::remove_all(data);
        EXPECT_EQ(game.status, 0) << c.what << "\n" << game.output;
        // The full-screen carousel reports its card size as it fills itself.
        EXPECT_EQ(game.output.find("width1080:height") != std::string::npos, c.opens) << c.what << "\n" << game.output;
    }
}

}  // namespace
}  // namespace trilane::test
