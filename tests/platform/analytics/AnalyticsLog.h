#pragma once
// Reads back the engine analytics events that the default service wrote in a data folder.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"

namespace trilane::test {

// The events called name, in the order they were sent; none when the file does not exist.
inline std::vector<nlohmann::ordered_json> AnalyticsEventsIn(const std::filesystem::path& dataDir,
                                                             const std::string& name) {
    std::vector<nlohmann::ordered_json> found;
    std::ifstream in(dataDir / Analytics::k_DefaultFileName);
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::ordered_json::parse(line);
        if (event["event"] == name) found.push_back(event);
    }
    return found;
}

}  // namespace trilane::test
