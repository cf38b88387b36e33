#pragma once
// Local stand-in for the engine's analytics service: appends one JSON line per event,
//     {"event": name, "fields": {key: value, ...} or null, "time": seconds}
// to a file in the persistent data folder. "time" is Time::realtimeSinceStartup(), so headless
// runs write the same lines every time. The folder is looked up at each event, so a changed
// --data-dir (or a test's temporary folder) takes effect at once.
#include <string>

#include "platform/analytics/AnalyticsService.h"

namespace trilane {

class AnalyticsFileService final : public AnalyticsService {
public:
    // fileName is relative to Application::persistentDataPath().
    explicit AnalyticsFileService(std::string fileName);

    void CustomEvent(const std::string& name, const AnalyticsFields* fields) override;

    // Full path of the file the next event goes to.
    std::string path() const;

private:
    // The event's line, formatted into m_Line without allocating once its capacity has grown;
    // false when a text holds bytes beyond ASCII, which take the JSON library's handling.
    bool FormatPlain(const std::string& name, const AnalyticsFields* fields);
    void FormatWithLibrary(const std::string& name, const AnalyticsFields* fields);
    const std::string& CurrentPath();

    std::string m_FileName;
    std::string m_Line;
    std::string m_Folder;  // the data folder m_Path was made for
    std::string m_Path;
    std::string m_FailedPath;  // last path that could not be written, logged once
};

}  // namespace trilane
