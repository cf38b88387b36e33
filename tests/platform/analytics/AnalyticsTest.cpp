#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/EngineTestSupport.h"
#include "platform/analytics/Analytics.h"

namespace trilane::test {
namespace {

class AnalyticsTest : public EngineTest {
protected:
    void TearDown() override {
        Analytics::SetService(nullptr);
        EngineTest::TearDown();
    }
    std::vector<std::string> Lines() {
        std::ifstream in(dataDir / Analytics::k_DefaultFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesWithTheirFieldsInOrder) {
    Frames(3, 0.25f);
    Analytics::CustomEvent(
        "game_over",
        {{"score", 1200}, {"obstacle_type", std::string("Barrier")}, {"world_distance", 0.1f}, {"alive", false}});
    Analytics::CustomEvent("ad_offer");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"game_over","fields":{"score":1200,"obstacle_type":"Barrier","world_distance":0.1,)"
                        R"("alive":false},"time":0.75})");
    EXPECT_EQ(lines[1], R"({"event":"ad_offer","fields":null,"time":0.75})");
}

// A FIFO or folder where the log belongs is refused at once, with one error for the path.
TEST_F(AnalyticsTest, EventsForALogThatIsNotAFileAreDroppedWithoutWaiting) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "directory");
        const std::filesystem::path file = dataDir / Analytics::k_DefaultFileName;
        std::filesystem::remove_all(file);
        if (fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else
            std::filesystem::create_directory(file);
        Analytics::SetService(nullptr);  // a fresh file service
        log.Clear();
        Analytics::CustomEvent("ad_offer");
        Analytics::CustomEvent("ad_offer");
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains("Analytics: cannot append to " + file.string(), LogType::Error));
    }
}

TEST_F(AnalyticsTest, AnotherServiceCanTakeTheEvents) {
    struct Recorder : AnalyticsService {
        std::vector<std::string> names;
        void CustomEvent(const std::string& name, const AnalyticsFields* fields) override {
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
