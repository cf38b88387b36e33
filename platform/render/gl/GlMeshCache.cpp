#include "platform/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include <glm/geometric.hpp>

#include "platform/render/gl/GlContext.h"

namespace trilane {

GlMeshCache::~GlMeshCache() { Clear(); }

void GlMeshCache::DescribeLayout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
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
    m_Scratch.reserve(mesh.triangles.size() * kFloatsPerVertex);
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
        for (int i : idx) {
            const size_t v = static_cast<size_t>(i);
            const Vector3& p = mesh.vertices[v];
            const Color col = hasColors ? mesh.colors[v] : Color(1.0f);
            const Vector2 uv = e.hasUv ? mesh.uv[v] : Vector2(0.0f);
            const float data[kFloatsPerVertex] = {p.x,   p.y,   p.z,   normal.x, normal.y, normal.z,
                                                  col.r, col.g, col.b, col.a,    uv.x,     uv.y};
            m_Scratch.insert(m_Scratch.end(), data, data + kFloatsPerVertex);
        }
    }
    if (!e.vao) glGenVertexArrays(1, &e.vao);
    if (!e.vbo) glGenBuffers(1, &e.vbo);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Scratch.size() * sizeof(float)), m_Scratch.data(),
                 GL_STATIC_DRAW);
    DescribeLayout();
    glBindVertexArray(0);
    e.drawCount = static_cast<int>(m_Scratch.size() / kFloatsPerVertex);
}

void GlMeshCache::Free(Entry& e) {
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    e.vbo = e.vao = 0;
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
