#include <gtest/gtest.h>

#include <thread>

#include "game/GameTestSupport.h"
#include "game/progress/PlayerData.h"
#include "game/progress/SaveFixture.h"
#include "game/progress/SaveFormat.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace trilane::test {
namespace {

using CT = ConsumableType;

class PlayerDataTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        savePath = dataDir / "save.bin";
    }
    PlayerData& Created() {
        PlayerData::Create();
        return *PlayerData::instance();
    }
    SaveFormat::Result SavedFile() { return SaveFormat::Parse(WrittenFileBytes(savePath)); }
    // What Save returns when asked during a frame; the frame then runs to its end.
    bool SaveInAFrame(PlayerData& d) {
        bool saved = false;
        const int hook = Engine::Get().AddHook(FrameStage::Physics, [&] { saved = d.Save(); });
        Frames(1);
        Engine::Get().RemoveHook(hook);
        return saved;
    }

    // The worker's outcome reaches the main thread at the start of the next frame.
    void WaitForTheWorkerThenStepAFrame(PlayerData& d) {
        while (!d.writerIdle()) std::this_thread::yield();
        Frames(1);
    }

    std::filesystem::path savePath;
};

TEST_F(PlayerDataTest, FirstStartMakesADefaultVersion10SaveWithTwoMissions) {
    PlayerData& d = Created();
    EXPECT_EQ(d.saveFile, savePath.string());
    auto saved = SavedFile();
    ASSERT_TRUE(saved.ok) << saved.error.Describe();
    const SaveContents& c = saved.contents;
    EXPECT_EQ(c.version, 10);
    EXPECT_EQ(c.coins, 0);
    EXPECT_EQ(c.premium, 0);
    EXPECT_EQ(c.characters, (std::vector<std::string>{"White Cat"}));
    EXPECT_EQ(c.themes, (std::vector<std::string>{"Day"}));
    EXPECT_TRUE(c.consumables.empty());
    EXPECT_TRUE(c.characterAccessories.empty());
    EXPECT_EQ(c.missions.size(), 2u);
    EXPECT_EQ(c.previousName, "Pelmory");
    EXPECT_EQ(c.ftueLevel, 0);
    EXPECT_EQ(c.masterVolume, PlayerData::k_UnsetVolume);
    EXPECT_EQ(d.missions.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "save.bin.tmp"));
}

TEST_F(PlayerDataTest, CreateReloadsTheFileReplacingUnsavedChoices) {
    PlayerData& d = Created();
    d.AddTheme("NightTime");
    d.Save();
    d.usedTheme = 1;  // chosen on the loadout screen, not saved
    PlayerData::Create();
    EXPECT_EQ(PlayerData::instance(), &d);
    EXPECT_EQ(d.usedTheme, 0);
    EXPECT_EQ(d.themes.size(), 2u);
}

TEST_F(PlayerDataTest, Version7FileKeepsLaterFieldsAtTheirInMemoryValues) {
    WriteFileBytes(savePath, HexFixture("v7.hex"));
    PlayerData d;
    d.saveFile = savePath.string();
    d.licenceAccepted = true;
    d.masterVolume = -4;
    d.musicVolume = -5;
    d.masterSFXVolume = -6;
    d.ftueLevel = 2;
    d.rank = 9;
    d.Read();
    EXPECT_EQ(d.previousName, "Al");
    EXPECT_EQ(d.coins, 50);
    EXPECT_EQ(d.premium, 3);
    EXPECT_TRUE(d.licenceAccepted);
    EXPECT_EQ(d.masterVolume, -4);
    EXPECT_EQ(d.musicVolume, -5);
    EXPECT_EQ(d.masterSFXVolume, -6);
    EXPECT_EQ(d.ftueLevel, 2);
    EXPECT_EQ(d.rank, 9);
    // The next save upgrades the file, filling the new records from memory.
    d.Save();
    auto saved = SavedFile();
    EXPECT_EQ(saved.contents.version, 10);
    EXPECT_EQ(saved.contents.rank, 9);
}

TEST_F(PlayerDataTest, FileOlderThanVersion6IsReplacedKeepingScoresAndSettings) {
    WriteFileBytes(savePath, HexFixture("v5.hex"));
    PlayerData d;
    d.saveFile = savePath.string();
    d.coins = 40;
    d.highscores = {{"Al", 10}};
    d.licenceAccepted = true;
    d.Read();
    EXPECT_EQ(d.coins, 0);
    EXPECT_EQ(d.characters, (std::vector<std::string>{"White Cat"}));
    EXPECT_EQ(d.highscores.size(), 1u);
    EXPECT_TRUE(d.licenceAccepted);
    EXPECT_EQ(SavedFile().contents.version, 10);
    EXPECT_TRUE(log.Contains("is of version 5, older than 6", LogType::Warning));
}

TEST_F(PlayerDataTest, FileOfANewerVersionIsReadAsTheRecordsWeKnowWithAWarning) {
    auto bytes = HexFixture("v10_full.hex");
    bytes[0] = 11;
    WriteFileBytes(savePath, bytes);
    PlayerData& d = Created();
    EXPECT_EQ(d.coins, 1234);
    EXPECT_EQ(d.rank, 3);
    EXPECT_TRUE(log.Contains("is of version 11, newer than this game's 10", LogType::Warning));
}

TEST_F(PlayerDataTest, UnknownMissionIsDroppedWithAWarningAndTheListIsToppedUp) {
    WriteFileBytes(savePath, HexFixture("unknown_mission.hex"));
    PlayerData& d = Created();
    ASSERT_EQ(d.missions.size(), 2u);
    EXPECT_EQ(d.missions[0]->GetMissionType(), MissionBase::MissionType::SLIDING);
    EXPECT_TRUE(log.Contains("holds a mission of unknown type 9; it is dropped", LogType::Warning));
    EXPECT_EQ(SavedFile().contents.missions.size(), 1u);  // the top-up is not saved by itself
}

// Entries with no items are dropped when the file is read; a kind this game does not know is
// kept and written back by the next save.
TEST_F(PlayerDataTest, EmptyStockEntriesAreDroppedOnLoadAndUnknownKindsKept) {
    const auto unknown = static_cast<CT>(9);
    {
        PlayerData written;
        written.consumables = {{CT::COIN_MAG, 0}, {CT::INVINCIBILITY, -2}, {CT::EXTRALIFE, 1}, {unknown, 3}};
        WriteFileBytes(savePath, SaveFormat::Encode(written));
    }
    PlayerData& d = Created();
    EXPECT_EQ(d.consumables, (std::map<CT, int32_t>{{CT::EXTRALIFE, 1}, {unknown, 3}}));
    EXPECT_TRUE(log.Contains("power-up type 3 with count -2 is dropped", LogType::Warning));
    d.Add(CT::INVINCIBILITY);  // one bought is one held, not a step up from -2
    PlayerData::Create();
    EXPECT_EQ(d.consumables, (std::map<CT, int32_t>{{CT::INVINCIBILITY, 1}, {CT::EXTRALIFE, 1}, {unknown, 3}}));
}

// A damaged file is moved aside whole and never replaced by a later one; the player starts
// from a new save.
TEST_F(PlayerDataTest, DamagedFilesAreKeptAsideAndANewSaveStarts) {
    struct Case {
        const char* fixture;
        const char* backup;
        const char* message;
    };
    const Case cases[] = {
        {"truncated.hex", "save.bin.damaged", "record 6 (character names) at byte 42"},
        {"huge_count.hex", "save.bin.damaged.1", "record 5 (character count) at byte 12"},
        {"bad_utf8.hex", "save.bin.damaged.2", "record 9 (accessory names) at byte 24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto damaged = HexFixture(c.fixture);
        WriteFileBytes(savePath, damaged);
        log.Clear();
        PlayerData& d = Created();
        EXPECT_TRUE(log.Contains(c.message, LogType::Error));
        EXPECT_TRUE(log.Contains(std::string("It is kept as ") + (dataDir / c.backup).string(), LogType::Error));
        EXPECT_EQ(FileBytes(dataDir / c.backup), damaged);
        EXPECT_EQ(d.coins, 0);
        EXPECT_EQ(d.characters, (std::vector<std::string>{"White Cat"}));
        EXPECT_EQ(d.missions.size(), 2u);
        auto saved = SavedFile();
        ASSERT_TRUE(saved.ok);
        EXPECT_EQ(saved.contents.version, 10);
    }
    EXPECT_EQ(FileBytes(dataDir / "save.bin.damaged"), HexFixture("truncated.hex"));
}

// Limits are kept without losing the rest: the file is read, not moved aside as damaged.
TEST_F(PlayerDataTest, ASaveOverALimitKeepsTheProgressAndSaysWhatWasCut) {
    PlayerData stored;
    stored.coins = 640;
    for (int i = 0; i < 300; ++i) stored.characters.push_back("c" + std::to_string(i));
    WriteFileBytes(savePath, SaveFormat::Encode(stored));
    PlayerData& d = Created();
    EXPECT_EQ(d.coins, 640);
    EXPECT_EQ(d.characters.size(), PlayerData::k_MaxCharacterCount);
    EXPECT_TRUE(log.Contains(
        "The save file " + savePath.string() + ": characters: 300 in the file, more than the 256 a player holds",
        LogType::Warning));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "save.bin.damaged"));
}

// However often one frame asks, the file is written once, as the frame ends, with the last state.
TEST_F(PlayerDataTest, SavesAskedForInOneFrameAreWrittenOnceAtItsEnd) {
    PlayerData& d = Created();
    const int before = d.fileWrites();
    const int hook = Engine::Get().AddHook(FrameStage::Physics, [&d] {
        for (int32_t coins : {1, 2, 3}) {
            d.coins = coins;
            d.Save();
        }
    });
    Frames(2);
    Engine::Get().RemoveHook(hook);
    EXPECT_EQ(d.fileWrites() - before, 2);
    d.Flush();
    EXPECT_EQ(SavedFile().contents.coins, 3);
    Frames(3);
    EXPECT_EQ(d.fileWrites() - before, 2) << "a frame that asks for nothing writes nothing";
    d.Save();
    EXPECT_EQ(d.fileWrites() - before, 3) << "outside a frame the file is written at once";
}

// A reload in the frame that asked for a save first writes it, so nothing is lost.
TEST_F(PlayerDataTest, AReloadInTheSameFrameKeepsWhatTheFrameSaved) {
    PlayerData& d = Created();
    const int hook = Engine::Get().AddHook(FrameStage::Physics, [&d] {
        d.coins = 55;
        d.Save();
        PlayerData::Create();
    });
    Frames(1);
    Engine::Get().RemoveHook(hook);
    EXPECT_EQ(d.coins, 55);
    EXPECT_EQ(SavedFile().contents.coins, 55);
}

// A write left for the end of the frame fails as loudly as one made at once, reported on the
// main thread by the next frame, and Save says so as soon as it can know.
TEST_F(PlayerDataTest, AWriteAtTheEndOfAFrameReportsItsFailure) {
    PlayerData& d = Created();
    const std::string blocker = (dataDir / "blocker").string();
    WriteFileBytes(blocker, {1});
    d.saveFile = blocker + "/save.bin";
    log.Clear();
    EXPECT_TRUE(SaveInAFrame(d)) << "not known to fail yet";
    while (!d.writerIdle()) std::this_thread::yield();
    EXPECT_EQ(log.Count(LogType::Error), 0) << "the worker reports nothing itself";
    EXPECT_EQ(d.saveProblem(), "");
    // The failure is told at the end of the frame after the write. A frame's save that met the
    // writer busy goes a frame later, and so does its report: a loaded machine sees both.
    for (int frame = 0; frame < 10 && d.saveProblem().empty(); ++frame) WaitForTheWorkerThenStepAFrame(d);
    EXPECT_TRUE(log.Contains("Progress could not be saved to " + d.saveFile, LogType::Error));
    EXPECT_NE(d.saveProblem().find("Not a directory"), std::string::npos) << d.saveProblem();
    EXPECT_EQ(d.TakeSaveNotice(), PlayerData::k_FailedSaveNotice);
    EXPECT_FALSE(SaveInAFrame(d)) << "the last write failed";
    EXPECT_EQ(log.Count(LogType::Error), 1);
    WaitForTheWorkerThenStepAFrame(d);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    std::filesystem::remove(blocker);
    SaveInAFrame(d);
    WaitForTheWorkerThenStepAFrame(d);
    EXPECT_TRUE(log.Contains("Progress is saved to " + d.saveFile + " again"));
    EXPECT_EQ(FileBytes(d.saveFile), SaveFormat::Encode(d));
    EXPECT_TRUE(SaveInAFrame(d));
}

// What a frame saved is on disk before the app goes to the background, where the system may end
// it without another word, and before a reload reads the file.
TEST_F(PlayerDataTest, GoingToTheBackgroundWaitsForTheWrite) {
    PlayerData& d = Created();
    for (int32_t coins : {7, 8}) {
        SCOPED_TRACE(coins);
        d.coins = coins;
        SaveInAFrame(d);
        Engine::Get().SendApplicationPause(true);
        EXPECT_TRUE(d.writerIdle());
        EXPECT_EQ(SavedFile().contents.coins, coins);
        Engine::Get().SendApplicationPause(false);
    }
    d.coins = 9;
    SaveInAFrame(d);
    PlayerData::Create();
    EXPECT_EQ(d.coins, 9);
}

// Only the shared record waits for the frame's end; a kept unreadable file is not written then.
TEST_F(PlayerDataTest, ARecordOtherThanTheInstanceSavesAtOnceInAFrame) {
    PlayerData& shared = Created();
    PlayerData other;
    other.saveFile = (dataDir / "other.bin").string();
    other.coins = 9;
    bool writtenInTheFrame = false;
    const int hook = Engine::Get().AddHook(FrameStage::Physics, [&] {
        EXPECT_TRUE(other.Save());
        writtenInTheFrame = std::filesystem::exists(other.saveFile);
    });
    Frames(1);
    Engine::Get().RemoveHook(hook);
    EXPECT_TRUE(writtenInTheFrame);
    EXPECT_EQ(SaveFormat::Parse(FileBytes(other.saveFile)).contents.coins, 9);

    shared.Flush();  // the new save, before the file is taken away under the worker
    std::filesystem::remove(savePath);
    std::filesystem::create_directory(savePath);
    shared.Read();
    const int writes = shared.fileWrites();
    EXPECT_FALSE(SaveInAFrame(shared));
    EXPECT_EQ(shared.fileWrites(), writes);
    EXPECT_TRUE(std::filesystem::is_directory(savePath));
}

// A save.bin that cannot be read is not damaged: it stays where it is, is never written over,
// and the player is told once that this session is not saved.
TEST_F(PlayerDataTest, UnreadableFileIsKeptAndNeverWrittenOver) {
    std::filesystem::create_directory(savePath);
    std::filesystem::create_directory(savePath / "keep");
    PlayerData& d = Created();
    EXPECT_TRUE(log.Contains("is there but not a regular file (a directory). It is left as it is", LogType::Error));
    EXPECT_EQ(d.characters, (std::vector<std::string>{"White Cat"}));
    EXPECT_EQ(d.missions.size(), 2u);
    d.coins = 50;
    EXPECT_FALSE(d.Save());
    d.Add(CT::COIN_MAG);
    EXPECT_TRUE(std::filesystem::is_directory(savePath / "keep"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "save.bin.damaged"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "save.bin.tmp"));
    EXPECT_NE(d.saveProblem().find("not a regular file (a directory)"), std::string::npos) << d.saveProblem();
    EXPECT_EQ(d.TakeSaveNotice(), PlayerData::k_UnreadableSaveNotice);
    EXPECT_EQ(d.TakeSaveNotice(), "");

    // Once the file can be read again, the next start uses it.
    std::filesystem::remove_all(savePath);
    WriteFileBytes(savePath, HexFixture("v10_full.hex"));
    PlayerData::Create();
    EXPECT_EQ(d.coins, 1234);
    EXPECT_EQ(d.saveProblem(), "");
    EXPECT_TRUE(d.Save());
}

// Each failure is logged with its reason, a repeat of the same failure is not, and the player
// is told once.
TEST_F(PlayerDataTest, FailedSaveIsLoggedWithItsReasonOnceAndToldOnce) {
    PlayerData& d = Created();
    ASSERT_TRUE(d.Save());
    const std::string blocker = (dataDir / "blocker").string();
    WriteFileBytes(blocker, {1});
    d.saveFile = blocker + "/save.bin";
    log.Clear();
    d.Save();
    d.Flush();
    EXPECT_FALSE(d.Save()) << "the last write failed";
    d.Flush();
    EXPECT_FALSE(d.Save());
    d.Flush();
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(
        "Progress could not be saved to " + d.saveFile + ": cannot reach " + d.saveFile + ": Not a directory",
        LogType::Error));
    EXPECT_EQ(d.TakeSaveNotice(), PlayerData::k_FailedSaveNotice);
    EXPECT_EQ(d.TakeSaveNotice(), "");
    std::filesystem::remove(blocker);
    EXPECT_FALSE(d.Save()) << "not known to work again yet";
    d.Flush();
    EXPECT_TRUE(log.Contains("Progress is saved to " + d.saveFile + " again"));
    EXPECT_TRUE(d.Save());
    // The session still lost saves, and says so.
    EXPECT_NE(d.saveProblem().find("Not a directory"), std::string::npos);
    EXPECT_EQ(WrittenFileBytes(d.saveFile), SaveFormat::Encode(d));
}

TEST_F(PlayerDataTest, ConsumeRemovesTheLastItemAndDoesNothingForNone) {
    PlayerData& d = Created();
    d.Add(CT::INVINCIBILITY);
    d.Add(CT::INVINCIBILITY);
    d.Consume(CT::INVINCIBILITY);
    EXPECT_EQ(SavedFile().contents.consumables, (std::vector<std::pair<CT, int32_t>>{{CT::INVINCIBILITY, 1}}));
    d.Consume(CT::INVINCIBILITY);
    EXPECT_TRUE(d.consumables.empty());
    EXPECT_TRUE(SavedFile().contents.consumables.empty());
    std::filesystem::remove(savePath);
    d.Consume(CT::COIN_MAG);
    EXPECT_FALSE(std::filesystem::exists(savePath));
}

TEST_F(PlayerDataTest, ClaimingPaysTheRewardRefillsAndSaves) {
    PlayerData& d = Created();
    d.missions[0]->reward = 3;
    d.premium = 5;
    MissionBase* kept = d.missions[1].get();
    d.ClaimMission(d.missions[0].get());
    EXPECT_EQ(d.premium, 8);
    ASSERT_EQ(d.missions.size(), 2u);
    EXPECT_EQ(d.missions[0].get(), kept);
    auto saved = SavedFile();
    EXPECT_EQ(saved.contents.premium, 8);
    EXPECT_EQ(saved.contents.missions.size(), 2u);
}

TEST_F(PlayerDataTest, AnyMissionCompleteWhenProgressReachesMax) {
    PlayerData& d = Created();
    EXPECT_FALSE(d.AnyMissionComplete());
    d.missions[1]->progress = d.missions[1]->max;
    EXPECT_TRUE(d.AnyMissionComplete());
}

void FillScores(PlayerData& d, std::initializer_list<int32_t> scores) {
    for (int32_t s : scores) d.highscores.push_back({"p" + std::to_string(s), s});
}

TEST(HighscoreTest, ScorePlaceFollowsTheHalvingSearch) {
    struct Case {
        std::vector<int32_t> table;
        int32_t score;
        int place;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{}, -5, 0},
        {{500}, 600, 0},
        {{500}, 400, 1},
        {{500}, 500, 0},
        {{900, 700, 500, 300}, 800, 1},
        {{900, 700, 500, 300}, 100, 4},
        {{900, 700, 700, 700, 300}, 700, 2},  // the search meets the middle one of the equals
    };
    for (const Case& c : cases) {
        PlayerData d;
        for (int32_t s : c.table) d.highscores.push_back({"", s});
        EXPECT_EQ(d.GetScorePlace(c.score), c.place) << c.score;
    }
}

TEST(HighscoreTest, TableKeepsFourteenEntries) {
    PlayerData d;
    FillScores(d, {1400, 1300, 1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    d.InsertScore(50, "low");  // lands at index 14 and is dropped again
    ASSERT_EQ(d.highscores.size(), 14u);
    EXPECT_EQ(d.highscores.back().score, 100);
    d.InsertScore(650, "new");  // a fifteenth score pushes out the lowest
    ASSERT_EQ(d.highscores.size(), 14u);
    EXPECT_EQ(d.highscores[8].name, "new");
    EXPECT_EQ(d.highscores.back().score, 200);
}

}  // namespace
}  // namespace trilane::test
