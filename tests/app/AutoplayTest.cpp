// The program plays by itself and reports: `trilane --headless --autoplay ... --report -`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/progress/PlayerData.h"
#include "game/progress/SaveFixture.h"
#include "game/progress/SaveFormat.h"

namespace fs = std::filesystem;

namespace {

// Runs cmd through the shell and returns what it wrote to standard output. A command whose pipe
// cannot be opened gives an empty string, which the callers' JSON parse then reports as discarded.
std::string Output(const std::string& cmd) {
    std::string out;
    if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
        char buffer[4096];
        // fread returns 0 at the end of the stream, and append takes the length read, so a partly
        // filled buffer adds no stale bytes.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The report on standard output of one autoplay session in a scratch data folder; with a
// saveDump, also what trilane-save dump reads from the save it leaves; with a startSave, the
// session starts from that save.
// With files, the named files of the data folder are read into it before the folder goes
// (the program's standard error as "stderr").
nlohmann::json Autoplay(const std::string& args, nlohmann::json* saveDump = nullptr,
                        const std::vector<uint8_t>* startSave = nullptr,
                        std::map<std::string, std::string>* files = nullptr) {
    // The process id keeps test programs running side by side apart, and the counter keeps
    // sessions within one program apart, so no session finds another's save.
    static int session = 0;
    const fs::path data = fs::temp_directory_path() /
                          ("trilane-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(++session));
    // A process id can come round again, so a folder left by an earlier process is cleared first;
    // the session must start with no save unless startSave gives one.
    fs::remove_all(data);
    fs::create_directories(data);
    if (startSave) trilane::test::WriteFileBytes(data / "save.bin", *startSave);
    // args goes in unquoted, so the shell splits it into separate options. The dummy audio driver
    // lets the program run on a machine without a sound device. With files given, standard error
    // becomes one more file in the data folder, so the loop below can read it like the others.
    const std::string out =
        Output("SDL_AUDIODRIVER=dummy '" TRILANE_BIN_DIR "/trilane' --headless --autoplay --report - --data-dir '" +
               data.string() + "' " + args + (files ? " 2>'" + (data / "stderr").string() + "'" : " 2>/dev/null"));
    // The map is both request and answer: its keys name the files wanted, and their contents
    // replace the values. This has to happen before the folder is removed.
    if (files)
        for (auto& [name, text] : *files) text = trilane::test::FileText(data / name);
    if (saveDump)
        *saveDump = nlohmann::json::parse(
            Output("'" TRILANE_BIN_DIR "/trilane-save' dump '" + (data / "save.bin").string() + "' 2>/dev/null"),
            nullptr, false);
    fs::remove_all(data);
    return nlohmann::json::parse(out, nullptr, false);
}

// Takes the report by value, so the caller's copy keeps its timing. What is removed depends on the
// machine and its load; what stays must follow from the arguments alone. A new measured field in
// the report has to be added here, or the comparisons below will differ from one session to the
// next.
nlohmann::json WithoutTiming(nlohmann::json report) {
    report.erase("frameMicros");
    report.erase("allocsPerFrame");
    report.erase("runFrameCpuMicros");
    report.erase("runAllocsPerFrame");
    report.erase("runMinuteCpuMicros");
    report.erase("saveMainThreadMicros");
    report.erase("startupMillis");
    return report;
}

TEST(Autoplay, TheSameArgumentsGiveTheSameReportApartFromTiming) {
    const auto first = Autoplay("--seed 7 --frames 9000");
    const auto second = Autoplay("--seed 7 --frames 9000");
    // Both are checked before the comparison because erasing by key throws on a value that is not
    // an object, as a discarded one is.
    ASSERT_FALSE(first.is_discarded());
    ASSERT_FALSE(second.is_discarded());
    EXPECT_EQ(WithoutTiming(first), WithoutTiming(second));
}

TEST(Autoplay, TheReportHasItsFieldsAndTypes) {
    // 600 frames at a thirtieth of a second are 20 seconds of game time, menus included: enough
    // for the bot to get into a run, too few for this seed's run to end by itself.
    const auto report = Autoplay("--seed 3 --frames 600");
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report["seed"], 3);
    EXPECT_TRUE(report["dt"].is_number());
    EXPECT_NEAR(report["dt"].get<double>(), 1.0 / 30.0, 1e-6);
    EXPECT_EQ(report["frames"], 600);
    ASSERT_TRUE(report["runs"].is_array());
    ASSERT_EQ(report["runs"].size(), 1u);
    const auto& run = report["runs"][0];
    for (const char* field : {"score", "coins", "premium", "hits", "maxMultiplier", "powerupsUsed"})
        EXPECT_TRUE(run[field].is_number_integer()) << field;
    EXPECT_TRUE(run["distance"].is_number());
    EXPECT_GT(run["distance"].get<double>(), 50.0);
    // The frame limit cut the run off, so no obstacle ended it and obstacleType has to be null
    // rather than an empty string.
    EXPECT_EQ(run["endedBy"], "frames");
    EXPECT_TRUE(run["obstacleType"].is_null());
    for (const char* field : {"median", "p99", "max"}) EXPECT_TRUE(report["frameMicros"][field].is_number()) << field;
    for (const char* field : {"median", "max"}) EXPECT_TRUE(report["allocsPerFrame"][field].is_number()) << field;
    // A median of 0 means at least half of the frames allocated nothing, which leaves room for the
    // menus and loading to allocate. The strict limit on moving frames is tested separately,
    // through the maximum.
    EXPECT_EQ(report["allocsPerFrame"]["median"], 0);
    for (const char* field : {"median", "p99", "max"})
        EXPECT_GT(report["runFrameCpuMicros"][field].get<double>(), 0.0) << field;
    for (const char* field : {"median", "max"}) EXPECT_TRUE(report["runAllocsPerFrame"][field].is_number()) << field;
    EXPECT_EQ(report["runAllocsPerFrame"]["median"], 0);
    // The bot saved on its way (licence, first run, the run's end) and went through the loadout.
    for (const char* field : {"median", "max"}) {
        EXPECT_TRUE(report["saveMainThreadMicros"][field].is_number()) << field;
        EXPECT_GT(report["saveMainThreadMicros"][field].get<double>(), 0) << field;
    }
    ASSERT_TRUE(report["startupMillis"].is_number());
    EXPECT_GT(report["startupMillis"].get<double>(), 0);
}

// No frame in which a run moves allocates on the main thread: not a segment's spawn, a pick-up,
// a power-up's icon, a hit's invincibility, nor a rank milestone with its save and its event.
// The counter sees every operator new. Each session covers all of those.
TEST(Autoplay, NoFrameOfAMovingRunAllocates) {
    for (const char* seed : {"1", "42"}) {
        SCOPED_TRACE(seed);
        const auto report = Autoplay(std::string("--runs 3 --seed ") + seed);
        ASSERT_FALSE(report.is_discarded());
        ASSERT_EQ(report["runs"].size(), 3u);
        int powerups = 0, hits = 0;
        double distance = 0;
        for (const auto& run : report["runs"]) {
            powerups += run["powerupsUsed"].get<int>();
            hits += run["hits"].get<int>();
            distance += run["distance"].get<double>();
        }
        // These three checks guard the last one: a session in which little happened would reach
        // zero allocations without proving anything.
        EXPECT_GT(powerups, 3);
        EXPECT_GT(hits, 3);
        EXPECT_GT(distance, 3 * 300.0) << "a few rank milestones";
        // The maximum, not the median, so a single allocating frame in any of the three runs fails
        // the test.
        EXPECT_EQ(report["runAllocsPerFrame"]["max"], 0);
    }
}

// With skill 0 the run has to end on its third hit and name the obstacle. Fewer frames than the
// limit of 9000 show that the session stopped at the death and did not idle on until the limit.
TEST(Autoplay, ABotThatNeverReactsDiesSoonOnAnObstacle) {
    const auto report = Autoplay("--seed 7 --frames 9000 --bot-skill 0");
    ASSERT_FALSE(report.is_discarded());
    ASSERT_EQ(report["runs"].size(), 1u);
    const auto& run = report["runs"][0];
    EXPECT_EQ(run["endedBy"], "death");
    EXPECT_EQ(run["hits"], 3);
    ASSERT_TRUE(run["obstacleType"].is_string());
    EXPECT_FALSE(run["obstacleType"].get<std::string>().empty());
    EXPECT_LT(report["frames"].get<int>(), 9000);
    EXPECT_LT(run["distance"].get<double>(), 300.0);
}

TEST(Autoplay, AtTheDefaultSkillItRunsFarPastTheFirstObstacles) {
    // One seed can end early on bad luck; the median over a few tracks is what the skill buys.
    std::vector<double> careless, skilled;
    // Each seed is played twice with only the skill changed, so both lists cover the same five
    // seeds.
    for (int seed = 1; seed <= 5; ++seed) {
        const auto lazy = Autoplay("--seed " + std::to_string(seed) + " --frames 20000 --bot-skill 0");
        const auto keen = Autoplay("--seed " + std::to_string(seed) + " --frames 20000");
        ASSERT_FALSE(lazy.is_discarded());
        ASSERT_FALSE(keen.is_discarded());
        careless.push_back(lazy["runs"][0]["distance"].get<double>());
        skilled.push_back(keen["runs"][0]["distance"].get<double>());
    }
    std::sort(careless.begin(), careless.end());
    std::sort(skilled.begin(), skilled.end());
    // Index 2 of five sorted distances is the median. The ratio alone would pass with 100 against
    // 310, so the next line also asks for a distance that is long in itself.
    EXPECT_GT(skilled[2], 3.0 * careless[2]);
    EXPECT_GT(skilled[2], 1000.0);  // the median run at the default skill passes 1,000 m
}

TEST(Autoplay, FiveRunsThroughTheMenusAreAllCreditedAndSaved) {
    nlohmann::json save;
    const auto report = Autoplay("--runs 5 --seed 3", &save);
    ASSERT_FALSE(report.is_discarded());
    ASSERT_FALSE(save.is_discarded());
    ASSERT_EQ(report["runs"].size(), 5u);
    // The session starts without a save and the bot is not told to shop, so the coins of the five
    // runs must add up to exactly the balance saved at the end.
    int coins = 0;
    std::vector<int> scores;
    for (const auto& run : report["runs"]) {
        EXPECT_EQ(run["endedBy"], "death");
        coins += run["coins"].get<int>();
        scores.push_back(run["score"].get<int>());
    }
    EXPECT_GT(coins, 0);
    // Sorting through reverse iterators puts the highest score first, the order the save's list is
    // checked against. Five runs must give five entries, so a score lost or recorded twice shows
    // up.
    std::sort(scores.rbegin(), scores.rend());
    EXPECT_EQ(save["coins"], coins);
    ASSERT_EQ(save["highscores"].size(), 5u);
    for (size_t i = 0; i < scores.size(); ++i) EXPECT_EQ(save["highscores"][i]["score"], scores[i]) << i;
    // The report's player is compared with the save as dumped from disk, so a change made after
    // the last save, or a field dropped in writing, fails here.
    const auto& player = report["player"];
    EXPECT_EQ(player["coins"], save["coins"]);
    EXPECT_EQ(player["premium"], save["premium"]);
    EXPECT_EQ(player["rank"], save["rank"]);
    EXPECT_EQ(player["highscores"], save["highscores"]);
    ASSERT_EQ(player["missions"].size(), save["missions"].size());
    for (size_t i = 0; i < save["missions"].size(); ++i) {
        EXPECT_EQ(player["missions"][i]["type"], save["missions"][i]["type"]);
        // Both sides are read back as float before comparing, so a difference in the digits the
        // two programs print does not count as a difference in value.
        EXPECT_FLOAT_EQ(player["missions"][i]["max"].get<float>(), save["missions"][i]["max"].get<float>());
        EXPECT_FLOAT_EQ(player["missions"][i]["progress"].get<float>(), save["missions"][i]["progress"].get<float>());
    }
    // The same session again gives the same report, player included.
    EXPECT_EQ(WithoutTiming(Autoplay("--runs 5 --seed 3")), WithoutTiming(report));
}

// A choice in the save that the content cannot serve (out of range, or naming a character or
// theme that is not shipped) still gives a run, with an owned character and theme that are
// loaded; the save keeps everything the player owned.
TEST(Autoplay, ASaveWithABadChoiceStillRunsAndKeepsWhatIsOwned) {
    // usedCharacter and usedTheme are indices into the list beside them, counted from 0: in the
    // third case index 1 picks Ghost, while 7 and -2 point outside their lists. The last case
    // leaves no theme to pick from at all.
    const struct {
        const char* name;
        std::vector<std::string> characters;
        int32_t usedCharacter;
        std::vector<std::string> themes;
        int32_t usedTheme;
    } cases[] = {
        {"character index past the end", {"White Cat"}, 7, {"Day"}, 0},
        {"negative character index", {"White Cat", "Ginger Fox"}, -2, {"Day"}, 0},
        {"character not shipped", {"White Cat", "Ghost"}, 1, {"Day"}, 0},
        {"only unshipped characters", {"Ghost"}, 0, {"Day"}, 0},
        {"theme index past the end", {"White Cat"}, 0, {"Day", "Night"}, 5},
        {"theme not shipped", {"White Cat"}, 0, {"Day", "Moon"}, 1},
        {"no theme at all", {"White Cat"}, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trilane::PlayerData player;
        player.characters = c.characters;
        player.usedCharacter = c.usedCharacter;
        player.themes = c.themes;
        player.usedTheme = c.usedTheme;
        player.licenceAccepted = true;
        // The save is encoded with the game's own SaveFormat, so the session meets a well-formed
        // file whose only trouble is the choice in it.
        const std::vector<uint8_t> bytes = trilane::SaveFormat::Encode(player);
        nlohmann::json save;
        // Skill 0 brings the run to a quick end. The expected ending is a death, so 6000 frames is
        // only a cap: a session stuck before or in the run would miss it.
        const auto report = Autoplay("--seed 7 --runs 1 --frames 6000 --bot-skill 0", &save, &bytes);
        ASSERT_FALSE(report.is_discarded());
        ASSERT_EQ(report["runs"].size(), 1u);
        EXPECT_EQ(report["runs"][0]["endedBy"], "death");
        ASSERT_FALSE(save.is_discarded());
        // Names that are not shipped are looked for too: Ghost and Moon must still be in the save,
        // since content the game lacks now is no reason to drop what the player owns.
        for (const std::string& name : c.characters)
            EXPECT_NE(std::find(save["characters"].begin(), save["characters"].end(), name), save["characters"].end())
                << name;
        for (const std::string& name : c.themes)
            EXPECT_NE(std::find(save["themes"].begin(), save["themes"].end(), name), save["themes"].end()) << name;
    }
}

// The hints of a first run change nothing in how the run plays: the bot swipes on through them,
// and the report is the one of a player who has run before. The first run leaves the save at 2.
TEST(Autoplay, AFirstRunWithItsHintsPlaysAsAnyOther) {
    nlohmann::json report[2], save[2];
    // The two players differ in ftueLevel alone, and level - 1 is the slot for the results, so
    // index 0 is the first run and index 1 the experienced player.
    for (int32_t level : {1, 2}) {
        trilane::PlayerData player;
        player.ftueLevel = level;
        player.licenceAccepted = true;
        const std::vector<uint8_t> bytes = trilane::SaveFormat::Encode(player);
        report[level - 1] = Autoplay("--seed 3 --runs 2", &save[level - 1], &bytes);
        ASSERT_FALSE(report[level - 1].is_discarded()) << level;
    }
    ASSERT_EQ(report[0]["runs"].size(), 2u);
    // Two runs are compared, so an effect of the hints that only showed in the run after the first
    // would be caught as well.
    EXPECT_EQ(WithoutTiming(report[0]), WithoutTiming(report[1]));
    EXPECT_EQ(save[0]["ftueLevel"], 2);
}

}  // namespace

// ---- advertisements

TEST(Autoplay, WithAdsTheBotContinuesARunByARewardedAdAndPlaysOnWithOneLife) {
    std::map<std::string, std::string> files{{"stderr", ""}};
    // The two null pointers skip the save dump and the starting save; only the log is wanted, to
    // confirm that the continue came from a granted reward.
    const auto report = Autoplay("--seed 3 --bot-ads", nullptr, nullptr, &files);
    ASSERT_FALSE(report.is_discarded());
    ASSERT_EQ(report["runs"].size(), 1u);
    const auto& run = report["runs"][0];
    EXPECT_EQ(run["continues"], 1);
    EXPECT_EQ(run["endedBy"], "death");
    EXPECT_NE(files["stderr"].find("Rewarded ad granted a reward: 1"), std::string::npos);
    // The same seed without ads is the baseline. It must show no continue, and the continued run
    // has to get further than it did.
    const auto plain = Autoplay("--seed 3");
    EXPECT_EQ(plain["runs"][0]["continues"], 0);
    // The second life carries the same run further.
    EXPECT_GT(run["distance"].get<double>(), plain["runs"][0]["distance"].get<double>());
}

TEST(Autoplay, TheConsentAnswerDecidesWhetherAdsLoadInTheSameLaunch) {
    // Each answer is tried in a fresh data folder, so consent is asked for anew and an earlier
    // answer cannot decide the outcome.
    const struct {
        const char* answer;
        bool ads;
    } cases[] = {{"decline", false}, {"accept", true}};
    for (const auto& c : cases) {
        std::map<std::string, std::string> files{{"stderr", ""}, {"consent.json", ""}};
        const auto report = Autoplay(std::string("--seed 3 --bot-ads --consent required --bot-consent ") + c.answer,
                                     nullptr, nullptr, &files);
        ASSERT_FALSE(report.is_discarded()) << c.answer;
        EXPECT_EQ(report["runs"][0]["continues"], c.ads ? 1 : 0) << c.answer;
        // Comparing the search result with c.ads tests both directions: after accepting, the line
        // must be in the log, and after declining it must be absent. The initialization line below
        // works the same way, so a refusal has to stop the ad service from starting and not merely
        // from showing an ad.
        EXPECT_EQ(files["stderr"].find("ad loaded.") != std::string::npos, c.ads) << c.answer;
        EXPECT_EQ(files["stderr"].find("Brevlo initialization complete.") != std::string::npos, c.ads) << c.answer;
        EXPECT_NE(files["consent.json"].find(c.ads ? "granted" : "declined"), std::string::npos) << c.answer;
    }
}

TEST(Autoplay, WithAdsTheSameArgumentsGiveTheSameReport) {
    // The plain sessions are already held to this; here the ads take part as well, and a second
    // run follows, so anything the first leaves behind has to be repeatable too.
    EXPECT_EQ(WithoutTiming(Autoplay("--seed 5 --bot-ads --runs 2")),
              WithoutTiming(Autoplay("--seed 5 --bot-ads --runs 2")));
}

TEST(Autoplay, ASessionThatShopsAndWatchesAdsWritesEveryEngineEventWithItsKeysInOrderAndTheAppEvents) {
    std::map<std::string, std::string> files{{"analytics_engine.jsonl", ""}, {"analytics_app.jsonl", ""}};
    const auto report = Autoplay("--seed 3 --bot-ads --bot-shop --runs 3", nullptr, nullptr, &files);
    ASSERT_FALSE(report.is_discarded());
    // The missions popup's ad row gave a third mission.
    EXPECT_EQ(report["player"]["missions"].size(), 3u);
    std::map<std::string, std::vector<std::string>> keys;
    std::istringstream engine(files["analytics_engine.jsonl"]);
    // The file holds one JSON object per line, so it is parsed line by line and not as a whole.
    for (std::string line; std::getline(engine, line);) {
        // ordered_json keeps the keys as they stand in the file. The plain json type sorts them by
        // name, and the order could then not be checked.
        const auto event = nlohmann::ordered_json::parse(line);
        std::vector<std::string> names;
        if (event["fields"].is_object())
            for (const auto& [key, value] : event["fields"].items()) names.push_back(key);
        // A later event of the same name replaces the earlier one, so the comparison sees the keys
        // of its last occurrence. An event whose fields are not an object is kept with an empty
        // list.
        keys[event["event"]] = names;
    }
    const std::map<std::string, std::vector<std::string>> expected{
        {"game_start", {"theme", "character", "accessory"}},
        {"level_complete", {"level_index"}},
        {"game_over", {"coins", "premium", "obstacle_type", "character_used", "theme_used", "score", "world_distance"}},
        {"currency_acquired", {"item_name", "amount", "source", "new_balance", "type"}},
        {"currency_spent", {"item_name", "amount", "type", "new_balance"}},
        {"store_opened", {"type"}},
        {"ad_offer", {}},
        {"post_install_action", {}},
        {"user_end_session", {"force_exit", "timer"}}};
    for (const auto& [event, fields] : expected) {
        // Checked before keys[event] is used, because that lookup inserts an empty list for a
        // missing name, and an absent ad_offer would then match its empty expectation.
        ASSERT_TRUE(keys.count(event)) << event;
        EXPECT_EQ(keys[event], fields) << event;
    }
    const std::string& app = files["analytics_app.jsonl"];
    // The quotes are part of the search, so a longer event name that merely contains one of these
    // does not count.
    for (const char* event : {"\"Game_Start\"", "\"Play_Button_MainMenu\"", "\"Reward Vedio Watched\""})
        EXPECT_NE(app.find(event), std::string::npos) << event;
}
