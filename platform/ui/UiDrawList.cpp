/*
 * Collects quads as triangle vertices in the order they are added, and cuts that run into batches
 * wherever the texture or clip changes. Each batch is a range of the shared vertex array.
 */
#include "platform/ui/UiDrawList.h"

namespace trilane {

UiDrawList::UiDrawList() {
    // A busy shop screen is a few hundred quads; text-heavy screens some thousands of glyphs.
    m_Vertices.reserve(6 * 8192);
    m_Batches.reserve(256);
}

void UiDrawList::Clear() {
    m_Vertices.clear();
    m_Batches.clear();
}

void UiDrawList::AddQuad(const Rect& r, const Vector4& uv, const Color& color, const std::shared_ptr<Texture>& texture,
                         const Rect* clip) {
    // Quads that could show nothing are dropped here, so callers may pass empty or transparent
    // ones freely.
    if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;
    const bool clipped = clip != nullptr;
    // Only the last batch can grow; joining an earlier one would change what is drawn over what.
    // Textures A, B, A therefore make three batches.
    bool extend = !m_Batches.empty();
    if (extend) {
        const UiBatch& last = m_Batches.back();
        extend = last.texture == texture && last.clipped == clipped && (!clipped || last.clip == *clip);
    }
    if (!extend) {
        UiBatch b;
        b.texture = texture;
        b.clipped = clipped;
        if (clip) b.clip = *clip;
        b.first = static_cast<int>(m_Vertices.size());
        m_Batches.push_back(std::move(b));
    }
    const UiVertex tl{{r.x, r.yMax()}, {uv.x, uv.y}, color};
    const UiVertex tr{{r.xMax(), r.yMax()}, {uv.z, uv.y}, color};
    const UiVertex bl{{r.x, r.y}, {uv.x, uv.w}, color};
    const UiVertex br{{r.xMax(), r.y}, {uv.z, uv.w}, color};
    // Two triangles along the bl-tr diagonal, both counter-clockwise with y up.
    const UiVertex quad[6] = {bl, br, tr, bl, tr, tl};
    m_Vertices.insert(m_Vertices.end(), quad, quad + 6);
    m_Batches.back().count += 6;
}

}  // namespace trilane
