#pragma once
// The engine's analytics custom-event service, as the game sees it: an event name with an
// optional dictionary of named values. A phone build puts the vendor's SDK behind this
// interface; the desktop and headless builds use AnalyticsFileService.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace trilane {

// One boxed value of an event: int, float, bool or string.
using AnalyticsValue = std::variant<bool, int32_t, float, std::string>;

struct AnalyticsField {
    std::string key;
    AnalyticsValue value;
};

// Keys stay in the order they were added; services that keep order report them that way.
using AnalyticsFields = std::vector<AnalyticsField>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // fields is null for an event sent without a dictionary. Main thread only. Never throws;
    // a service that cannot deliver logs the problem itself.
    virtual void CustomEvent(const std::string& name, const AnalyticsFields* fields) = 0;
};

}  // namespace trilane
