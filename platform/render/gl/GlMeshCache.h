#pragma once
// GPU copies of meshes, uploaded on first draw and reused every frame after. Keyed by the Mesh's
// address and checked through a weak pointer, so a mesh freed and another allocated at the same
// address is uploaded anew; a mesh whose vertex or triangle count changed is uploaded again (an
// edit that keeps both counts is not noticed: make a new Mesh instead, as content does).
// Each triangle gets its face normal: the flat, faceted look of low-poly art, whatever normals the
// mesh carries. Corners that end up alike in every attribute (the two triangles of a box's face)
// are stored once and drawn through an index buffer, so that the vertex stage, which a software
// rasteriser runs on the CPU, shades each only once. Needs the GL context current; main thread.
// Allocates only when a mesh is first seen (or changed); Purge drops meshes that are gone.
//
// On upload a mesh is also checked for being closed: every edge shared by faces that run along it
// in opposite directions, so that the surface has an inside and an outside. Only such a mesh may
// have its back faces culled: seen from outside, each of them lies behind a front face, and on
// a software rasteriser not scanning them saves about half of a solid's pixels.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"

namespace trilane {

class GlMeshCache {
public:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ebo = 0;
        int drawCount = 0;       // indices to draw as triangles
        int vertexCount = 0;     // distinct vertices uploaded
        unsigned indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
        int sourceVertices = 0;
        int sourceTriangles = 0;
        bool hasUv = false;
        // 0: open (or flat, or inconsistently wound): draw both sides. +1: closed, and a face's
        // cross(b - a, c - a) points outwards. -1: closed and wound the other way.
        int outwardWinding = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The uploaded copy of mesh (uploading it when needed); null for a null or empty mesh.
    const Entry* Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    void Purge();
    void Clear();
    size_t size() const { return m_Entries.size(); }
    int uploads() const { return m_Uploads; }  // total uploads so far (tests, profiling)

    // Interleaved layout shared with the particle and sky buffers: position 3, normal 3,
    // colour 4, uv 2 floats.
    static constexpr int k_FloatsPerVertex = 12;
    // Describes that layout to the currently bound VAO and array buffer.
    static void DescribeLayout();

private:
    void Upload(Entry& e, const Mesh& mesh);
    // Entry::outwardWinding of the unshared triangles in m_Scratch.
    int OutwardWinding();
    // Turns the unshared triangles in m_Scratch into distinct vertices (m_Welded) and indices.
    void Weld();
    static void Free(Entry& e);

    struct EdgeUse {
        int64_t from[3], to[3];  // endpoints on a fine grid, the smaller one first
        int direction;           // +1 when the face runs from `from` to `to`, -1 the other way
    };

    std::unordered_map<const Mesh*, Entry> m_Entries;
    struct VertexKey {
        float v[k_FloatsPerVertex];
        bool operator==(const VertexKey& o) const;
    };
    struct VertexKeyHash {
        size_t operator()(const VertexKey& k) const;
    };

    std::vector<float> m_Scratch;
    std::vector<float> m_Welded;
    std::vector<uint32_t> m_Indices;
    std::vector<uint16_t> m_ShortIndices;
    std::unordered_map<VertexKey, uint32_t, VertexKeyHash> m_Seen;
    std::vector<EdgeUse> m_Edges;
    int m_Uploads = 0;
};

}  // namespace trilane
