#pragma once
// Triangle geometry shared by MeshFilters: vertex positions with optional normals, colours and
// texture coordinates, and triangles as index triples. Built by code or the content loader, then
// only read by renderers. Call RecalculateBounds (and, if needed, RecalculateNormals) after
// changing vertices; Validate before trusting data from a file.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Bounds.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace trilane {

class Mesh final : public Asset {
public:
    std::vector<Vector3> vertices;  // object space, world units
    std::vector<Vector3> normals;   // unit length, one per vertex, or empty
    std::vector<Color> colors;      // one per vertex, or empty (white)
    std::vector<Vector2> uv;        // one per vertex, or empty
    std::vector<int> triangles;     // three vertex indices per triangle, counter-clockwise front

    void Fields(FieldVisitor& v);

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    const Bounds& bounds() const { return m_Bounds; }

    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of its triangles' face normals.
    void RecalculateNormals();
    void Clear();
    // True when every attribute list matches the vertex count (or is empty) and every index is in
    // range. Otherwise logs what is wrong, drops the bad attribute lists and triangles, and
    // returns false: the mesh is then safe to draw, possibly empty.
    bool Validate();

private:
    Bounds m_Bounds;
};

// Content meshes as they are built, for a renderer that uploads them while the game loads rather
// than in the frame that first shows one (a new segment in the middle of a run). Gathered only
// while a renderer watches: one that never takes them would keep every mesh alive. Main thread.
class MeshUploads {
public:
    // Each renderer that takes the meshes calls Watch(true) once and Watch(false) when it goes;
    // the queue is kept while any still watches.
    static void Watch(bool on);
    static bool watched();
    static void Add(const std::shared_ptr<Mesh>& mesh);
    // Swaps the gathered meshes into out (cleared first); the queue is empty afterwards. Swapping
    // hands the storage back and forth, so a steady frame allocates nothing.
    static void Take(std::vector<std::weak_ptr<Mesh>>& out);
};

}  // namespace trilane
