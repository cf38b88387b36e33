#pragma once
// Reads one package source folder into package entries.
//
// A package "group/name" is the folder content/packages/group/name/ holding
//   package.json        {"objects": {"<entry>": <object tree>}, "assets": {"<entry>": <asset>}}
//                       (both keys optional)
//   objects/<entry>.json  one object tree per file (see platform/assets/TemplateBuilder.h)
//   assets/<entry>.json   one asset per file
// An asset is {"type": "<AssetRegistry name>", ...}: data assets carry "fields"; a "Mesh" either
// names primitives in "generate" (see MeshGenerators.h) or lists "positions", "normals",
// "colors" and "indices" itself; it is stored in the MeshData layout. A "Sprite" or "Texture"
// with an "icon" is drawn by IconGenerator.h, an "AudioClip" with "generate" by ClipGenerator.h
// and one with "music" by MusicGenerator.h (all music clips of a package share its timing).
// Entry names are unique within a package.
#include <string>
#include <vector>

#include "platform/assets/PackageFile.h"

namespace trilane::pack {

class PackageSource {
public:
    // Logs every problem as "<package>: <file>: <message>"; false when any was found.
    static bool Read(const std::string& folder, const std::string& packageName, std::vector<PackageFile::Entry>& out);
    // One asset source into an entry; false with error set.
    static bool CompileAsset(const std::string& entryName, const nlohmann::json& source, PackageFile::Entry& out,
                             std::string& error);
};

}  // namespace trilane::pack
