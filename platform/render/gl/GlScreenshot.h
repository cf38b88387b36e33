#pragma once
// Reads what the renderer has drawn into the back buffer (before the buffers are swapped) and
// writes it as a PNG. Needs the GL context current; main thread. Allocates the pixel buffer.
#include <cstdint>
#include <string>
#include <vector>

namespace trilane {

class GlScreenshot {
public:
    // RGBA pixels of the current read buffer, width x height from the bottom-left corner, turned
    // so that the first row is the top of the picture (as image files store it).
    static std::vector<uint8_t> Read(int width, int height);
    // Read + write; logs and returns false when the file cannot be written.
    static bool Save(const std::string& path, int width, int height);
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace trilane
