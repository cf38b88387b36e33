#include "platform/analytics/AnalyticsFileService.h"

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Time.h"

namespace trilane {
namespace {

// Single floats, so that 0.1f is written as 0.1 and not as its double expansion.
using EventJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

EventJson ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return EventJson(v); }, value);
}

}  // namespace

AnalyticsFileService::AnalyticsFileService(std::string fileName) : m_FileName(std::move(fileName)) {}

std::string AnalyticsFileService::path() const {
    return FileSystem::Join(Application::persistentDataPath(), m_FileName);
}

void AnalyticsFileService::CustomEvent(const std::string& name, const AnalyticsFields* fields) {
    EventJson line;
    line["event"] = name;
    line["fields"] = nullptr;
    if (fields) {
        line["fields"] = EventJson::object();
        for (const AnalyticsField& f : *fields) line["fields"][f.key] = ToJson(f.value);
    }
    line["time"] = Time::realtimeSinceStartup();
    // Invalid UTF-8 in a name or value is replaced rather than dropping the whole event.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    const std::string file = path();
    const FileSystem::WriteResult written = FileSystem::Append(file, text);
    if (written) {
        m_FailedPath.clear();
    } else if (m_FailedPath != file) {
        m_FailedPath = file;
        Debug::LogError("Analytics: cannot append to " + file + ": " + written.error);
    }
}

}  // namespace trilane
