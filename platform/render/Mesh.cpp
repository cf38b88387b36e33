/*
 * Maintains mesh geometry and a shared queue of meshes waiting for upload. The queue fills only
 * while someone watches, and Take hands over its whole content. Validate repairs array sizes and
 * indices and refreshes the bounds; RecalculateNormals trusts the indices, so run Validate first
 * on unchecked data.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/Debug.h"

namespace trilane {
namespace {

struct UploadQueue {
    // Weak, so that waiting here does not keep a mesh alive; whoever takes the list must lock each
    // entry and skip the expired ones. A mesh added twice is listed twice.
    std::vector<std::weak_ptr<Mesh>> meshes;
    int watchers = 0;
};

UploadQueue& Uploads() {
    static UploadQueue queue;
    return queue;
}

}  // namespace

void MeshUploads::Watch(bool on) {
    UploadQueue& q = Uploads();
    q.watchers = on ? q.watchers + 1 : std::max(0, q.watchers - 1);
    // With the last watcher gone nobody would empty the queue, so what is left is dropped.
    if (q.watchers == 0) q.meshes.clear();
}

bool MeshUploads::watched() { return Uploads().watchers > 0; }

void MeshUploads::Add(const std::shared_ptr<Mesh>& mesh) {
    if (watched() && mesh) Uploads().meshes.push_back(mesh);
}

void MeshUploads::Take(std::vector<std::weak_ptr<Mesh>>& out) {
    out.clear();
    // Swapping also gives the queue the caller's old buffer, so passing the same vector each time
    // reuses memory.
    out.swap(Uploads().meshes);
}

void Mesh::Fields(FieldVisitor& v) {
    v("vertices", vertices);
    v("normals", normals);
    v("colors", colors);
    v("uv", uv);
    v("triangles", triangles);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        m_Bounds = Bounds{};
        return;
    }
    // Starts from a real vertex, not zero, so that a mesh far from the origin does not get bounds
    // stretched to it.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& p : vertices) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    m_Bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger
        // triangles weigh more in a shared vertex's normal.
        const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // Vertices with no triangle, or whose normals cancel out, get straight up instead of a
        // division by zero.
        n = len > 0 ? n / len : Vector3(0, 1, 0);
    }
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    m_Bounds = Bounds{};
}

bool Mesh::Validate() {
    bool ok = true;
    const size_t n = vertices.size();
    auto check = [&](auto& list, const char* what) {
        // An empty list is valid and means the attribute is absent.
        if (!list.empty() && list.size() != n) {
            Debug::LogError("Mesh \"" + name + "\" has " + std::to_string(list.size()) + " " + what + " for " +
                            std::to_string(n) + " vertices; they are dropped");
            list.clear();
            ok = false;
        }
    };
    check(normals, "normals");
    check(colors, "colours");
    check(uv, "texture coordinates");
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Mesh \"" + name + "\" has an index count that is not a multiple of 3; the rest is dropped");
        // With 7 indices, 7 % 3 = 1 is cut off and two triangles remain.
        triangles.resize(triangles.size() - triangles.size() % 3);
        ok = false;
    }
    for (int index : triangles)
        if (index < 0 || static_cast<size_t>(index) >= n) {
            Debug::LogError("Mesh \"" + name + "\" has a triangle index out of range; its triangles are dropped");
            triangles.clear();
            ok = false;
            // The list being looped over was just cleared, so the loop must end here.
            break;
        }
    RecalculateBounds();
    return ok;
}

}  // namespace trilane
