#pragma once
// GPU copies of Textures (material textures, UI sprites, the glyph atlas), uploaded on first use
// and kept while the Texture lives; keyed like GlMeshCache (address + weak pointer), re-uploaded
// when the size changes or the owner calls Invalidate. Invalid textures draw as the white
// texel. Needs the GL context current; main thread. Allocates only when a texture is first seen.
#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace trilane {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name for texture, or the white texel for null / invalid textures.
    unsigned Get(const std::shared_ptr<Texture>& texture);
    unsigned white();
    // Uploads texture's pixels again on its next use (a texture edited in place).
    void Invalidate(const Texture* texture);
    void Purge();
    void Clear();

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        unsigned id = 0;
        int width = 0, height = 0;
    };
    static void Upload(Entry& e, const Texture& t);

    std::unordered_map<const Texture*, Entry> m_Entries;
    unsigned m_White = 0;
};

}  // namespace trilane
