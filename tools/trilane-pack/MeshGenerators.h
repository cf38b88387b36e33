#pragma once
// Procedural meshes for content sources: a registry of named primitive generators.
//
// A mesh asset source names one part or a list of parts, merged into one mesh:
//   {"type": "Mesh", "generate": {"primitive": "box", "size": [1, 2, 1], "color": [1, 0, 0, 1]}}
//   {"type": "Mesh", "generate": [{"primitive": "cylinder", ...}, {"primitive": "sphere", ...}]}
// Every part takes "color" (RGBA or RGB, 0..1, default white), "center" ([x,y,z], default 0),
// "rotation" (Euler degrees, default none) and "scale" ([x,y,z], each 0.001..1000, default 1),
// applied after the primitive is made around the origin: stretched, then turned, then moved (a
// scaled sphere is an ellipsoid). Built in (sizes in world units):
//   box       "size" [x,y,z] = [1,1,1]; flat faces
//   cylinder  "radius" 0.5 (bottom, above 0), "radiusTop" (default the same; 0 makes a cone),
//             "height" 1, "segments" 16 (3..256); along y, capped, smooth sides
//   sphere    "radius" 0.5, "segments" 16 (3..256) around, "rings" 8 (2..128) pole to pole
//   wedge     "size" [x,y,z] = [1,1,1]; a ramp in that box, rising along +z from the bottom front
//             edge to the top back edge; flat faces
//   strip     "width" 1, "height" 0.1, "path" [[x, z, yaw degrees], ...] (two or more points): a
//             box swept along the centre line through the points, its cross-section square to
//             each point's heading (yaw 0 runs along +z, positive turns towards +x); flat faces,
//             the two end caps lit as the top (normals tipped nearly straight up)
// Further primitives register with Register. Not thread-safe; the packer is
// single-threaded.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/MeshData.h"

namespace trilane::pack {

class MeshGenerators {
public:
    // Fills positions, normals and indices of one primitive around the origin (colours may be
    // left empty: the part's colour fills them). False with error set on bad parameters.
    using Generator = std::function<bool(const nlohmann::json& part, MeshData& out, std::string& error)>;

    static void Register(const std::string& primitive, Generator generator);
    static std::vector<std::string> Names();
    // description is one part or a list of parts. False with error naming the part on failure.
    static bool Generate(const nlohmann::json& description, MeshData& out, std::string& error);
};

}  // namespace trilane::pack
