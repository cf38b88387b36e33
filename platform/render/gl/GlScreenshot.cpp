/*
 * Turns the current read buffer into an opaque, top-down RGBA image and stores it as a PNG. Save
 * chains Read into WritePng, handing over tightly packed rows of width x 4 bytes. The image
 * library's function bodies are compiled here, so no other source linked into the program may
 * define STB_IMAGE_WRITE_IMPLEMENTATION too.
 */
#include "platform/render/gl/GlScreenshot.h"

// The single-header library is not written for our warning level.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

#include "platform/core/Debug.h"
#include "platform/render/gl/GlApi.h"

namespace trilane {

std::vector<uint8_t> GlScreenshot::Read(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    // Rows must arrive without padding: at an alignment of 8, a 3-pixel row of 12 bytes would take
    // 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFinish();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint8_t> swap(row);
    // For height 5 this swaps rows 0 and 4, then 1 and 3; the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + row * static_cast<size_t>(y);
        uint8_t* b = pixels.data() + row * static_cast<size_t>(height - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The window has no use for alpha; a saved picture should be opaque.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool GlScreenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The size test keeps the encoder from reading past a short buffer; a 2 x 2 picture needs
    // exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4 ||
        !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Debug::LogError("The screenshot cannot be written to \"" + path + "\"");
        return false;
    }
    return true;
}

bool GlScreenshot::Save(const std::string& path, int width, int height) {
    return WritePng(path, width, height, Read(width, height));
}

}  // namespace trilane
