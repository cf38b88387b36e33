#pragma once
// Triangle-mesh arrays as stored in a package: the shared layout between trilane-pack (which
// generates meshes from primitives) and the render module's "Mesh" asset loader.
//
// A package entry of type "Mesh" holds
//   JSON:  {"vertexCount": N, "indexCount": M, "bounds": {"min": [x,y,z], "max": [x,y,z]}}
//   blob:  N * 3 float32 positions, N * 3 float32 normals, N * 4 float32 colours,
//          M uint32 indices; little-endian, back to back, no padding.
// Positions are in the object's local space, world units (x right, y up, z forward). Normals are
// unit length. Colours are linear RGBA 0..1, one per vertex. Indices form a triangle list; for a
// triangle (a, b, c), cross(b - a, c - a) points the way the face looks (outwards).
// Plain data; safe on any thread.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace trilane {

struct MeshData {
    static constexpr const char* k_AssetType = "Mesh";

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;   // one per position
    std::vector<Color> colors;      // one per position
    std::vector<uint32_t> indices;  // three per triangle

    // Appends other's vertices and triangles (indices shifted to follow ours).
    void Append(const MeshData& other);
    // Empty string when consistent; otherwise what is wrong (array sizes, indices out of range,
    // numbers that are not finite).
    std::string Validate() const;

    void Encode(nlohmann::json& header, std::vector<uint8_t>& blob) const;
    // False with error set when header and blob do not describe a valid mesh.
    static bool Decode(const nlohmann::json& header, const uint8_t* blob, size_t blobSize, MeshData& out,
                       std::string& error);
};

}  // namespace trilane
