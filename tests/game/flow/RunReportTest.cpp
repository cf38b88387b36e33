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

TEST(RunReport, RunFramesAreSummarisedApartFromTheOthers) {
    RunReport report;
    // Menu frames are slow and allocate; only the moving run's frames make the run figures.
    for (int i = 0; i < 50; ++i) report.AddFrame(9000, 40);
    for (int i = 0; i < 99; ++i) {
        report.AddFrame(200, 0);
        report.AddRunFrame(30 + i % 3, i == 7 ? 3 : 0);
    }
    report.AddRunFrame(700.25, 0);
    const auto json = nlohmann::json::parse(report.ToJson());
    EXPECT_EQ(report.runFrames(), 100u);
    EXPECT_EQ(json["runFrameCpuMicros"]["median"], 31);
    EXPECT_EQ(json["runFrameCpuMicros"]["p99"], 32);
    EXPECT_EQ(json["runFrameCpuMicros"]["max"], 700.25);
    EXPECT_EQ(json["runAllocsPerFrame"]["median"], 0);
    EXPECT_EQ(json["runAllocsPerFrame"]["max"], 3);
    EXPECT_EQ(json["allocsPerFrame"]["median"], 0);
    EXPECT_EQ(json["allocsPerFrame"]["max"], 40);
}

TEST(RunReport, EachWholeMinuteOfMovingIsSummarisedOnItsOwn) {
    RunReport report;
    report.dt = 1.0f / 30.0f;  // 1800 frames a minute
    report.BeginRun();
    for (int i = 0; i < 1800; ++i) report.AddRunFrame(i == 5 ? 900 : 40, 0);
    for (int i = 0; i < 1900; ++i) report.AddRunFrame(80, 0);  // the last 100 make no whole minute
    report.BeginRun();                                         // a new run counts its minutes from its own start
    for (int i = 0; i < 1800; ++i) report.AddRunFrame(20, 0);
    const auto json = nlohmann::json::parse(report.ToJson());
    const auto& minutes = json["runMinuteCpuMicros"];
    ASSERT_EQ(minutes.size(), 3u);
    const struct {
        int minute;
        double median;
    } expected[] = {{1, 40}, {2, 80}, {1, 20}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(minutes[i]["run"], 0);
        EXPECT_EQ(minutes[i]["minute"], expected[i].minute);
        EXPECT_EQ(minutes[i]["median"], expected[i].median);
    }
    EXPECT_EQ(minutes[0]["p99"], 40);  // one slow frame in 1800 is above the 99th percentile
    EXPECT_EQ(json["runFrameCpuMicros"]["max"], 900);
}

TEST(RunReport, WithoutRunFramesTheRunFiguresReadZero) {
    RunReport report;
    report.AddFrame(500, 2);
    const auto json = nlohmann::json::parse(report.ToJson());
    for (const char* field : {"median", "p99", "max"}) EXPECT_EQ(json["runFrameCpuMicros"][field], 0) << field;
    for (const char* field : {"median", "max"}) EXPECT_EQ(json["runAllocsPerFrame"][field], 0) << field;
    EXPECT_TRUE(json["runMinuteCpuMicros"].is_array());
    EXPECT_TRUE(json["runMinuteCpuMicros"].empty());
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
