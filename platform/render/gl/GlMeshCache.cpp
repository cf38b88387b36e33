#include "platform/render/gl/GlMeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <tuple>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlContext.h"

namespace trilane {
namespace {

constexpr float k_NormalGrid = 65536.0f;

}  // namespace

GlMeshCache::~GlMeshCache() { Clear(); }

// Bit for bit: two corners are one vertex only when nothing a shader reads tells them apart.
bool GlMeshCache::VertexKey::operator==(const VertexKey& o) const { return std::memcmp(v, o.v, sizeof(v)) == 0; }

size_t GlMeshCache::VertexKeyHash::operator()(const VertexKey& k) const {
    uint32_t bits[k_FloatsPerVertex];
    std::memcpy(bits, k.v, sizeof(bits));
    // 64-bit FNV-1a also where size_t is 32 bits (WebAssembly), which keeps its low half.
    uint64_t h = 1469598103934665603ull;
    for (uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
    return static_cast<size_t>(h);
}

void GlMeshCache::DescribeLayout() {
    const GLsizei stride = k_FloatsPerVertex * sizeof(float);
    const auto at = [](int floats) {
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(floats * sizeof(float)));
    };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(6));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(10));
}

const GlMeshCache::Entry* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->triangleCount() == 0) return nullptr;
    Entry& e = m_Entries[mesh.get()];
    const bool stale =
        e.mesh.lock() != mesh || e.sourceVertices != mesh->vertexCount() || e.sourceTriangles != mesh->triangleCount();
    if (stale) {
        e.mesh = mesh;
        Upload(e, *mesh);
    }
    return e.drawCount > 0 ? &e : nullptr;
}

void GlMeshCache::Upload(Entry& e, const Mesh& mesh) {
    ++m_Uploads;
    e.sourceVertices = mesh.vertexCount();
    e.sourceTriangles = mesh.triangleCount();
    e.hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    const int n = static_cast<int>(mesh.vertices.size());
    m_Scratch.clear();
    m_Scratch.reserve(mesh.triangles.size() * k_FloatsPerVertex);
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int idx[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
        // Out-of-range indices are data damage; Mesh::Validate reports them, we only skip.
        if (idx[0] < 0 || idx[1] < 0 || idx[2] < 0 || idx[0] >= n || idx[1] >= n || idx[2] >= n) continue;
        const Vector3& a = mesh.vertices[static_cast<size_t>(idx[0])];
        const Vector3& b = mesh.vertices[static_cast<size_t>(idx[1])];
        const Vector3& c = mesh.vertices[static_cast<size_t>(idx[2])];
        Vector3 normal = glm::cross(b - a, c - a);
        const float len = glm::length(normal);
        normal = len > 0 ? normal / len : Vector3(0, 1, 0);
        // The two halves of a flat quad get normals that differ in the last bits, or in the sign
        // of a zero; on a grid far finer than any 8-bit shade (and with +0 for -0) they are
        // equal, and their shared corners are stored once.
        normal = glm::round(normal * k_NormalGrid) / k_NormalGrid + Vector3(0.0f);
        for (int i : idx) {
            const size_t v = static_cast<size_t>(i);
            const Vector3& p = mesh.vertices[v];
            const Color col = hasColors ? mesh.colors[v] : Color(1.0f);
            const Vector2 uv = e.hasUv ? mesh.uv[v] : Vector2(0.0f);
            const float data[k_FloatsPerVertex] = {p.x,   p.y,   p.z,   normal.x, normal.y, normal.z,
                                                   col.r, col.g, col.b, col.a,    uv.x,     uv.y};
            m_Scratch.insert(m_Scratch.end(), data, data + k_FloatsPerVertex);
        }
    }
    e.outwardWinding = OutwardWinding();
    Weld();
    if (!e.vao) glGenVertexArrays(1, &e.vao);
    if (!e.vbo) glGenBuffers(1, &e.vbo);
    if (!e.ebo) glGenBuffers(1, &e.ebo);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Welded.size() * sizeof(float)), m_Welded.data(),
                 GL_STATIC_DRAW);
    DescribeLayout();
    e.vertexCount = static_cast<int>(m_Welded.size() / k_FloatsPerVertex);
    e.drawCount = static_cast<int>(m_Indices.size());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
    // Half the index bytes to fetch whenever the vertices allow it, which is nearly always.
    if (e.vertexCount <= 0xFFFF) {
        m_ShortIndices.assign(m_Indices.begin(), m_Indices.end());
        e.indexType = GL_UNSIGNED_SHORT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_ShortIndices.size() * sizeof(uint16_t)),
                     m_ShortIndices.data(), GL_STATIC_DRAW);
    } else {
        e.indexType = GL_UNSIGNED_INT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Indices.size() * sizeof(uint32_t)),
                     m_Indices.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
}

void GlMeshCache::Weld() {
    m_Welded.clear();
    m_Indices.clear();
    m_Seen.clear();
    const size_t corners = m_Scratch.size() / k_FloatsPerVertex;
    m_Indices.reserve(corners);
    m_Welded.reserve(m_Scratch.size());
    m_Seen.reserve(corners);
    for (size_t i = 0; i < corners; ++i) {
        VertexKey key;
        std::memcpy(key.v, &m_Scratch[i * k_FloatsPerVertex], sizeof(key.v));
        const auto next = static_cast<uint32_t>(m_Welded.size() / k_FloatsPerVertex);
        const auto [it, added] = m_Seen.emplace(key, next);
        if (added) m_Welded.insert(m_Welded.end(), key.v, key.v + k_FloatsPerVertex);
        m_Indices.push_back(it->second);
    }
}

int GlMeshCache::OutwardWinding() {
    // Corners that content meant to be one point may differ in the last bits of a float: match
    // them on a grid far finer than any modelled detail.
    constexpr double k_Grid = 1e4;
    const auto corner = [&](size_t vertex, int64_t out[3]) {
        const float* p = &m_Scratch[vertex * k_FloatsPerVertex];
        for (int k = 0; k < 3; ++k) out[k] = static_cast<int64_t>(std::llround(static_cast<double>(p[k]) * k_Grid));
    };
    const size_t vertices = m_Scratch.size() / k_FloatsPerVertex;
    m_Edges.clear();
    m_Edges.reserve(vertices);
    double volume = 0;  // six times the enclosed volume, signed by the winding
    Vector3 lo(0.0f), hi(0.0f);
    for (size_t t = 0; t + 2 < vertices; t += 3) {
        int64_t q[3][3];
        for (int i = 0; i < 3; ++i) corner(t + static_cast<size_t>(i), q[i]);
        for (int i = 0; i < 3; ++i) {
            const int64_t* a = q[i];
            const int64_t* b = q[(i + 1) % 3];
            const bool forward = std::lexicographical_compare(a, a + 3, b, b + 3);
            if (!forward && std::equal(a, a + 3, b)) continue;  // a degenerate face's collapsed edge
            EdgeUse use{};
            std::copy(forward ? a : b, (forward ? a : b) + 3, use.from);
            std::copy(forward ? b : a, (forward ? b : a) + 3, use.to);
            use.direction = forward ? 1 : -1;
            m_Edges.push_back(use);
        }
        const auto at = [&](int i) {
            const float* p = &m_Scratch[(t + static_cast<size_t>(i)) * k_FloatsPerVertex];
            return glm::dvec3(p[0], p[1], p[2]);
        };
        volume += glm::dot(at(0), glm::cross(at(1), at(2)));
        for (int i = 0; i < 3; ++i) {
            const Vector3 p = Vector3(at(i));
            lo = t == 0 && i == 0 ? p : glm::min(lo, p);
            hi = t == 0 && i == 0 ? p : glm::max(hi, p);
        }
    }
    if (m_Edges.empty()) return 0;
    const auto key = [](const EdgeUse& e) {
        return std::tie(e.from[0], e.from[1], e.from[2], e.to[0], e.to[1], e.to[2]);
    };
    std::sort(m_Edges.begin(), m_Edges.end(), [&](const EdgeUse& a, const EdgeUse& b) { return key(a) < key(b); });
    for (size_t i = 0; i < m_Edges.size();) {
        int balance = 0;
        size_t j = i;
        for (; j < m_Edges.size() && key(m_Edges[j]) == key(m_Edges[i]); ++j) balance += m_Edges[j].direction;
        if (balance != 0) return 0;  // a border, or a face turned the wrong way round
        i = j;
    }
    // A closed surface around (next to) nothing, such as a quad doubled back to back, has no
    // outside to be seen from.
    const Vector3 size = hi - lo;
    const double box = static_cast<double>(size.x) * size.y * size.z;
    if (std::abs(volume) <= 1e-3 * box || std::abs(volume) < 1e-9) return 0;
    return volume > 0 ? 1 : -1;
}

void GlMeshCache::Free(Entry& e) {
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.ebo) glDeleteBuffers(1, &e.ebo);
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    e.vbo = e.ebo = e.vao = 0;
}

void GlMeshCache::Purge() {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Clear() {
    // Without a context the GL objects are gone with it; only forget them.
    if (!GlContext::AnyCurrent()) {
        m_Entries.clear();
        return;
    }
    for (auto& [key, e] : m_Entries) Free(e);
    m_Entries.clear();
}

}  // namespace trilane
