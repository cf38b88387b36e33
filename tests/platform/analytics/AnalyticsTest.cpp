/*
 * Sends events through Analytics::CustomEvent and checks where they end up: by default as one JSON
 * object per line in a file in the data folder, or in whatever service SetService installed. The
 * expected lines are written by hand in one test and produced by the JSON library in another,
 * which pins the format down to the byte. The service is shared static state, so the fixture
 * resets it after every test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/EngineTestSupport.h"
#include "platform/analytics/Analytics.h"

namespace trilane::test {
namespace {

class AnalyticsTest : public EngineTest {
protected:
    void TearDown() override {
        // Drops a service the test installed, so that the next test starts with the default one.
        Analytics::SetService(nullptr);
        EngineTest::TearDown();
    }
    // A missing file gives an empty list, not a failure; the last test relies on this to show that
    // nothing was written.
    std::vector<std::string> Lines() {
        std::ifstream in(dataDir / Analytics::k_DefaultFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesWithTheirFieldsInOrder) {
    // Three frames of 0.25 s put the clock at 0.75, the time expected in both lines.
    Frames(3, 0.25f);
    Analytics::CustomEvent(
        "game_over",
        {{"score", 1200}, {"obstacle_type", std::string("Barrier")}, {"world_distance", 0.1f}, {"alive", false}});
    Analytics::CustomEvent("ad_offer");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The float 0.1f must come out as 0.1; widened to double first, it would print as
    // 0.10000000149011612.
    EXPECT_EQ(lines[0], R"({"event":"game_over","fields":{"score":1200,"obstacle_type":"Barrier","world_distance":0.1,)"
                        R"("alive":false},"time":0.75})");
    EXPECT_EQ(lines[1], R"({"event":"ad_offer","fields":null,"time":0.75})");
}

// Each line is exactly what the JSON library writes for the event, whatever its texts and numbers
// hold: quotes, backslashes, control characters, text beyond ASCII (valid or not), numbers that
// print in exponent form, and values that are not finite.
TEST_F(AnalyticsTest, EveryLineIsWhatTheJsonLibraryWrites) {
    using Json =
        nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
    struct Case {
        std::string name;
        AnalyticsFields fields;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // -2147483647 - 1 spells the lowest int, because 2147483648 does not fit an int and so cannot
    // simply be negated.
    const Case cases[] = {
        {"plain", {{"n", -2147483647 - 1}, {"f", 1.0f}, {"b", true}}},
        {"quote\"back\\slash", {{"tab\there", std::string("line\nbreak\r\b\f")}}},
        {std::string("ctrl\x01\x1f\x7f", 7), {{"s", std::string("\x02")}}},
        {"caf\xc3\xa9", {{"k\xc3\xa9", std::string("\xe2\x82\xac")}}},
        {"bad\xff", {{"s", std::string("\xc3")}}},
        {"floats", {{"big", 1e20f}, {"small", 1e-7f}, {"third", 1.0f / 3.0f}, {"zero", -0.0f}, {"inf", inf}}},
        {"empty", {}},
    };
    Frames(3, 0.25f);
    for (const Case& c : cases) Analytics::CustomEvent(c.name, c.fields);
    const auto lines = Lines();
    // Stops here on a wrong count, since the loop below indexes lines by case number.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        Json expected;
        expected["event"] = cases[i].name;
        // An empty field list is written as {}, unlike an event sent without a list, whose fields
        // are null.
        expected["fields"] = Json::object();
        for (const AnalyticsField& f : cases[i].fields)
            expected["fields"][f.key] = std::visit([](const auto& v) { return Json(v); }, f.value);
        expected["time"] = 0.75f;
        // On one line (-1), with valid non-ASCII text left unescaped (false). Invalid bytes become
        // U+FFFD where the library would otherwise throw, and infinity is written as null.
        EXPECT_EQ(lines[i], expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) << i;
    }
}

// A FIFO or folder where the log belongs is refused at once, with one error for the path.
TEST_F(AnalyticsTest, EventsForALogThatIsNotAFileAreDroppedWithoutWaiting) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "directory");
        const std::filesystem::path file = dataDir / Analytics::k_DefaultFileName;
        // Clears what the previous round left, as mkfifo fails on a path that exists.
        std::filesystem::remove_all(file);
        // Opening a FIFO for writing normally blocks until a reader appears, so a plain open would
        // hang the test here.
        if (fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else
            std::filesystem::create_directory(file);
        Analytics::SetService(nullptr);  // a fresh file service
        log.Clear();
        Analytics::CustomEvent("ad_offer");
        Analytics::CustomEvent("ad_offer");
        // Two events were sent but one error is logged: the second is dropped silently.
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains("Analytics: cannot append to " + file.string(), LogType::Error));
    }
}

TEST_F(AnalyticsTest, AnotherServiceCanTakeTheEvents) {
    struct Recorder : AnalyticsService {
        std::vector<std::string> names;
        void CustomEvent(const std::string& name, const AnalyticsFields* fields) override {
            // fields is null for an event sent without a list, so "+1" in the expected names shows
            // that the list itself arrived.
            names.push_back(name + (fields ? "+" + std::to_string(fields->size()) : ""));
        }
    };
    auto recorder = std::make_shared<Recorder>();
    Analytics::SetService(recorder);
    Analytics::CustomEvent("store_opened", {{"type", std::string("soft")}});
    Analytics::CustomEvent("post_install_action");
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"store_opened+1", "post_install_action"}));
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace trilane::test
