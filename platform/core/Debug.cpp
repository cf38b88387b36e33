/*
 * Sends each message to stderr, if echo is on, and then to the registered listeners. The listener
 * list and its ids sit behind one mutex, while the echo flag is atomic so that it can be read
 * without the lock. LogCapture is such a listener: it copies entries under a mutex of its own,
 * taken while the list's mutex is held.
 */
#include "platform/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <utility>

namespace trilane {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextId = 1;
    std::atomic<bool> echo{true};
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning:
            return "[warning] ";
        case LogType::Error:
            return "[error] ";
        default:
            return "";
    }
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, std::string_view message) {
    LogState& s = State();
    if (s.echo.load(std::memory_order_relaxed)) {
        // A string_view need not end in a null character, hence the explicit length.
        std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
    }
    // Held while the listeners run, so a listener must not log, or add or remove listeners: the
    // mutex is not recursive.
    std::lock_guard lock(s.mutex);
    if (s.listeners.empty()) return;
    LogEntry entry{type, std::string(message)};
    for (auto& [id, listener] : s.listeners) listener(entry);
}

void Debug::SetEcho(bool echo) { State().echo = echo; }

bool Debug::echo() { return State().echo.load(std::memory_order_relaxed); }

int Debug::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A removed id is not handed out again, so removing it twice does nothing.
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    m_Id = Debug::AddListener([this](const LogEntry& e) {
        std::lock_guard lock(m_Mutex);
        m_Entries.push_back(e);
    });
}

// RemoveListener waits for the list's mutex, so once it returns no other thread is still inside
// the callback that uses the members about to go.
LogCapture::~LogCapture() { Debug::RemoveListener(m_Id); }

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(m_Mutex);
    return m_Entries;
}

bool LogCapture::Contains(std::string_view text, LogType type) const {
    std::lock_guard lock(m_Mutex);
    for (const auto& e : m_Entries)
        if (e.type == type && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(m_Mutex);
    for (const auto& e : m_Entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogType type) const {
    std::lock_guard lock(m_Mutex);
    int n = 0;
    for (const auto& e : m_Entries) n += e.type == type;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Entries.clear();
}

}  // namespace trilane
