#pragma once
// The list of packages shipped with the game: <base>/manifest.json, written by trilane-pack:
//   {"format": 1, "platform": "Linux", "bundles": ["characters/whitecat", "themes/day"]}
// A package "group/name" lives in the file <base>/group/name.pack. Names that could leave the
// base folder (absolute, "..", ".", empty parts, backslashes, drive letters) are refused.
// Plain data; safe on any thread.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace trilane {

class AssetBundleManifest {
public:
    static constexpr int k_Format = 1;
    static constexpr const char* k_FileName = "manifest.json";
    static constexpr const char* k_PackageExtension = ".pack";

    // Package names in manifest order.
    const std::vector<std::string>& GetAllAssetBundles() const { return m_Bundles; }
    bool Contains(std::string_view name) const;

    // Keeps the valid names; each refused one is reported in errors. False when the document
    // itself is unusable.
    bool Parse(const nlohmann::json& document, std::vector<std::string>& errors);
    nlohmann::json ToJson(const std::string& platform) const;
    void Add(std::string name) { m_Bundles.push_back(std::move(name)); }

    // Empty when name is a safe relative package name; otherwise why it is not.
    static std::string CheckName(std::string_view name);
    // Relative file of a package inside the base folder.
    static std::string FileOf(std::string_view name) { return std::string(name) + k_PackageExtension; }

private:
    std::vector<std::string> m_Bundles;
};

}  // namespace trilane
