/*
 * Turns each custom event into one line of JSON and appends it to a file under the persistent data
 * folder. CustomEvent first tries FormatPlain, which builds the text by hand in the reused m_Line;
 * when that meets a byte beyond ASCII, FormatWithLibrary rebuilds the whole line through the JSON
 * library. The hand-written helpers therefore follow the library's output for ASCII input, or the
 * file would mix two styles. CurrentPath then supplies the target, and a failed append is logged
 * only when its path differs from the last one that failed.
 */
#include "platform/analytics/AnalyticsFileService.h"

#include <charconv>
#include <cmath>
#include <cstdio>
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

// As the library escapes ASCII text; false for any other byte.
bool AppendPlainString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // char may be signed: without the cast, byte 0xC3 could read as -61 and slip past the test
        // below.
        const auto byte = static_cast<unsigned char>(c);
        // The opening quote and earlier characters stay in out on failure, so the caller must
        // discard the buffer; FormatWithLibrary does so by assigning m_Line afresh.
        if (byte >= 0x80) return false;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", byte);
                    out += code;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return true;
}

// As the library writes a single float (shortest round trip, "null" when not finite).
void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[64];
    const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<size_t>(end - digits));
}

bool AppendValue(std::string& out, const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return AppendPlainString(out, *text);
    if (const auto* number = std::get_if<float>(&value)) {
        AppendFloat(out, *number);
    } else if (const auto* integer = std::get_if<int32_t>(&value)) {
        // The longest int32_t, -2147483648, takes 11 characters, so to_chars cannot run out of
        // room and its error code needs no check.
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof digits, *integer);
        out.append(digits, static_cast<size_t>(written.ptr - digits));
    } else {
        out += std::get<bool>(value) ? "true" : "false";
    }
    return true;
}

}  // namespace

AnalyticsFileService::AnalyticsFileService(std::string fileName) : m_FileName(std::move(fileName)) {
    m_Line.reserve(256);
}

std::string AnalyticsFileService::path() const {
    return FileSystem::Join(Application::persistentDataPath(), m_FileName);
}

const std::string& AnalyticsFileService::CurrentPath() {
    const std::string& folder = Application::persistentDataPath();
    // The path is joined again only for the first event or after the data folder has changed;
    // otherwise the cached string is returned.
    if (m_Path.empty() || folder != m_Folder) {
        m_Folder = folder;
        m_Path = path();
    }
    return m_Path;
}

bool AnalyticsFileService::FormatPlain(const std::string& name, const AnalyticsFields* fields) {
    m_Line.assign("{\"event\":");
    if (!AppendPlainString(m_Line, name)) return false;
    m_Line += ",\"fields\":";
    if (fields) {
        m_Line += '{';
        for (size_t i = 0; i < fields->size(); ++i) {
            if (i > 0) m_Line += ',';
            if (!AppendPlainString(m_Line, (*fields)[i].key)) return false;
            m_Line += ':';
            if (!AppendValue(m_Line, (*fields)[i].value)) return false;
        }
        m_Line += '}';
    } else {
        m_Line += "null";
    }
    m_Line += ",\"time\":";
    AppendFloat(m_Line, Time::realtimeSinceStartup());
    m_Line += "}\n";
    return true;
}

void AnalyticsFileService::FormatWithLibrary(const std::string& name, const AnalyticsFields* fields) {
    EventJson line;
    line["event"] = name;
    // Set before the null check so that the key exists either way and, the map being ordered, sits
    // between event and time as in FormatPlain.
    line["fields"] = nullptr;
    if (fields) {
        line["fields"] = EventJson::object();
        for (const AnalyticsField& f : *fields) line["fields"][f.key] = ToJson(f.value);
    }
    line["time"] = Time::realtimeSinceStartup();
    // Invalid UTF-8 in a name or value is replaced rather than dropping the whole event.
    m_Line = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void AnalyticsFileService::CustomEvent(const std::string& name, const AnalyticsFields* fields) {
    if (!FormatPlain(name, fields)) FormatWithLibrary(name, fields);
    const std::string& file = CurrentPath();
    const FileSystem::WriteResult written = FileSystem::Append(file, m_Line);
    // Clearing on success lets a later failure on the same path be logged again; while failures
    // repeat, the path matches and they stay silent.
    if (written) {
        m_FailedPath.clear();
    } else if (m_FailedPath != file) {
        m_FailedPath = file;
        Debug::LogError("Analytics: cannot append to " + file + ": " + written.error);
    }
}

}  // namespace trilane
