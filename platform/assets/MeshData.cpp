/*
 * Packs mesh arrays into a JSON header and a byte blob and unpacks them again. Encode writes
 * positions, normals, colors and then indices, and Decode reads them in that same order, so the
 * two must change together. Shifts fix the byte order, whatever the host uses. Decode ends with
 * Validate, while Encode writes the arrays as they are.
 */
#include "platform/assets/MeshData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace trilane {
namespace {

void PutFloat(std::vector<uint8_t>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
float GetFloat(const uint8_t* p) {
    const uint32_t bits = GetU32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

}  // namespace

void MeshData::Append(const MeshData& other) {
    // Taken before the inserts: with 4 vertices here, other's index 2 becomes 6. Taken later, it
    // would count other's vertices too.
    const auto base = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

std::string MeshData::Validate() const {
    // Equal lengths come first, since the index test below compares with positions alone and lets
    // it stand for all three arrays.
    if (normals.size() != positions.size() || colors.size() != positions.size())
        return "positions, normals and colors differ in length";
    if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
    const auto finite = [](const auto& v) {
        // length() is the component count, so one lambda serves both the vectors and the four-part
        // colors.
        for (int k = 0; k < v.length(); ++k)
            if (!std::isfinite(v[k])) return false;
        return true;
    };
    if (!std::all_of(positions.begin(), positions.end(), finite) ||
        !std::all_of(normals.begin(), normals.end(), finite) || !std::all_of(colors.begin(), colors.end(), finite))
        return "positions, normals and colors must be finite numbers";
    for (uint32_t i : indices)
        if (i >= positions.size()) return "index " + std::to_string(i) + " is out of range";
    return {};
}

void MeshData::Encode(nlohmann::json& header, std::vector<uint8_t>& blob) const {
    Vector3 lo(0.0f), hi(0.0f);
    // Starting from the first vertex keeps the origin out of the box: a mesh spanning x 5 to 7
    // gets 5 to 7, not 0 to 7. An empty mesh gets zero bounds.
    if (!positions.empty()) lo = hi = positions[0];
    for (const Vector3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    header = {{"vertexCount", positions.size()},
              {"indexCount", indices.size()},
              {"bounds", {{"min", {lo.x, lo.y, lo.z}}, {"max", {hi.x, hi.y, hi.z}}}}};
    blob.clear();
    // A vertex takes 12 + 12 + 16 = 40 bytes and an index 4.
    blob.reserve(positions.size() * 40 + indices.size() * 4);
    for (const Vector3& p : positions)
        for (int k = 0; k < 3; ++k) PutFloat(blob, p[k]);
    for (const Vector3& n : normals)
        for (int k = 0; k < 3; ++k) PutFloat(blob, n[k]);
    for (const Color& c : colors)
        for (int k = 0; k < 4; ++k) PutFloat(blob, c[k]);
    for (uint32_t i : indices) PutU32(blob, i);
}

bool MeshData::Decode(const nlohmann::json& header, const uint8_t* blob, size_t blobSize, MeshData& out,
                      std::string& error) {
    out = MeshData{};
    const auto vc = header.find("vertexCount");
    const auto ic = header.find("indexCount");
    if (!header.is_object() || vc == header.end() || ic == header.end() || !vc->is_number_unsigned() ||
        !ic->is_number_unsigned()) {
        error = "mesh header needs vertexCount and indexCount";
        return false;
    }
    const uint64_t n = vc->get<uint64_t>(), m = ic->get<uint64_t>();
    const uint64_t limit = std::numeric_limits<uint32_t>::max();
    // With both counts below 2^32 the 64-bit sum cannot wrap. Three vertices and three indices
    // need 3 * 40 + 3 * 4 = 132 bytes. Matching the real size before the resizes also keeps a
    // wrong count from asking for more memory than the blob accounts for.
    if (n > limit || m > limit || blobSize != n * 40 + m * 4) {
        error = "mesh data size does not match its vertex and index counts";
        return false;
    }
    out.positions.resize(n);
    out.normals.resize(n);
    out.colors.resize(n);
    out.indices.resize(m);
    const uint8_t* p = blob;
    for (auto& v : out.positions)
        for (int k = 0; k < 3; ++k, p += 4) v[k] = GetFloat(p);
    for (auto& v : out.normals)
        for (int k = 0; k < 3; ++k, p += 4) v[k] = GetFloat(p);
    for (auto& c : out.colors)
        for (int k = 0; k < 4; ++k, p += 4) c[k] = GetFloat(p);
    for (auto& i : out.indices) {
        i = GetU32(p);
        p += 4;
    }
    error = out.Validate();
    if (!error.empty()) {
        // Callers get an empty mesh, not the rejected arrays.
        out = MeshData{};
        return false;
    }
    return true;
}

}  // namespace trilane
