/*
 * Builds the ad settings from JSON, starting from the struct's own defaults and replacing them
 * with what the file supplies. Shipped caches what Load returns, Load hands the parsed file to
 * FromJson, and FromJson ends with a check that turns test mode back on when no rewarded unit was
 * given.
 */
#include "platform/ads/AdsConfig.h"

#include <limits>

#include "platform/core/Application.h"
#include "platform/core/ConfigFile.h"
#include "platform/core/Debug.h"

namespace trilane {
namespace {

const std::string k_What = std::string("Ad configuration ") + AdsConfig::k_FileName;

// In the order of AdsConfig::testUnits, which TestUnit's switch indexes as well; a change of order
// has to be made in all three.
const char* const k_TestUnitKeys[] = {"banner",  "interstitial", "rewarded", "rewardedInterstitial",
                                      "appOpen", "native"};

void ReadUnits(const nlohmann::json& units, AdUnitIds& out) {
    // Paired by position with keys below: fields[i] takes the value of keys[i], so a new unit goes
    // at the same place in both lists.
    std::string* fields[] = {&out.BannerID_Menu,  &out.BannerID_GamePlay, &out.IntID,
                             &out.IntID_P,        &out.RewardedID,        &out.OpenAppID,
                             &out.NativeAdanceID, &out.bannerID_Rect,     &out.RewardedIntID};
    const char* const keys[] = {"BannerID_Menu", "BannerID_GamePlay", "IntID",         "IntID_P",      "RewardedID",
                                "OpenAppID",     "NativeAdanceID",    "bannerID_Rect", "RewardedIntID"};
    for (size_t i = 0; i < std::size(keys); ++i) *fields[i] = ConfigFile::StringAt(units, keys[i], "", k_What);
}

// A missing list keeps the default, and entries that are not strings are dropped: a list of "A", 5
// and "B" gives A and B. A list with no strings in it still replaces the default.
void ReadTestDevices(const nlohmann::json& json, std::vector<std::string>& out) {
    const auto found = json.find("testDeviceIds");
    if (found == json.end()) return;
    if (!found->is_array()) {
        Debug::LogError(k_What + ": \"testDeviceIds\" should be a list of strings; the default is used");
        return;
    }
    std::vector<std::string> ids;
    for (const auto& id : *found)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    out = std::move(ids);
}

}  // namespace

const std::string& AdsConfig::TestUnit(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return testUnits[0];
        case AdFormat::Interstitial:
            return testUnits[1];
        case AdFormat::Rewarded:
            return testUnits[2];
        case AdFormat::RewardedInterstitial:
            return testUnits[3];
        case AdFormat::AppOpen:
            return testUnits[4];
        case AdFormat::Native:
            return testUnits[5];
    }
    return testUnits[0];
}

// The flag forces a read on the first call, whatever the folder is. A change of folder reloads
// into the same static object, so references handed out earlier then show the new settings.
const AdsConfig& AdsConfig::Shipped() {
    static std::string folder;
    static AdsConfig config;
    static bool read = false;
    if (!read || folder != Application::streamingAssetsPath()) {
        folder = Application::streamingAssetsPath();
        config = Load();
        read = true;
    }
    return config;
}

AdsConfig AdsConfig::Load() {
    const auto json = ConfigFile::Read(k_FileName);
    return json ? FromJson(*json) : AdsConfig{};
}

AdsConfig AdsConfig::FromJson(const nlohmann::json& json) {
    AdsConfig config;
    config.test = ConfigFile::BoolAt(json, "test", true, k_What);
    if (const auto units = json.find("units"); units != json.end() && units->is_object())
        ReadUnits(*units, config.units);
    if (const auto tests = json.find("testUnits"); tests != json.end() && tests->is_object())
        for (size_t i = 0; i < std::size(k_TestUnitKeys); ++i)
            config.testUnits[i] = ConfigFile::StringAt(*tests, k_TestUnitKeys[i], config.testUnits[i], k_What);
    ReadTestDevices(json, config.testDeviceIds);
    config.loadDelaySeconds = ConfigFile::NumberAt(json, "loadDelaySeconds", config.loadDelaySeconds, 0, 60, k_What);
    config.fillRate = ConfigFile::NumberAt(json, "fillRate", config.fillRate, 0, 1, k_What);
    // Read through a float, which holds every whole number up to 16777216 (2 to the power 24)
    // exactly, so a seed within the range loses nothing in the cast.
    config.seed = static_cast<uint32_t>(
        ConfigFile::NumberAt(json, "seed", static_cast<float>(config.seed), 0, 16777216.0f, k_What));
    config.rewardedSeconds = ConfigFile::NumberAt(json, "rewardedSeconds", config.rewardedSeconds, 0, 60, k_What);
    // Production units would let a build without them ask for nothing but errors; test units
    // always answer.
    if (!config.test && config.units.RewardedID.empty()) {
        Debug::LogError(k_What + ": test mode is off but no ad units are set; the test units are used");
        config.test = true;
    }
    return config;
}

}  // namespace trilane
