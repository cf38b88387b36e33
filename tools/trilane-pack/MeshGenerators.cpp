#include "tools/trilane-pack/MeshGenerators.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace trilane::pack {
namespace {

using nlohmann::json;

bool ReadNumber(const json& part, const char* key, float fallback, float lo, float hi, float& out, std::string& error) {
    out = fallback;
    auto it = part.find(key);
    if (it == part.end()) return true;
    if (!it->is_number() || it->get<float>() < lo || it->get<float>() > hi) {
        error = std::string("\"") + key + "\" must be a number in " + std::to_string(lo) + ".." + std::to_string(hi);
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadInt(const json& part, const char* key, int fallback, int lo, int hi, int& out, std::string& error) {
    out = fallback;
    auto it = part.find(key);
    if (it == part.end()) return true;
    if (!it->is_number_integer() || it->get<int>() < lo || it->get<int>() > hi) {
        error = std::string("\"") + key + "\" must be an integer in " + std::to_string(lo) + ".." + std::to_string(hi);
        return false;
    }
    out = it->get<int>();
    return true;
}

// An array of n numbers (or of m when m > 0 also allowed) into out.
bool ReadFloats(const json& part, const char* key, size_t n, size_t m, float* out, std::string& error) {
    auto it = part.find(key);
    if (it == part.end()) return true;
    bool ok = it->is_array() && (it->size() == n || (m && it->size() == m));
    for (size_t i = 0; ok && i < it->size(); ++i) ok = (*it)[i].is_number();
    if (!ok) {
        error = std::string("\"") + key + "\" must be a list of " + std::to_string(n) + " numbers";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) out[i] = (*it)[i].get<float>();
    return true;
}

void AddQuad(MeshData& m, const Vector3& c, const Vector3& u, const Vector3& v, const Vector3& n) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (const Vector3& p : {c - u - v, c + u - v, c + u + v, c - u + v}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

bool Box(const json& part, MeshData& m, std::string& error) {
    float size[3] = {1, 1, 1};
    if (!ReadFloats(part, "size", 3, 0, size, error)) return false;
    const Vector3 h(size[0] * 0.5f, size[1] * 0.5f, size[2] * 0.5f);
    const Vector3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    // Each face's (u, v) satisfy cross(u, v) = normal, which gives outward winding.
    AddQuad(m, X * h.x, Y * h.y, Z * h.z, X);
    AddQuad(m, -X * h.x, Z * h.z, Y * h.y, -X);
    AddQuad(m, Y * h.y, Z * h.z, X * h.x, Y);
    AddQuad(m, -Y * h.y, X * h.x, Z * h.z, -Y);
    AddQuad(m, Z * h.z, X * h.x, Y * h.y, Z);
    AddQuad(m, -Z * h.z, Y * h.y, X * h.x, -Z);
    return true;
}

void AddTriangle(MeshData& m, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 n = glm::normalize(glm::cross(b - a, c - a));
    for (const Vector3& p : {a, b, c}) {
        m.indices.push_back(static_cast<uint32_t>(m.positions.size()));
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
}

bool Wedge(const json& part, MeshData& m, std::string& error) {
    float size[3] = {1, 1, 1};
    if (!ReadFloats(part, "size", 3, 0, size, error)) return false;
    if (size[1] <= 0 || size[2] <= 0) {
        error = "a wedge needs a height and a depth";
        return false;
    }
    const Vector3 h(size[0] * 0.5f, size[1] * 0.5f, size[2] * 0.5f);
    const Vector3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    const Vector3 slopeUp(0, h.y, h.z);  // half the way from the low front edge to the high back edge
    AddQuad(m, -Y * h.y, X * h.x, Z * h.z, -Y);
    AddQuad(m, Z * h.z, X * h.x, Y * h.y, Z);
    AddQuad(m, Vector3(0.0f), slopeUp, X * h.x, glm::normalize(Vector3(0, h.z, -h.y)));
    for (const float x : {h.x, -h.x}) {
        const Vector3 low(x, -h.y, -h.z), back(x, -h.y, h.z), top(x, h.y, h.z);
        if (x > 0)
            AddTriangle(m, low, top, back);
        else
            AddTriangle(m, low, back, top);
    }
    return true;
}

bool Cylinder(const json& part, MeshData& m, std::string& error) {
    float r, rTop, height;
    int segments;
    if (!ReadNumber(part, "radius", 0.5f, 0.0f, 1e4f, r, error) ||
        !ReadNumber(part, "radiusTop", r, 0.0f, 1e4f, rTop, error) ||
        !ReadNumber(part, "height", 1.0f, 0.0f, 1e4f, height, error) ||
        !ReadInt(part, "segments", 16, 3, 256, segments, error))
        return false;
    if (r <= 0) {
        error = "a cylinder needs a bottom \"radius\"";
        return false;
    }
    const float top = height * 0.5f;
    const bool cone = rTop <= 0;
    const auto ring = [&](int i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i % segments) / static_cast<float>(segments);
        return Vector3(std::cos(a), 0, std::sin(a));
    };
    // Sides: bottom/top pairs, their normals square to the slant (a taper tilts them up).
    for (int i = 0; i <= segments; ++i) {
        const Vector3 d = ring(i);
        const Vector3 n = glm::normalize(d * height + Vector3(0, r - rTop, 0));
        m.positions.push_back(d * r + Vector3(0, -top, 0));
        m.normals.push_back(n);
        m.positions.push_back(d * rTop + Vector3(0, top, 0));
        m.normals.push_back(n);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        const uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        // A cone's tip is one point: the second triangle of each side would have no area.
        if (cone)
            for (uint32_t k : {b0, t0, b1}) m.indices.push_back(k);
        else
            for (uint32_t k : {b0, t0, b1, b1, t0, t1}) m.indices.push_back(k);
    }
    // Caps: a centre and a ring each (a cone has only the bottom one).
    for (const float y : {top, -top}) {
        if (cone && y > 0) continue;
        const float radius = y > 0 ? rTop : r;
        const Vector3 n(0, y >= 0 ? 1.0f : -1.0f, 0);
        const auto centre = static_cast<uint32_t>(m.positions.size());
        m.positions.push_back(Vector3(0, y, 0));
        m.normals.push_back(n);
        for (int i = 0; i < segments; ++i) {
            m.positions.push_back(ring(i) * radius + Vector3(0, y, 0));
            m.normals.push_back(n);
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            const uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % static_cast<uint32_t>(segments);
            if (n.y > 0)
                for (uint32_t k : {centre, b, a}) m.indices.push_back(k);
            else
                for (uint32_t k : {centre, a, b}) m.indices.push_back(k);
        }
    }
    return true;
}

bool Sphere(const json& part, MeshData& m, std::string& error) {
    float r;
    int segments, rings;
    if (!ReadNumber(part, "radius", 0.5f, 0.0f, 1e4f, r, error) ||
        !ReadInt(part, "segments", 16, 3, 256, segments, error) || !ReadInt(part, "rings", 8, 2, 128, rings, error))
        return false;
    for (int j = 0; j <= rings; ++j) {
        const float phi = Mathf::PI * static_cast<float>(j) / static_cast<float>(rings);
        for (int i = 0; i <= segments; ++i) {
            const float theta = 2.0f * Mathf::PI * static_cast<float>(i % segments) / static_cast<float>(segments);
            const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m.positions.push_back(n * r);
            m.normals.push_back(n);
        }
    }
    const auto at = [&](int j, int i) { return static_cast<uint32_t>(j * (segments + 1) + i); };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            // Ring j lies above ring j + 1; the triangle touching a pole would have no area.
            if (j != rings - 1)
                for (uint32_t k : {at(j + 1, i), at(j, i), at(j + 1, i + 1)}) m.indices.push_back(k);
            if (j != 0)
                for (uint32_t k : {at(j + 1, i + 1), at(j, i), at(j, i + 1)}) m.indices.push_back(k);
        }
    return true;
}

// A flat regular polygon facing up (+y), for marks stamped on a surface: one side and no centre
// point, so an n-gon costs n - 2 triangles where a thin cylinder would cost 4n. "startAngle"
// (degrees, about +y from +x) turns its first corner: 45 makes a 4-gon an upright square.
bool Disc(const json& part, MeshData& m, std::string& error) {
    float r, start;
    int segments;
    if (!ReadNumber(part, "radius", 0.5f, 0.0f, 1e4f, r, error) ||
        !ReadNumber(part, "startAngle", 0.0f, -360.0f, 360.0f, start, error) ||
        !ReadInt(part, "segments", 16, 3, 256, segments, error))
        return false;
    if (r <= 0) {
        error = "a disc needs a \"radius\"";
        return false;
    }
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i < segments; ++i) {
        const float a = (start + 360.0f * static_cast<float>(i) / static_cast<float>(segments)) * Mathf::PI / 180.0f;
        m.positions.push_back(Vector3(std::cos(a), 0, std::sin(a)) * r);
        m.normals.push_back(Vector3(0, 1, 0));
    }
    // Wound as a cylinder's top cap, so that it faces up.
    for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(segments); ++i)
        for (uint32_t k : {base, base + i + 1, base + i}) m.indices.push_back(k);
    return true;
}

// A quad from four corners in order around it; its normal is the side they wind towards, tipped
// up by lift (0: not at all; 20 tips a side about 3 degrees short of straight up).
void AddFlatQuad(MeshData& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float lift = 0) {
    const Vector3 n = glm::normalize(glm::normalize(glm::cross(b - a, c - a)) + Vector3(0, lift, 0));
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (const Vector3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A box drawn along a centre line: each stretch between two path points is one section, and
// neighbouring sections share their edges, so a curved road has neither cracks nor end faces
// inside it, and the world's bend has vertices all along it to bend. Its end caps are lit as its
// top (their normals tipped up).
bool Strip(const json& part, MeshData& m, std::string& error) {
    float width, height;
    if (!ReadNumber(part, "width", 1.0f, 0.0f, 1e4f, width, error) ||
        !ReadNumber(part, "height", 0.1f, 0.0f, 1e4f, height, error))
        return false;
    auto path = part.find("path");
    bool ok = path != part.end() && path->is_array() && path->size() >= 2;
    for (size_t i = 0; ok && i < path->size(); ++i) {
        const json& p = (*path)[i];
        ok = p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() && p[2].is_number();
    }
    if (!ok) {
        error = "a strip needs a \"path\" of two or more [x, z, yaw degrees] points";
        return false;
    }
    const float halfW = width * 0.5f, halfH = height * 0.5f;
    // Corners of the cross-section at a point: right-bottom, right-top, left-top, left-bottom.
    const auto section = [&](const json& p, Vector3 out[4]) {
        const float yaw = p[2].get<float>() * Mathf::PI / 180.0f;
        const Vector3 centre(p[0].get<float>(), 0, p[1].get<float>());
        const Vector3 right(std::cos(yaw), 0, -std::sin(yaw)), up(0, 1, 0);
        out[0] = centre + right * halfW - up * halfH;
        out[1] = centre + right * halfW + up * halfH;
        out[2] = centre - right * halfW + up * halfH;
        out[3] = centre - right * halfW - up * halfH;
    };
    // The end caps are lit as the top is: where the world's bend lifts a neighbouring segment's
    // cap a hair above this one's top at their overlap, it shows as more of the same surface and
    // not as a dark seam across it.
    constexpr float k_CapLift = 20.0f;
    Vector3 a[4], b[4];
    section((*path)[0], a);
    AddFlatQuad(m, a[0], a[3], a[2], a[1], k_CapLift);  // the start cap faces back along the path
    for (size_t i = 1; i < path->size(); ++i) {
        section((*path)[i], b);
        AddFlatQuad(m, a[1], a[2], b[2], b[1]);  // top
        AddFlatQuad(m, a[3], a[0], b[0], b[3]);  // bottom
        AddFlatQuad(m, a[0], a[1], b[1], b[0]);  // right
        AddFlatQuad(m, a[2], a[3], b[3], b[2]);  // left
        std::copy(b, b + 4, a);
    }
    AddFlatQuad(m, a[0], a[1], a[2], a[3], k_CapLift);  // the end cap faces on along it
    return true;
}

std::map<std::string, MeshGenerators::Generator>& Registry() {
    static std::map<std::string, MeshGenerators::Generator> generators{
        {"box", Box}, {"cylinder", Cylinder}, {"sphere", Sphere}, {"wedge", Wedge}, {"strip", Strip}, {"disc", Disc}};
    return generators;
}

bool GeneratePart(const json& part, MeshData& out, std::string& error) {
    if (!part.is_object() || !part.contains("primitive") || !part["primitive"].is_string()) {
        error = "a part needs \"primitive\"";
        return false;
    }
    const std::string primitive = part["primitive"].get<std::string>();
    auto it = Registry().find(primitive);
    if (it == Registry().end()) {
        error = "unknown primitive \"" + primitive + "\"";
        return false;
    }
    float color[4] = {1, 1, 1, 1}, center[3] = {0, 0, 0}, euler[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
    MeshData piece;
    if (!ReadFloats(part, "color", 4, 3, color, error) || !ReadFloats(part, "center", 3, 0, center, error) ||
        !ReadFloats(part, "rotation", 3, 0, euler, error) || !ReadFloats(part, "scale", 3, 0, scale, error))
        return false;
    // Only a positive stretch: a mirror would turn the faces inside out, a zero flatten them.
    for (const float s : scale)
        if (!(s >= 1e-3f && s <= 1e3f)) {
            error = "\"scale\" must be three numbers in 0.001..1000";
            return false;
        }
    if (!it->second(part, piece, error)) return false;
    const Vector3 stretch(scale[0], scale[1], scale[2]);
    const Quaternion q = EulerToQuaternion(Vector3(euler[0], euler[1], euler[2]));
    for (Vector3& p : piece.positions) p = q * (p * stretch) + Vector3(center[0], center[1], center[2]);
    // A stretched surface's normals lean the other way: by the inverse of the stretch.
    for (Vector3& n : piece.normals) n = glm::normalize(q * (n / stretch));
    if (piece.colors.empty())
        piece.colors.assign(piece.positions.size(), Color(color[0], color[1], color[2], color[3]));
    if (const std::string problem = piece.Validate(); !problem.empty()) {
        error = primitive + ": " + problem;
        return false;
    }
    out.Append(piece);
    return true;
}

}  // namespace

void MeshGenerators::Register(const std::string& primitive, Generator generator) {
    Registry()[primitive] = std::move(generator);
}

std::vector<std::string> MeshGenerators::Names() {
    std::vector<std::string> names;
    for (const auto& [name, g] : Registry()) names.push_back(name);
    return names;
}

bool MeshGenerators::Generate(const json& description, MeshData& out, std::string& error) {
    out = MeshData{};
    if (!description.is_array()) return GeneratePart(description, out, error);
    for (size_t i = 0; i < description.size(); ++i)
        if (!GeneratePart(description[i], out, error)) {
            error = "part " + std::to_string(i) + ": " + error;
            return false;
        }
    return true;
}

}  // namespace trilane::pack
