/*
 * Maps live Texture objects to GL texture names, uploading pixels when Get finds no current copy.
 * Each entry remembers the owner and size it was uploaded for, and Get compares these before
 * reusing the name. Entries hold only weak pointers, so the cache does not keep a Texture alive;
 * Purge frees the GL copies whose owners have gone. An upload changes the texture binding while a
 * cache hit does not, so callers must bind the returned name themselves.
 */
#include "platform/render/gl/GlTextureCache.h"

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlContext.h"

namespace trilane {

GlTextureCache::~GlTextureCache() { Clear(); }

unsigned GlTextureCache::white() {
    if (!m_White) {
        const unsigned char texel[4] = {255, 255, 255, 255};
        glGenTextures(1, &m_White);
        glBindTexture(GL_TEXTURE_2D, m_White);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete and would not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return m_White;
}

unsigned GlTextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture || !texture->isValid()) return white();
    Entry& e = m_Entries[texture.get()];
    // A new Texture may reuse a freed one's address, so the key alone proves nothing; the weak
    // pointer tells them apart. A fresh entry has id 0 and uploads too.
    if (e.texture.lock() != texture || e.width != texture->width || e.height != texture->height || !e.id) {
        e.texture = texture;
        Upload(e, *texture);
    }
    return e.id;
}

void GlTextureCache::Upload(Entry& e, const Texture& t) {
    if (!e.id) glGenTextures(1, &e.id);
    e.width = t.width;
    e.height = t.height;
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
    if (t.filterPoint) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        // Mipmaps keep small text and icons from shimmering when drawn well below their size.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlTextureCache::Invalidate(const Texture* texture) {
    auto it = m_Entries.find(texture);
    // No real width equals -1, so the next Get uploads again, into the same GL name.
    if (it != m_Entries.end()) it->second.width = -1;
}

void GlTextureCache::Purge() {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->second.texture.expired()) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GlTextureCache::Clear() {
    // Without a current context no GL call can be made, so the names are only forgotten. Zeroing
    // m_White lets white() create the texel again later.
    if (!GlContext::AnyCurrent()) {
        m_Entries.clear();
        m_White = 0;
        return;
    }
    for (auto& [key, e] : m_Entries)
        if (e.id) glDeleteTextures(1, &e.id);
    m_Entries.clear();
    if (m_White) glDeleteTextures(1, &m_White);
    m_White = 0;
}

}  // namespace trilane
