/*
 * Checks package names and reads or writes the manifest's list of them. Parse passes each listed
 * name through CheckName and keeps those for which it returns an empty text.
 */
#include "platform/assets/AssetBundleManifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace trilane {

std::string AssetBundleManifest::CheckName(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name.front() == '/') return "absolute path";
    if (name.find('\\') != std::string_view::npos) return "backslash in name";
    if (name.find(':') != std::string_view::npos) return "':' in name";
    // File calls that take C strings would stop at the NUL and open a different name.
    if (name.find('\0') != std::string_view::npos) return "NUL in name";
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" start reaches 2, the size, and the last part
    // comes out empty. For "a/b" start ends at 4, past the size of 3.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) return "empty path part";
        if (part == "..") return "'..' in path";
        if (part == ".") return "'.' in path";
        start = end + 1;
    }
    return {};
}

bool AssetBundleManifest::Contains(std::string_view name) const {
    return std::find(m_Bundles.begin(), m_Bundles.end(), name) != m_Bundles.end();
}

bool AssetBundleManifest::Parse(const nlohmann::json& document, std::vector<std::string>& errors) {
    // Cleared first, so an unusable document leaves an empty list rather than the old one.
    m_Bundles.clear();
    if (!document.is_object() || !document.contains("bundles") || !document["bundles"].is_array()) {
        errors.push_back("no \"bundles\" list");
        return false;
    }
    const auto format = document.find("format");
    // The number must be stored as an integer: 1.0 or "1" is refused just like a missing format.
    if (format == document.end() || !format->is_number_integer() || format->get<int64_t>() != k_Format) {
        errors.push_back("format " + (format == document.end() ? std::string("missing") : format->dump()) +
                         ", expected " + std::to_string(k_Format));
        return false;
    }
    for (const auto& item : document["bundles"]) {
        if (!item.is_string()) {
            errors.push_back("entry " + item.dump() + " is not a name");
            continue;
        }
        const std::string name = item.get<std::string>();
        if (const std::string why = CheckName(name); !why.empty()) {
            errors.push_back("refused package \"" + name + "\": " + why);
            continue;
        }
        // A repeated name is kept once, at its first place.
        if (!Contains(name)) m_Bundles.push_back(name);
    }
    return true;
}

// The platform is written for information; Parse does not look at it.
nlohmann::json AssetBundleManifest::ToJson(const std::string& platform) const {
    return {{"format", k_Format}, {"platform", platform}, {"bundles", m_Bundles}};
}

}  // namespace trilane
