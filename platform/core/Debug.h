#pragma once
// Logging for the engine and the game. Messages go to stderr; tests capture them with LogCapture.
// Safe to call from any thread (asset workers log too); listeners run on the calling thread.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace trilane {

enum class LogType { Log, Warning, Error };

struct LogEntry {
    LogType type;
    std::string message;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Echo to stderr (default on). Tests that flood the log may turn it off.
    static void SetEcho(bool echo);
    static bool echo();

    using Listener = std::function<void(const LogEntry&)>;
    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects every message written while it lives. Not for per-frame use in the game.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    bool Contains(std::string_view text, LogType type) const;
    bool Contains(std::string_view text) const;
    int Count(LogType type) const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<LogEntry> m_Entries;
    int m_Id;
};

}  // namespace trilane
