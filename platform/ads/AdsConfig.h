#pragma once
// The ad settings shipped with the build (config/ads.json under the streaming assets):
//     {"test": true,
//      "units": {"BannerID_Menu": "<publisher>/<unit>", ... the nine unit fields ...},
//      "testUnits": {"banner": ..., "interstitial": ..., "rewarded": ..., "rewardedInterstitial": ...,
//                    "appOpen": ..., "native": ...},
//      "testDeviceIds": ["SIMULATOR", "<8-4-4-4-12 hexadecimal>"],
//      "loadDelaySeconds": 1.0, "fillRate": 1.0, "seed": 20240, "rewardedSeconds": 5}
// A missing or damaged file, or a bad value, is logged and gives the safe test settings: test
// mode on, the local SDK's published test units, every ad filling after a second.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"

namespace trilane {

struct AdUnitIds {
    std::string BannerID_Menu, BannerID_GamePlay, IntID, IntID_P, RewardedID, OpenAppID, NativeAdanceID, bannerID_Rect,
        RewardedIntID;
};

struct AdsConfig {
    static constexpr const char* k_FileName = "ads.json";

    AdUnitIds units;  // the build's own ad units; unused while test is set
    bool test = true;
    // The published test unit of each format (banner, interstitial, rewarded, rewarded
    // interstitial, app-open, native), in the network's "publisher/unit" form.
    std::string testUnits[6] = {"0000000000000000/0000000001", "0000000000000000/0000000002",
                                "0000000000000000/0000000003", "0000000000000000/0000000004",
                                "0000000000000000/0000000005", "0000000000000000/0000000006"};
    std::vector<std::string> testDeviceIds{"SIMULATOR"};
    float loadDelaySeconds = 1.0f;  // real seconds from a request to its answer (spread 0.75x..1.25x)
    float fillRate = 1.0f;          // chance that a request fills, 0..1
    uint32_t seed = 1;              // the SDK's own generator; the game's Random is never touched
    float rewardedSeconds = 5.0f;   // a rewarded ad counts down this long before it rewards

    // The published test unit of a format (Banner for all three banners).
    const std::string& TestUnit(AdFormat format) const;

    // The shipped file, or the safe test settings when it cannot be used. Read once per
    // streaming-assets folder, so that a bad file is reported once.
    static const AdsConfig& Shipped();
    static AdsConfig Load();
    // Settings from a parsed file; every bad or missing entry keeps its safe value (logged when bad).
    static AdsConfig FromJson(const nlohmann::json& json);
};

}  // namespace trilane
