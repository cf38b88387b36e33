#pragma once
// The app-analytics SDK as the game sees it: plain named events without parameters, an
// asynchronous dependency check and the default application handle. A phone build puts the
// vendor's SDK behind this interface; desktop and headless builds use LocalAppAnalytics, which
// appends {"event": name, "fields": null, "time": seconds} lines to "analytics_app.jsonl" in the
// persistent data folder, beside the engine's "analytics_engine.jsonl". Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsFileService.h"

namespace trilane {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};

// Name of a status, as the SDK's error messages print it ("UnavailableMissing").
const char* DependencyStatusName(DependencyStatus status);

// What the SDK hands out once its dependencies are there.
struct AppAnalyticsHandle {
    std::string name;
};

class AppAnalytics {
public:
    virtual ~AppAnalytics() = default;
    virtual void LogEvent(const std::string& name) = 0;
    // onDone receives the status; it may run on another thread (the local SDK's does not).
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
    virtual std::shared_ptr<AppAnalyticsHandle> DefaultInstance() = 0;

    static AppAnalytics& Get();
    static void Set(std::shared_ptr<AppAnalytics> sdk);
};

class LocalAppAnalytics final : public AppAnalytics {
public:
    static constexpr const char* k_FileName = "analytics_app.jsonl";

    LocalAppAnalytics();
    void LogEvent(const std::string& name) override;
    // Available when the data folder can hold the event file; UnavailableMissing otherwise.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
    std::shared_ptr<AppAnalyticsHandle> DefaultInstance() override;

private:
    AnalyticsFileService m_File;
    std::shared_ptr<AppAnalyticsHandle> m_Handle;
};

}  // namespace trilane
