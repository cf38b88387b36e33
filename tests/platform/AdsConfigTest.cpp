/*
 * Checks how the ad settings are read, both from a file on disk and from JSON that is already
 * parsed. The bad files form a table, and each entry runs as its own test: it writes the text into
 * the test's data directory, loads the settings and looks for the expected error. The good case
 * skips the disk and checks that the values given arrive in the config.
 */
#include <gtest/gtest.h>

#include "platform/EngineTestSupport.h"
#include "platform/ads/AdsConfig.h"
#include "platform/core/ConfigFile.h"
#include "platform/core/FileSystem.h"

namespace trilane::test {
namespace {

// Each bad file falls back to the safe test settings and says why.
struct BadFile {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* text;  // null: no file at all
    // A part of the expected error message is enough.
    const char* logged;
};

class AdsConfigFileTest : public EngineTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(AdsConfigFileTest, ABadFileIsLoggedAndGivesTheSafeTestSettings) {
    const BadFile bad = GetParam();
    // Comes before the write, so that the file lands where the loader will look for it.
    Application::SetStreamingAssetsPath(dataDir.string());
    if (bad.text) FileSystem::WriteAtomic(ConfigFile::PathOf(AdsConfig::k_FileName), std::string_view(bad.text));
    const AdsConfig config = AdsConfig::Load();
    EXPECT_TRUE(log.Contains(bad.logged, LogType::Error)) << bad.logged;
    // This holds even for the file that says "test": false: without ad units the config goes back
    // to test mode.
    EXPECT_TRUE(config.test);
    EXPECT_FLOAT_EQ(config.fillRate, 1.0f);
    EXPECT_FALSE(config.TestUnit(AdFormat::Rewarded).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, AdsConfigFileTest,
    ::testing::Values(BadFile{"missing", nullptr, "no such file; safe test settings are used"},
                      BadFile{"not_json", "{\"test\": fals", "is not a JSON object; safe test settings are used"},
                      BadFile{"a_list", "[1, 2]", "is not a JSON object"},
                      BadFile{"fill_out_of_range", "{\"fillRate\": 3}", "\"fillRate\" should be a number from 0"},
                      BadFile{"test_not_a_bool", "{\"test\": \"no\"}", "\"test\" should be true or false"},
                      BadFile{"production_without_units", "{\"test\": false}", "no ad units are set"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsConfig, TheFileDecidesTestModeAndTheUnits) {
    const auto json = nlohmann::json::parse(R"({"test": false, "units": {"RewardedID": "11/22", "IntID_P": "11/33"},
        "testDeviceIds": ["SIMULATOR", "3f2b8c1e-7d4a-4e9b-a6c5-0d1e2f3a4b5c"], "fillRate": 0.25, "seed": 9})");
    const AdsConfig config = AdsConfig::FromJson(json);
    EXPECT_FALSE(config.test);
    EXPECT_EQ(config.units.RewardedID, "11/22");
    EXPECT_EQ(config.units.IntID_P, "11/33");
    EXPECT_EQ(config.testDeviceIds.size(), 2u);
    EXPECT_FLOAT_EQ(config.fillRate, 0.25f);
    EXPECT_EQ(config.seed, 9u);
}

}  // namespace
}  // namespace trilane::test
