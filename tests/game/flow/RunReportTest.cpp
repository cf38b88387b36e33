#include <gtest/gtest.h>
#include <malloc.h>

#include <nlohmann/json.hpp>

#include "game/flow/RunReport.h"

namespace trilane::test {
namespace {

// Small blocks and the large ones the allocator maps apart.
size_t HeapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(RunReport, AnHourOfFramesAtAThousandFramesASecondHoldsNoMoreMemory) {
    RunReport report;
    const size_t before = HeapInUse();
    constexpr int k_Frames = 3'600'000;
    for (int i = 0; i < k_Frames; ++i) report.AddFrame(100.0 + i % 50, static_cast<uint64_t>(i % 7 == 0));
    // Under a sanitizer's allocator mallinfo2 reads 0 throughout, and this checks nothing.
    EXPECT_LT(HeapInUse() - before, size_t{4096});
    EXPECT_EQ(report.frames(), uint64_t{k_Frames});
}

TEST(RunReport, TheFrameSummaryKeepsItsMeaning) {
    RunReport report;
    // 98 quick frames, one slow, one very slow; allocations in one frame of three.
    for (int i = 0; i < 98; ++i) report.AddFrame(120, i % 3 == 0 ? 2 : 0);
    report.AddFrame(5000, 9);
    report.AddFrame(40000.5, 0);
    const auto json = nlohmann::json::parse(report.ToJson());
    EXPECT_EQ(json["frames"], 100);
    EXPECT_EQ(json["frameMicros"]["median"], 120);
    EXPECT_NEAR(json["frameMicros"]["p99"].get<double>(), 5000, 5000 / 64.0);
    EXPECT_EQ(json["frameMicros"]["max"], 40000.5);
    EXPECT_EQ(json["allocsPerFrame"]["median"], 0);
    EXPECT_EQ(json["allocsPerFrame"]["max"], 9);
}

// The save times and the start-up come from outside the frames; without them the report says so.
TEST(RunReport, SaveTimesAndStartUpAreReportedWhenKnown) {
    RunReport report;
    auto json = nlohmann::json::parse(report.ToJson());
    EXPECT_EQ(json["saveMainThreadMicros"]["median"], 0);
    EXPECT_EQ(json["saveMainThreadMicros"]["max"], 0);
    EXPECT_TRUE(json["startupMillis"].is_null());
    FrameHistogram saves;
    for (double micros : {30.0, 40.0, 12000.0}) saves.Add(micros);
    report.SetSaveTimes(saves);
    report.SetStartupMillis(87.04);
    json = nlohmann::json::parse(report.ToJson());
    EXPECT_EQ(json["saveMainThreadMicros"]["median"], 40);
    EXPECT_EQ(json["saveMainThreadMicros"]["max"], 12000);
    EXPECT_EQ(json["startupMillis"], 87);
}

}  // namespace
}  // namespace trilane::test
