/*
 * Provides the object behind AppAnalytics::Get, made on first use unless Set installed another.
 * The local implementation logs events by name through its own AnalyticsFileService, so they end
 * up as JSON lines in a file, and its dependency check comes down to whether the data folder can
 * be created.
 */
#include "platform/analytics/AppAnalytics.h"

#include "platform/core/Application.h"
#include "platform/core/FileSystem.h"

namespace trilane {
namespace {

std::shared_ptr<AppAnalytics>& Installed() {
    static std::shared_ptr<AppAnalytics> sdk;
    return sdk;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached by a value that matches no case, such as one cast from an integer.
    return "UnavailableOther";
}

AppAnalytics& AppAnalytics::Get() {
    auto& sdk = Installed();
    if (!sdk) sdk = std::make_shared<LocalAppAnalytics>();
    return *sdk;
}

void AppAnalytics::Set(std::shared_ptr<AppAnalytics> sdk) { Installed() = std::move(sdk); }

LocalAppAnalytics::LocalAppAnalytics() : m_File(k_FileName) {}

void LocalAppAnalytics::LogEvent(const std::string& name) { m_File.CustomEvent(name, nullptr); }

void LocalAppAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    const bool folder = FileSystem::CreateDirectories(Application::persistentDataPath());
    // The callback runs before this method returns, so the caller must have its state ready first;
    // an empty one is skipped.
    if (onDone) onDone(folder ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
}

std::shared_ptr<AppAnalyticsHandle> LocalAppAnalytics::DefaultInstance() {
    if (!m_Handle) m_Handle = std::make_shared<AppAnalyticsHandle>(AppAnalyticsHandle{"[DEFAULT]"});
    return m_Handle;
}

}  // namespace trilane
