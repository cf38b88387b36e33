/*
 * Finds content mistakes by loading packed entries through the engine and counting what gets
 * logged. The manifest leads to package files, each file is decoded into entries, and the entries
 * become an in-memory bundle from which every asset is loaded with log capture on. Before the
 * load, the types this build has no registration for are collected, and captured messages naming
 * one of them are left out of the count. Problem counts travel back up as return values, with an
 * unreadable file or manifest counting as one.
 */
#include "tools/trilane-pack/ContentCheck.h"

#include <cctype>
#include <set>

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/FileSystem.h"
#include "tools/trilane-pack/Packer.h"

namespace trilane::pack {
namespace {

using nlohmann::json;

// Walks the node tree depth first, adding each component's type name to the set. Nodes, arrays or
// entries of an unexpected kind are skipped silently, since this pass only gathers names.
void CollectComponentTypes(const json& node, std::set<std::string>& out) {
    if (!node.is_object()) return;
    if (node.contains("components") && node["components"].is_array())
        for (const json& c : node["components"])
            if (c.is_object() && c.contains("type") && c["type"].is_string()) out.insert(c["type"].get<std::string>());
    if (node.contains("children") && node["children"].is_array())
        for (const json& child : node["children"]) CollectComponentTypes(child, out);
}

// Type names the package uses that this build cannot make.
std::set<std::string> UnregisteredTypes(const std::vector<PackageFile::Entry>& entries) {
    std::set<std::string> components, missing;
    for (const PackageFile::Entry& e : entries) {
        // Object entries are judged by their components, so their own type is never looked up in
        // the asset registry.
        if (e.type == PackageFile::k_ObjectType) {
            CollectComponentTypes(e.data, components);
            continue;
        }
        if (!AssetRegistry::Find(e.type)) missing.insert(e.type);
        // Behaviours sit inside an asset's data and have a registry of their own, so an asset
        // whose type is known can still add missing names here.
        if (e.data.is_object() && e.data.contains("behaviours") && e.data["behaviours"].is_array())
            for (const json& b : e.data["behaviours"])
                if (b.is_object() && b.contains("type") && b["type"].is_string() &&
                    !StateMachineBehaviour::IsRegistered(b["type"].get<std::string>()))
                    missing.insert(b["type"].get<std::string>());
    }
    // Looked up after the loop from a set, so a component used by many objects is tested once.
    for (const std::string& c : components)
        if (!ComponentRegistry::IsRegistered(c)) missing.insert(c);
    return missing;
}

// The cast matters because isalnum is undefined for negative values, which a plain char can hold
// for non-ASCII bytes.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

bool ContentCheck::NamesAny(const std::string& message, const std::set<std::string>& missing) {
    // Tries every occurrence, because an early one may be part of a longer word. With the type
    // "Coin", "CoinSpawner has no Coin" fails at position 0, where an "S" follows, and matches at
    // the last word.
    for (const std::string& type : missing)
        for (size_t at = message.find(type); at != std::string::npos; at = message.find(type, at + 1)) {
            const size_t end = at + type.size();
            if ((at == 0 || !IsNameChar(message[at - 1])) && (end == message.size() || !IsNameChar(message[end])))
                return true;
        }
    return false;
}

int ContentCheck::PackAndCheck(const std::string& contentDir, const std::string& outDir, const std::string& platform) {
    // A failed pack ends here, so the check never runs on output that is incomplete or left from
    // an earlier run.
    if (PackAll(contentDir, outDir, platform) != 0) return 1;
    return CheckAll(outDir, platform) == 0 ? 0 : 1;
}

int ContentCheck::CheckPackage(const std::string& packageFile, const std::string& packageName) {
    std::vector<uint8_t> bytes;
    std::vector<PackageFile::Entry> entries;
    std::string error;
    const FileSystem::ReadResult read = FileSystem::ReadBytes(packageFile, bytes);
    if (!read) error = read.Describe();
    // Decode runs only after a successful read, so the read's own description stays in the error
    // for the message below.
    if (!read || !PackageFile::Decode(bytes, entries, error)) {
        Debug::LogError("trilane-pack: " + packageName + ": " + error);
        return 1;
    }
    return CheckEntries(std::move(entries), packageName);
}

int ContentCheck::CheckEntries(std::vector<PackageFile::Entry> entries, const std::string& packageName) {
    // Must come before the entries are moved into the bundle below.
    const std::set<std::string> missing = UnregisteredTypes(entries);
    for (const std::string& type : missing)
        Debug::LogWarning("trilane-pack: " + packageName + ": type \"" + type +
                          "\" is not registered in this build; what uses it is not checked");
    std::vector<LogEntry> problems;
    {
        // Loading reports mistakes through the log, so the results of Load are ignored and the
        // captured entries are the outcome. Echo is off meanwhile and then put back to the
        // caller's setting.
        LogCapture capture;
        const bool echo = Debug::echo();
        Debug::SetEcho(false);
        AssetBundle bundle(packageName, std::move(entries));
        for (const std::string& name : bundle.GetAllAssetNames()) bundle.Load(name);
        Debug::SetEcho(echo);
        // Warnings count as problems too; only plain log messages are dropped.
        for (const LogEntry& entry : capture.entries())
            if (entry.type != LogType::Log && !NamesAny(entry.message, missing)) problems.push_back(entry);
    }
    // Logged once the capture's scope has closed, and as errors whatever their original level.
    for (const LogEntry& p : problems) Debug::LogError("trilane-pack: check: " + p.message);
    return static_cast<int>(problems.size());
}

int ContentCheck::CheckAll(const std::string& outDir, const std::string& platform) {
    const std::string base = FileSystem::Join(FileSystem::Join(outDir, "AssetBundles"), platform);
    std::string text;
    if (!FileSystem::ReadText(FileSystem::Join(base, AssetBundleManifest::k_FileName), text)) {
        Debug::LogError("trilane-pack: check: no manifest in " + base);
        return 1;
    }
    AssetBundleManifest manifest;
    std::vector<std::string> errors;
    // With exceptions turned off, malformed text gives a discarded value, which is handed to Parse
    // like any other document.
    const json document = json::parse(text, nullptr, false);
    if (!manifest.Parse(document, errors)) {
        Debug::LogError("trilane-pack: check: the manifest in " + base + " cannot be read");
        return 1;
    }
    int problems = static_cast<int>(errors.size());
    for (const std::string& name : manifest.GetAllAssetBundles())
        problems += CheckPackage(FileSystem::Join(base, AssetBundleManifest::FileOf(name)), name);
    return problems;
}

}  // namespace trilane::pack
