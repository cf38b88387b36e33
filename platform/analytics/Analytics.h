#pragma once
// The engine's analytics custom events, reached directly by game code:
//     Analytics::CustomEvent("user_end_session", {{"force_exit", false}, {"timer", 12.5f}});
// Events go to the installed AnalyticsService; by default an AnalyticsFileService writing
// "analytics_engine.jsonl" in the persistent data folder. Main thread only. Results are not
// reported: the game sends and moves on.
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsService.h"

namespace trilane {

class Analytics {
public:
    static constexpr const char* k_DefaultFileName = "analytics_engine.jsonl";

    // An event without a dictionary.
    static void CustomEvent(const std::string& name);
    static void CustomEvent(const std::string& name, const AnalyticsFields& fields);

    // Replaces the service (a phone build's SDK, a test double); null restores the default.
    static void SetService(std::shared_ptr<AnalyticsService> service);
    static AnalyticsService& service();
};

}  // namespace trilane
