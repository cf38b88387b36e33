/*
 * Reads a package folder into a list of entries, first from package.json and then from the .json
 * files in its objects and assets subfolders. Read passes each definition to one Collector, which
 * checks the name, compiles assets through CompileAsset and appends the entry only if everything
 * succeeded. Errors are logged and reading goes on, so one run can report several; the final
 * result is false if there was at least one. Names and the music signature are shared state across
 * the whole package, so the order of reading decides which definition counts as the first.
 */
#include "tools/trilane-pack/PackageSource.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/core/Debug.h"
#include "platform/core/FileSystem.h"
#include "tools/trilane-pack/ClipGenerator.h"
#include "tools/trilane-pack/IconGenerator.h"
#include "tools/trilane-pack/MeshGenerators.h"
#include "tools/trilane-pack/MusicGenerator.h"

namespace trilane::pack {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool ParseFile(const fs::path& file, json& out, std::string& error) {
    std::string text;
    if (const FileSystem::ReadResult read = FileSystem::ReadText(file.string(), text); !read) {
        error = read.Describe();
        return false;
    }
    try {
        out = json::parse(text);
    } catch (const json::parse_error& e) {
        error = std::string("bad JSON: ") + e.what();
        return false;
    }
    return true;
}

// The at calls throw on a missing list or a short element, and the catch answers with the expected
// layout. mesh may be partly filled on failure. Elements beyond those read are ignored, but a
// colour needs all four numbers.
bool ReadExplicitMesh(const json& src, MeshData& mesh, std::string& error) {
    try {
        const auto f = [](const json& a, size_t i) { return a.at(i).get<float>(); };
        for (const auto& p : src.at("positions")) mesh.positions.emplace_back(f(p, 0), f(p, 1), f(p, 2));
        for (const auto& n : src.at("normals")) mesh.normals.emplace_back(f(n, 0), f(n, 1), f(n, 2));
        for (const auto& c : src.at("colors")) mesh.colors.emplace_back(f(c, 0), f(c, 1), f(c, 2), f(c, 3));
        for (const auto& i : src.at("indices")) mesh.indices.push_back(i.get<uint32_t>());
    } catch (const json::exception&) {
        error = "a mesh lists \"positions\", \"normals\", \"colors\" ([r,g,b,a]) and \"indices\"";
        return false;
    }
    // Validate returns a message, and an empty one means the mesh is accepted.
    error = mesh.Validate();
    return error.empty();
}

// Entries of one kind from a package.json object and from the files of a subfolder.
class Collector {
public:
    // Keeps references to both arguments, so they must outlive the collector.
    Collector(const std::string& package, std::vector<PackageFile::Entry>& out) : m_Package(package), m_Out(out) {}

    void Add(const std::string& file, const std::string& name, const std::string& kind, const json& source) {
        if (const std::string why = CheckEntryName(name); !why.empty()) return Error(file, why);
        // One set serves objects and assets, from package.json and from files, so an object and an
        // asset cannot share a name. The name stays taken even if its entry fails below.
        if (!m_Names.insert(name).second) return Error(file, "entry \"" + name + "\" is defined twice");
        PackageFile::Entry e;
        e.name = name;
        if (kind == "objects") {
            if (!source.is_object()) return Error(file, "object \"" + name + "\" is not a JSON object");
            e.type = PackageFile::k_ObjectType;
            e.data = source;
        } else {
            std::string error;
            // The music check comes first, so a clip that does not fit the package is refused
            // before the cost of rendering it.
            if (!CheckMusicAgrees(source, error) || !PackageSource::CompileAsset(name, source, e, error))
                return Error(file, name + ": " + error);
        }
        m_Out.push_back(std::move(e));
    }

    void Error(const std::string& file, const std::string& message) {
        Debug::LogError(m_Package + ": " + file + ": " + message);
        m_Ok = false;
    }
    bool ok() const { return m_Ok; }

private:
    // The music clips of one package are layers and themes of one loop: they are played in sync
    // and swapped over each other, so they must share tempo, length, key and sample rate.
    bool CheckMusicAgrees(const json& source, std::string& error) {
        // A source that is not an object passes here and is left to CompileAsset, which reports
        // the missing type.
        if (!source.is_object() || !source.contains("music")) return true;
        std::string signature;
        if (!MusicGenerator::Signature(source["music"], signature, error)) return false;
        // The first readable signature sets the standard, even if that clip fails to compile
        // afterwards.
        if (m_Music.empty()) m_Music = signature;
        if (signature == m_Music) return true;
        error = "music is " + signature + " but the package's other music is " + m_Music;
        return false;
    }

    static std::string CheckEntryName(const std::string& name) {
        if (name.empty()) return "empty entry name";
        if (name.find_first_of("/:@\\") != std::string::npos) return "entry name \"" + name + "\" holds / : @ or \\";
        return {};
    }

    const std::string& m_Package;
    std::vector<PackageFile::Entry>& m_Out;
    std::set<std::string> m_Names;
    std::string m_Music;  // signature of the package's first music clip
    bool m_Ok = true;
};

}  // namespace

// Picks a compiler by type and by the keys present. Generated icons, clips and meshes fill both
// data and blob, while other types keep their JSON. out may be partly set on failure, so the
// caller must drop it then, as Add does.
bool PackageSource::CompileAsset(const std::string&, const json& source, PackageFile::Entry& out, std::string& error) {
    if (!source.is_object() || !source.contains("type") || !source["type"].is_string()) {
        error = "an asset needs a \"type\"";
        return false;
    }
    out.type = source["type"].get<std::string>();
    if (out.type == PackageFile::k_ObjectType) {
        error = "\"GameObject\" entries belong under objects";
        return false;
    }
    // Without "icon" these types fall through to the plain JSON case below, as does an AudioClip
    // with neither "generate" nor "music".
    if ((out.type == "Sprite" || out.type == "Texture") && source.contains("icon")) {
        int width = 0, height = 0;
        if (!IconGenerator::Generate(source["icon"], width, height, out.blob, error)) return false;
        out.data = {{"width", width}, {"height", height}};
        return true;
    }
    if (out.type == "AudioClip" && (source.contains("generate") || source.contains("music"))) {
        int frequency = 0;
        std::vector<int16_t> samples;
        // If both keys are present, "music" wins and "generate" is ignored.
        const bool made = source.contains("music")
                              ? MusicGenerator::Generate(source["music"], frequency, samples, error)
                              : ClipGenerator::Generate(source["generate"], frequency, samples, error);
        if (!made) return false;
        out.data = {{"channels", 1}, {"frequency", frequency}};
        out.blob.resize(samples.size() * 2);
        for (size_t i = 0; i < samples.size(); ++i) {
            // Stored low byte first whatever the host's byte order. Going through uint16_t keeps
            // the bit pattern of negative samples: -2 is 0xfffe and is written as fe, ff.
            const auto v = static_cast<uint16_t>(samples[i]);
            out.blob[2 * i] = static_cast<uint8_t>(v & 0xff);
            out.blob[2 * i + 1] = static_cast<uint8_t>(v >> 8);
        }
        return true;
    }
    if (out.type != MeshData::k_AssetType) {
        out.data = source;
        // The type already lives in the entry itself, so only the remaining fields stay in data.
        out.data.erase("type");
        return true;
    }
    MeshData mesh;
    const bool ok = source.contains("generate") ? MeshGenerators::Generate(source["generate"], mesh, error)
                                                : ReadExplicitMesh(source, mesh, error);
    if (ok) mesh.Encode(out.data, out.blob);
    return ok;
}

bool PackageSource::Read(const std::string& folder, const std::string& packageName,
                         std::vector<PackageFile::Entry>& out) {
    out.clear();
    Collector collect(packageName, out);
    const fs::path root(folder);
    json manifest;
    std::string error;
    // A missing or broken package.json counts as an error, but the subfolders are still read so
    // that their errors show up as well.
    if (!ParseFile(root / "package.json", manifest, error)) {
        collect.Error("package.json", error);
    } else if (!manifest.is_object()) {
        collect.Error("package.json", "expected an object with \"objects\" and \"assets\"");
    } else {
        for (const auto& [key, value] : manifest.items()) {
            if (key != "objects" && key != "assets") {
                collect.Error("package.json", "unknown key \"" + key + "\"");
                continue;
            }
            if (!value.is_object()) {
                collect.Error("package.json", "\"" + key + "\" must map entry names to definitions");
                continue;
            }
            for (const auto& [name, source] : value.items()) collect.Add("package.json", name, key, source);
        }
    }
    for (const char* kind : {"objects", "assets"}) {
        std::error_code ec;
        // Both subfolders are optional. With ec the check returns false for a missing one instead
        // of throwing.
        if (!fs::is_directory(root / kind, ec)) continue;
        std::vector<fs::path> files;
        for (const auto& f : fs::directory_iterator(root / kind, ec))
            if (f.is_regular_file() && f.path().extension() == ".json") files.push_back(f.path());
        // Directory order is unspecified. Sorting makes the order of entries, and which music clip
        // sets the signature, the same on each run.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            const std::string file = std::string(kind) + "/" + f.filename().string();
            json source;
            if (!ParseFile(f, source, error))
                collect.Error(file, error);
            else
                collect.Add(file, f.stem().string(), kind, source);
        }
    }
    return collect.ok();
}

}  // namespace trilane::pack
