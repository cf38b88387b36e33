#pragma once
// What the interface looks like this frame, as coloured, textured triangles in screen pixels
// (origin bottom-left, y up), grouped into batches that share a texture and a clip rectangle.
// Built by UiRenderer from the canvases, drawn by the GL renderer in one upload. Knows nothing of
// GL. Capacity is reserved up front and only ever grows, so a steady frame allocates nothing.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiTypes.h"

namespace trilane {

struct UiVertex {
    Vector2 position{0.0f};  // screen pixels
    Vector2 uv{0.0f};        // 0..1, top-left origin of the texture
    Color color{1.0f};       // straight (not premultiplied) alpha
};

struct UiBatch {
    std::shared_ptr<Texture> texture;  // null: the white texel (flat colour)
    bool clipped = false;
    Rect clip;      // screen pixels, when clipped
    int first = 0;  // first vertex
    int count = 0;  // vertices (a multiple of 6: two triangles per quad)
};

class UiDrawList {
public:
    UiDrawList();

    void Clear();
    // A quad from the pixel rectangle r with texture coordinates uv (u0, v0, u1, v1; v0 at the
    // top edge of r).
    void AddQuad(const Rect& r, const Vector4& uv, const Color& color, const std::shared_ptr<Texture>& texture,
                 const Rect* clip);

    const std::vector<UiVertex>& vertices() const { return m_Vertices; }
    const std::vector<UiBatch>& batches() const { return m_Batches; }
    int quadCount() const { return static_cast<int>(m_Vertices.size() / 6); }

private:
    std::vector<UiVertex> m_Vertices;
    std::vector<UiBatch> m_Batches;
};

}  // namespace trilane
