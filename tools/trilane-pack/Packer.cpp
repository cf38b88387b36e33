/*
 * Turns a content tree into package files plus a manifest, and prints a built package back as
 * JSON. PackAll gets a sorted list of package folders from FindPackages, encodes each one, and
 * records it in both the manifest and the set of files to keep. RemoveStale then deletes the
 * package files outside that set, and the manifest is written last. A failure in one package is
 * logged and turns the result to 1, but the loop goes on with the next.
 */
#include "tools/trilane-pack/Packer.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/assets/AssetBundleManifest.h"
#include "platform/assets/PackageFile.h"
#include "platform/core/Debug.h"
#include "platform/core/FileSystem.h"
#include "tools/trilane-pack/PackageSource.h"

namespace trilane::pack {
namespace {

namespace fs = std::filesystem;

// A folder lands in at most one of the two lists, and names are paths below the packages root with
// forward slashes on any platform.
struct PackageFolders {
    std::vector<std::pair<std::string, fs::path>> packages;  // by name, in name order
    // Folders that hold objects or assets but no package.json: a package whose file went
    // missing, which would otherwise vanish from the game without a word.
    std::vector<std::string> withoutManifest;
};

// The error_code overloads make a missing or unreadable folder count as "no" instead of throwing.
// An empty objects folder is enough for a yes.
bool HoldsPackageContent(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "objects", ec) || fs::is_directory(folder / "assets", ec);
}

// Walks down from the root, whose own files are not looked at. For
// characters/whitecat/package.json, "characters" has neither a package.json nor content folders,
// so the walk continues into it and finds "characters/whitecat".
PackageFolders FindPackages(const fs::path& root) {
    PackageFolders found;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return found;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_directory()) continue;
        const std::string name = fs::relative(it->path(), root).generic_string();
        if (fs::exists(it->path() / "package.json"))
            found.packages.emplace_back(name, it->path());
        else if (HoldsPackageContent(it->path()))
            found.withoutManifest.push_back(name);
        else
            continue;
        // Reached for both kinds of package folder, since only the plain grouping folders take the
        // continue above. A package.json deeper inside a package is therefore never taken for a
        // package of its own.
        it.disable_recursion_pending();  // a package's own subfolders are its objects and assets
    }
    // Directory iteration has no defined order; sorting here keeps the manifest and the log the
    // same from run to run.
    std::sort(found.packages.begin(), found.packages.end());
    std::sort(found.withoutManifest.begin(), found.withoutManifest.end());
    return found;
}

// True means the file now holds these bytes, whether or not a write was needed. An old file that
// is missing or cannot be read counts as changed. Failures are logged here, so callers only set
// their status.
bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> old;
    if (FileSystem::ReadBytes(path, old) && old == bytes) return true;
    const FileSystem::WriteResult written = FileSystem::WriteAtomic(path, bytes.data(), bytes.size());
    if (!written) Debug::LogError("trilane-pack: " + written.error);
    return written.ok();
}

// keep holds paths relative to base with forward slashes, such as "characters/whitecat.pack", and
// has to match what generic_string gives. Only the package extension is considered, so the
// manifest beside the packages is left alone.
void RemoveStale(const fs::path& base, const std::set<std::string>& keep) {
    std::error_code ec;
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != AssetBundleManifest::k_PackageExtension) continue;
        if (!keep.contains(fs::relative(it->path(), base).generic_string())) stale.push_back(it->path());
    }
    // Deleted only after the walk, because removing entries while a directory iterator runs leaves
    // it unspecified what the iterator still visits.
    for (const fs::path& p : stale) fs::remove(p, ec);
}

}  // namespace

int PackAll(const std::string& contentDir, const std::string& outDir, const std::string& platform) {
    const fs::path base = fs::path(outDir) / "AssetBundles" / platform;
    std::error_code ec;
    // Not an error: the package list comes out empty, every package file under the platform folder
    // is stale and removed, and the status stays 0.
    if (!fs::is_directory(contentDir, ec))
        Debug::LogWarning("trilane-pack: no content folder at " + contentDir + "; writing an empty manifest");
    FileSystem::CreateDirectories(base.string());
    int status = 0;
    AssetBundleManifest manifest;
    std::set<std::string> files;
    const PackageFolders folders = FindPackages(fs::path(contentDir) / "packages");
    for (const std::string& name : folders.withoutManifest) {
        Debug::LogError("trilane-pack: " + name +
                        ": package.json: no such file; the folder's objects and assets are "
                        "not packed");
        status = 1;
    }
    for (const auto& [name, folder] : folders.packages) {
        // CheckName answers with the reason a name is refused, and an empty string means it is
        // accepted.
        if (const std::string why = AssetBundleManifest::CheckName(name); !why.empty()) {
            Debug::LogError("trilane-pack: package folder \"" + name + "\" cannot be a package name: " + why);
            status = 1;
            continue;
        }
        std::vector<PackageFile::Entry> entries;
        if (!PackageSource::Read(folder.string(), name, entries)) {
            status = 1;
            continue;
        }
        const std::string file = AssetBundleManifest::FileOf(name);
        // entries is declared anew in each round, so it can be given away to Encode.
        if (!WriteIfChanged((base / file).string(), PackageFile::Encode(std::move(entries)))) {
            status = 1;
            continue;
        }
        // Both calls come only after a successful write, so the manifest and the keep set name the
        // same packages. The sorted folder list gives the manifest its name order.
        manifest.Add(name);
        files.insert(file);
    }
    RemoveStale(base, files);
    const std::string text = manifest.ToJson(platform).dump(2) + "\n";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    if (!WriteIfChanged((base / AssetBundleManifest::k_FileName).string(), bytes)) status = 1;
    return status;
}

int DumpPackage(const std::string& packageFile, std::ostream& out) {
    std::vector<uint8_t> bytes;
    std::vector<PackageFile::Entry> entries;
    std::string error = "cannot read the file";
    const FileSystem::ReadResult read = FileSystem::ReadBytes(packageFile, bytes);
    if (!read) error = read.Describe();
    // Decode runs only when the read succeeded, and replaces the text in error with its own
    // reason, so one log line serves both failures.
    if (!read || !PackageFile::Decode(bytes, entries, error)) {
        Debug::LogError("trilane-pack: " + packageFile + ": " + error);
        return 1;
    }
    // Starts as an array so that a package without entries prints [] and not null. Blobs appear by
    // size only.
    nlohmann::json list = nlohmann::json::array();
    for (const PackageFile::Entry& e : entries)
        list.push_back({{"name", e.name}, {"type", e.type}, {"data", e.data}, {"blobBytes", e.blob.size()}});
    out << nlohmann::json{{"entries", std::move(list)}}.dump(2) << "\n";
    return 0;
}

}  // namespace trilane::pack
