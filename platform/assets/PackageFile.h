#pragma once
// The content-package container: what trilane-pack writes and the asset-bundle loader reads.
//
// Layout (all integers little-endian):
//   0   char[4]  magic "TLPK"
//   4   u32      format version (k_Version)
//   8   u32      entry count
//   12  u32      CRC-32 (IEEE) of the whole file with these four bytes read as zero
//   16  u64      total file size in bytes (a short file is reported as truncated)
//   24  entry table, one record per entry, in name order:
//         u32 name length, name bytes (UTF-8), u32 type length, type bytes,
//         u64 data offset, u64 data size, u64 blob offset, u64 blob size
//       then the data region: each entry's JSON text (compact) and its optional binary blob.
//       Offsets count from the start of the file.
// An entry of type "GameObject" is an object template; every other type names an asset
// loader (see AssetRegistry). Encoding is deterministic: the same entries give the same bytes.
// Decoding refuses, besides damage, what no package of ours holds and what would make the
// decoded entries far larger than the file: regions out of file order or shared between entries,
// and JSON nested deeper than k_MaxJsonDepth.
// Plain data; safe to use on any thread.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace trilane {

class PackageFile {
public:
    static constexpr uint32_t k_Version = 1;
    static constexpr const char* k_ObjectType = "GameObject";
    // Levels of arrays and objects within one entry's JSON. The shipped content nests 7 deep;
    // whatever reads the trees (object templates nest through "children") recurses no deeper.
    static constexpr size_t k_MaxJsonDepth = 64;

    struct Entry {
        std::string name;
        std::string type;
        nlohmann::json data;        // object tree or asset description
        std::vector<uint8_t> blob;  // optional binary payload (mesh arrays, pixels, samples)
    };

    // Entries are written sorted by name; names must be unique (asserted by the packer).
    static std::vector<uint8_t> Encode(std::vector<Entry> entries);
    // False with a one-line reason ("checksum mismatch", "truncated: ...") on damage.
    static bool Decode(const std::vector<uint8_t>& bytes, std::vector<Entry>& out, std::string& error);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    // Writes the total size and the checksum of bytes (at least a header long) into its header,
    // as Encode does last.
    static void Seal(std::vector<uint8_t>& bytes);
};

}  // namespace trilane
