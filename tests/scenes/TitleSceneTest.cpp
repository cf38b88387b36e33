// The title scene with the shipped content, pressed as a finger presses it: the licence panel,
// START into the game, the links and the credits, and the menu music that carries on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/MusicPlayer.h"
#include "game/bot/AutoplayBot.h"
#include "game/flow/AssetBundlesDatabaseHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadoutState.h"
#include "game/frontend/LicenceDisplayer.h"
#include "game/frontend/OpenURL.h"
#include "game/hooks/RunServices.h"
#include "game/progress/PlayerData.h"
#include "game/progress/SaveFixture.h"
#include "game/progress/SaveFormat.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/assets/AssetBundles.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneManager.h"
#include "scenes/MainScene.h"
#include "scenes/ShippedGameFixture.h"

namespace trilane::test {
namespace {

// Plays the title scene through one or more launches within a test and judges them by what they
// leave behind: the save file, the analytics events, the log and the addresses handed to the URL
// opener. The title has to be opened first, by OpenTitle or Restart, because Press looks its
// button up in the loaded scene. Press steps a frame after the tap, so a scene change the tap
// asked for can be checked as soon as it returns. Restart drops the player's record in memory but
// keeps dataDir, so the next launch has to read its progress from disk.
class TitleSceneTest : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        Screen::SetResolution(540, 960);
        // Addresses are collected instead of reaching a browser; returning true reports them as
        // opened.
        Application::SetURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener holds this fixture's pointer, so it is taken out before the fixture goes
        // away.
        Application::SetURLOpener(nullptr);
        ShippedGameTest::TearDown();
    }

    // Opens the title as the program does, and steps its first frame.
    void OpenTitle() {
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("title"));
        Frames(1);
    }
    // Quits, and starts the game again on the same data folder.
    void Restart() {
        // The player's record goes before the title loads again; if it survived, the new launch
        // would see the old values in memory and the save file would not be put to the test.
        Engine::Get().Reset();
        PlayerData::DestroyInstance();
        EventSystem::Reset();
        ResetDatabases();
        OpenTitle();
    }
    // A tap on the active button of that name, where a finger would land, then a frame.
    void Press(const char* name) {
        // A hidden object is not found either, so a null here means the button is absent or
        // inactive. A failed ASSERT leaves this helper only; the calling test runs on to its own
        // checks.
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(AutoplayBot::Tap(*object->GetComponent<Button>())) << name << " cannot be reached";
        Frames(1);
    }
    bool PanelShown() const { return GameObject::Find("LicencePanel") != nullptr; }
    // Parses the file itself, not the PlayerData in memory, so an expectation on it holds only
    // once the change has been written. It returns a value, which rules out ASSERT, hence the
    // EXPECT on the parse.
    SaveContents Saved() const {
        SaveFormat::Result saved = SaveFormat::Parse(WrittenFileBytes(dataDir / "save.bin"));
        EXPECT_TRUE(saved.ok) << saved.error.Describe();
        return std::move(saved.contents);
    }
    // Counts over the whole data folder, which Restart keeps, so events from earlier launches
    // within the same test are included.
    size_t PostInstallEvents() const { return AnalyticsEventsIn(dataDir, "post_install_action").size(); }
    bool InGame() const { return GameManager::instance() && SceneManager::GetSceneByName("main"); }

    std::vector<std::string> opened;
};

TEST_F(TitleSceneTest, AFreshStartShowsThePanelOverAStartButtonItKeepsFromTheFinger) {
    OpenTitle();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(AutoplayBot::Tap(*GameObject::Find("Start")->GetComponent<Button>()));
    EXPECT_FALSE(InGame());
    const SaveContents saved = Saved();
    EXPECT_EQ(saved.licenceAccepted, false);
    EXPECT_EQ(saved.ftueLevel, 0);
    // A fresh start may log plain messages, but a single warning or error fails the test.
    for (const LogEntry& e : log.entries()) EXPECT_EQ(e.type, LogType::Log) << e.message;
}

// The saved ftueLevel tells the first start from later ones: it is 0 after a fresh opening, START
// raises it to 1, and launches that find 1 leave both the level and the event count alone.
TEST_F(TitleSceneTest, TheFirstStartSendsTheEventOnceAndLaterStartsOnlyLoadTheGame) {
    OpenTitle();
    Press("Accept");
    Press("Start");
    ASSERT_TRUE(InGame());
    EXPECT_EQ(Saved().ftueLevel, 1);
    EXPECT_EQ(PostInstallEvents(), 1u);
    const auto event = AnalyticsEventsIn(dataDir, "post_install_action").front();
    EXPECT_TRUE(event["fields"].is_null()) << event.dump();

    // Accept is not pressed again: the acceptance was saved, so START is within reach straight
    // after the restart.
    for (int start = 0; start < 2; ++start) {
        Restart();
        Press("Start");
        ASSERT_TRUE(InGame());
        EXPECT_EQ(Saved().ftueLevel, 1);
        EXPECT_EQ(PostInstallEvents(), 1u);
    }
}

TEST_F(TitleSceneTest, PressesWhileTheGameIsOnItsWayBuildItOnce) {
    int builds = 0;
    // Takes the place of the "main" builder registered in SetUp, adding a count to the same build.
    SceneManager::Register("main", [&builds](Scene& scene) {
        ++builds;
        BuildMainScene(scene);
    });
    OpenTitle();
    Press("Accept");
    auto* start = GameObject::Find("Start")->GetComponent<Button>();
    // Taps directly and not through Press, which would step a frame in between; this way the
    // second tap lands before the load asked for by the first can finish.
    ASSERT_TRUE(AutoplayBot::Tap(*start));
    ASSERT_TRUE(AutoplayBot::Tap(*start));
    Frames(2);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(PostInstallEvents(), 1u);
}

TEST_F(TitleSceneTest, OnlyAnAcceptedLicenceKeepsThePanelAwayAtTheNextStart) {
    const struct {
        const char* what;
        std::vector<const char*> presses;
        bool reset;  // the progress is reset before the game starts again
        bool shownAfterRestart;
    } cases[] = {
        {"accepted", {"Accept"}, false, false},
        {"accepted, then the progress reset", {"Accept"}, true, false},
        {"closed", {"Close"}, false, true},
        {"left alone", {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also serves as the first launch of a case: with no save file present, the title opens as
        // on a new installation.
        Restart();
        for (const char* press : c.presses) Press(press);
        if (!c.presses.empty()) {
            EXPECT_FALSE(PanelShown());
        }
        if (c.reset) PlayerData::NewSave();
        // The flag on disk has to be the opposite of the panel's next appearance: "closed" hides
        // the panel for now but saves false, so it returns, while "accepted" saves true even after
        // NewSave.
        EXPECT_EQ(Saved().licenceAccepted, !c.shownAfterRestart);
        Restart();
        EXPECT_EQ(PanelShown(), c.shownAfterRestart);
        // Without this, the acceptance saved by one case would carry over into the next and hide
        // its panel.
        std::filesystem::remove(dataDir / "save.bin");
    }
}

TEST_F(TitleSceneTest, RefusingQuitsWithoutRecordingAnything) {
    OpenTitle();
    Press("Refuse");
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(Saved().licenceAccepted, false);
    EXPECT_FALSE(InGame());
}

TEST_F(TitleSceneTest, TheLinksOpenTheirWebPagesAndRefuseAnythingElse) {
    OpenTitle();
    // The first two links sit on the licence panel and the last two on the title beneath it, so
    // Accept has to come between them. The list then holds licence, privacy, licence, privacy,
    // which is why 0 pairs with 2 and 1 with 3.
    Press("FullLicence");
    Press("PrivacyPolicy");
    Press("Accept");
    Press("Licence");
    Press("Privacy");
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0], opened[2]);
    EXPECT_EQ(opened[1], opened[3]);
    EXPECT_NE(opened[0], opened[1]);
    for (const std::string& url : opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;

    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "", "https://", "http://a b"}) {
        SCOPED_TRACE(address);
        GameObject::Find("Privacy")->GetComponent<OpenURL>()->websiteAddress = address;
        // Cleared just before the press, so the single entry expected below belongs to this
        // address.
        log.Clear();
        Press("Privacy");
        EXPECT_EQ(opened.size(), 4u) << "handed to the system";
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].type, LogType::Error);
        EXPECT_NE(log.entries()[0].message.find("Refused to open"), std::string::npos) << log.entries()[0].message;
    }
}

TEST_F(TitleSceneTest, TheCreditsOpenFromTheTitleAndLeadBackToIt) {
    OpenTitle();
    Press("Accept");
    Press("Credits");
    ASSERT_NE(SceneManager::GetSceneByName("credits"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("title"), nullptr);
    Press("Back");
    ASSERT_NE(SceneManager::GetSceneByName("title"), nullptr);
    // The title has been built anew, so it gets a frame to decide about the panel before that is
    // checked.
    Frames(1);
    EXPECT_FALSE(PanelShown());
    // Only START sends the event; a visit to the credits must not count as one.
    EXPECT_EQ(PostInstallEvents(), 0u);
}

// The gear is under the licence panel until it is answered; then it opens the settings, whose
// reset keeps the licence's acceptance, so the panel stays away.
TEST_F(TitleSceneTest, TheGearOpensTheSettingsWhoseResetKeepsTheLicenceAccepted) {
    OpenTitle();
    // A covered button makes Tap return false; it does not fail by itself.
    EXPECT_FALSE(AutoplayBot::Tap(*GameObject::Find("Settings")->GetComponent<Button>()));
    Press("Accept");
    Press("Settings");
    ASSERT_NE(GameObject::Find("SettingPopup"), nullptr);
    Press("DeleteData");
    Press("Confirm");
    EXPECT_EQ(Saved().licenceAccepted, true);
    Press("Close");
    EXPECT_EQ(GameObject::Find("SettingPopup"), nullptr);
    Restart();
    EXPECT_FALSE(PanelShown());
}

// The packages the loadout's GO waits for are read before the few megabytes of music, which
// would otherwise hold them up; the music follows and plays on into the loadout.
TEST_F(TitleSceneTest, WhatGoNeedsIsReadBeforeTheMusic) {
    OpenTitle();
    int frames = 0;
    // Stops at the first frame that has the music loaded. The database packages are checked at
    // that very moment, with no further frames, since waiting longer would let late ones arrive
    // and hide a wrong order.
    for (; frames < 60 && !AssetBundles::GetLoadedAssetBundle("audio/music"); ++frames) Frames(1);
    ASSERT_LT(frames, 60) << "the music never arrived";
    const std::vector<std::string> first = AssetBundlesDatabaseHandler::DatabasePackages();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(first.empty());
    for (const std::string& package : first) EXPECT_NE(AssetBundles::GetLoadedAssetBundle(package), nullptr) << package;
    Press("Accept");
    Press("Start");
    ASSERT_TRUE(InGame());
    Frames(10);
    auto* loadout = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
    ASSERT_NE(loadout, nullptr);
    EXPECT_TRUE(loadout->runButton->IsInteractable());
    ASSERT_NE(loadout->menuTheme, nullptr);
    EXPECT_EQ(MusicPlayer::instance()->GetStem(0), loadout->menuTheme);
    EXPECT_TRUE(MusicPlayer::instance()->stems[0].source->isPlaying());
}

TEST_F(TitleSceneTest, TheMenuThemeStartsOnTheTitleAndPlaysOnIntoTheLoadout) {
    OpenTitle();
    // The player and its first stem may arrive on different frames, so the wait covers both, for
    // 30 frames at most.
    for (int i = 0; i < 30 && !(MusicPlayer::instance() && MusicPlayer::instance()->GetStem(0)); ++i) Frames(1);
    MusicPlayer* player = MusicPlayer::instance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetStem(0), nullptr) << "no theme on the title";
    // Gives the theme time to rise from silence to maxVolume, the level the later checks compare
    // against.
    Frames(5);
    AudioSource* theme = player->stems[0].source.get();
    ASSERT_TRUE(theme->isPlaying());
    ASSERT_FLOAT_EQ(theme->volume, player->maxVolume);
    const auto titleTheme = player->GetStem(0);
    // As the settings would set it: the game scene must leave the player's level be.
    AudioMixer::main()->SetFloat("MasterSFXVolume", -20.0f);

    Press("Accept");
    Press("Start");
    ASSERT_TRUE(InGame());
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Checked before theme is used again: theme is a bare pointer to a source held by this
        // player, and would be left dangling if the player were replaced.
        ASSERT_EQ(MusicPlayer::instance(), player);
        // A restart would start it over, silent for a moment.
        ASSERT_FLOAT_EQ(theme->volume, player->maxVolume) << "frame " << i;
    }
    auto* loadout = dynamic_cast<LoadoutState*>(GameManager::instance()->topState());
    ASSERT_NE(loadout, nullptr);
    EXPECT_EQ(loadout->menuTheme, titleTheme);
    EXPECT_EQ(theme->clip, titleTheme);
    EXPECT_TRUE(theme->isPlaying());
    // Stem 0 carried the theme from the title; by now the other three slots must have been filled
    // as well, without disturbing it.
    for (int i = 1; i < 4; ++i) EXPECT_NE(player->GetStem(i), nullptr) << i;
    float effects = 0;
    ASSERT_TRUE(AudioMixer::main()->GetFloat("MasterSFXVolume", &effects));
    EXPECT_FLOAT_EQ(effects, -20.0f);
    size_t players = 0;
    // Looks through the live root objects for a second player that the game scene might have
    // brought along; a root holding one adds 1 to the count.
    detail::ForEachLiveRoot([&players](GameObject* root) {
        players += root->GetComponentInChildren<MusicPlayer>(true) != nullptr;
        return false;
    });
    EXPECT_EQ(players, 1u);
}

}  // namespace
}  // namespace trilane::test
