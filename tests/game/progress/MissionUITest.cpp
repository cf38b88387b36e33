/*
 * Opens the missions panel over a live PlayerData and reads back the rows it builds under
 * missionPlace. Each test edits data->missions first and then calls OpenAndLayOut, because the
 * rows are made when the panel opens and get their places only in the frame after. Clicks go in
 * through EventSystem at a button's position on the screen, so they need that frame too. Saved()
 * swaps the shared record for one loaded from the file, so it has to come last in a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/hooks/RunServices.h"
#include "game/progress/AdsForMission.h"
#include "game/progress/MissionEntry.h"
#include "game/progress/MissionUI.h"
#include "game/progress/PlayerData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"
#include "scenes/MissionsPanel.h"

namespace trilane::test {
namespace {

class MissionUITest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Set before the canvas is made, so that the layout and the click positions worked out
        // from it rest on one fixed size.
        Screen::SetResolution(1080, 1920);
        PlayerData::Create();
        data = PlayerData::instance();
        panel = BuildMissionsPanel(UI::CreateCanvas("Screen")->transform());
    }

    // Looks only at the direct children of missionPlace and keeps their order, so
    // Rows<MissionEntry>()[1] is the row of missions[1]. A child without a T is passed over, which
    // lets the same children be asked for mission rows and for add-mission rows.
    template <class T>
    std::vector<T*> Rows() const {
        std::vector<T*> rows;
        Transform* place = panel->missionPlace->transform();
        for (int i = 0; i < place->childCount(); ++i) {
            GameObject* row = place->GetChild(i)->gameObject();
            if (row->activeSelf())
                if (T* t = row->GetComponent<T>()) rows.push_back(t);
        }
        return rows;
    }

    // Opens the panel and lets one frame lay the rows out (and remove the old ones).
    void OpenAndLayOut() {
        panel->Open();
        Frames(1);
    }

    static void ClickOn(const Component* component) {
        RectTransform* rect = UI::RectOf(component);
        EventSystem::Click(rect->canvas()->CanvasToScreen(rect->worldRect().center()));
    }

    // What the save file holds now.
    static std::pair<int, size_t> Saved() {
        // Dropping the instance first makes the values come from the file and not from memory. The
        // member data is not renewed here, so it must not be used afterwards.
        PlayerData::DestroyInstance();
        PlayerData::Create();
        return {PlayerData::instance()->premium, PlayerData::instance()->missions.size()};
    }

    PlayerData* data = nullptr;
    MissionUI* panel = nullptr;
};

TEST_F(MissionUITest, ThreeRowsOfMissionsAndAddMissionOffers) {
    ASSERT_EQ(data->missions.size(), 2u);
    // The panel has three places: 2 missions leave one for an add row, 3 fill it, and of 4 only
    // three are shown. The cases must stay in rising order of held, because missions are added
    // between them and never taken away.
    const struct {
        size_t held;
        size_t entries;
        size_t addRows;
    } cases[] = {{2, 2, 1}, {3, 3, 0}, {4, 3, 0}};
    for (const auto& c : cases) {
        while (data->missions.size() < c.held) data->AddMission();
        OpenAndLayOut();
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_EQ(Rows<MissionEntry>().size(), c.entries) << c.held;
        EXPECT_EQ(Rows<AdsForMission>().size(), c.addRows) << c.held;
        EXPECT_EQ(panel->missionPlace->transform()->childCount(), 3) << "old rows are gone after the frame";
    }
    panel->Close();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(MissionUITest, RowsShowProgressOrTheClaimButton) {
    data->missions[0]->max = 500;
    // The label cuts the fraction off: 345.7 shows as 345, where rounding would give 346.
    data->missions[0]->progress = 345.7f;
    data->missions[1]->max = 20;
    data->missions[1]->progress = 20;
    OpenAndLayOut();
    const std::vector<MissionEntry*> rows = Rows<MissionEntry>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->progressText->text, "345 / 500");
    EXPECT_TRUE(rows[0]->progressText->gameObject()->activeSelf());
    EXPECT_FALSE(rows[0]->claimButton->gameObject()->activeSelf());
    EXPECT_EQ(rows[0]->descText->text, data->missions[0]->GetMissionDesc());
    EXPECT_EQ(rows[0]->rewardText->text, std::to_string(data->missions[0]->reward));
    EXPECT_EQ(rows[0]->background->sprite, rows[0]->notcompletedSprite);
    EXPECT_FALSE(rows[1]->progressText->gameObject()->activeSelf());
    EXPECT_TRUE(rows[1]->claimButton->gameObject()->activeSelf());
    EXPECT_EQ(rows[1]->descText->color, rows[1]->completedColor);
    EXPECT_EQ(MissionEntry::ProgressLabel(-0.5f, 1000), "0 / 1000");
}

TEST_F(MissionUITest, RowColoursFollowCompletion) {
    data->missions[0]->progress = data->missions[0]->max;
    data->missions[1]->progress = data->missions[1]->max / 2;
    OpenAndLayOut();
    const std::vector<MissionEntry*> rows = Rows<MissionEntry>();
    ASSERT_EQ(rows.size(), 2u);
    const Color done = panel->missionEntryPrefab->completedColor;
    const Color black{0, 0, 0, 1}, templateReward = panel->missionEntryPrefab->rewardText->color;
    // Were these two colours equal, the reward checks below could not tell a complete row from one
    // under way.
    ASSERT_NE(done, templateReward);
    const struct {
        const char* what;
        const MissionEntry* row;
        Color desc, progress, reward;
    } cases[] = {
        {"complete", rows[0], done, done, done},
        {"under way", rows[1], done, black, templateReward},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.row->descText->color, c.desc) << c.what;
        EXPECT_EQ(c.row->progressText->color, c.progress) << c.what;
        EXPECT_EQ(c.row->rewardText->color, c.reward) << c.what;
    }
}

TEST_F(MissionUITest, ClaimingPaysTheRewardAndRefillsToTwoBeforeSaving) {
    data->premium = 5;
    // Claiming takes this mission out of the list, so the pointer is good only up to the click.
    MissionBase* done = data->missions[1].get();
    done->reward = 3;
    done->progress = done->max;
    OpenAndLayOut();
    ClickOn(Rows<MissionEntry>()[1]->claimButton.get());
    EXPECT_EQ(data->premium, 8);
    ASSERT_EQ(data->missions.size(), 2u);
    Frames(1);
    EXPECT_EQ(Rows<MissionEntry>().size(), 2u);
    EXPECT_EQ(Rows<AdsForMission>().size(), 1u);
    EXPECT_EQ(Saved(), std::make_pair(8, size_t{2}));
}

// The add-mission row asks for a "Mission" ad; the reward goes to the row that asked, also when
// the panel was rebuilt after an earlier row took the class-wide slot.
TEST_F(MissionUITest, TheRewardOfAnAddMissionAdAddsOneAndSaves) {
    std::vector<std::string> asked;
    OpenAndLayOut();
    ClickOn(Rows<AdsForMission>()[0]->addButton.get());
    EXPECT_TRUE(asked.empty()) << "no ad controller, no request";
    RunServices::hooks().showRewardedAd = [&](const std::string& type) { asked.push_back(type); };
    // Opening again replaces the rows, so the one clicked next is not the one clicked before the
    // hook was set.
    OpenAndLayOut();
    ClickOn(Rows<AdsForMission>()[0]->addButton.get());
    EXPECT_EQ(asked, std::vector<std::string>{"Mission"});
    ASSERT_TRUE(AdsForMission::instance());
    EXPECT_EQ(AdsForMission::instance(), Rows<AdsForMission>()[0]);

    AdsForMission::instance()->AddNewMission();
    EXPECT_EQ(data->missions.size(), 3u);
    Frames(1);
    EXPECT_EQ(Rows<MissionEntry>().size(), 3u);
    EXPECT_TRUE(Rows<AdsForMission>().empty());
    // Loading tops a short list up to two missions, so a count of 3 can only have come from the
    // file.
    EXPECT_EQ(Saved().second, 3u);
}

}  // namespace
}  // namespace trilane::test
