#pragma once
// The window and its GL context: GL 3.3 core on desktops, or GLES 3.0 when asked (phones, and a
// check that the shaders also compile as GLSL ES), multisampled where the driver offers it. Works under X11, Wayland,
// Xvfb and SDL's "offscreen" video driver (no X server at all). Main thread only. Owns the SDL window and the context;
// destroy every GL resource (the renderer) before this object.
#include <string>

struct SDL_Window;

namespace trilane {

class GlContext {
public:
    struct Options {
        std::string title = "Trilane";
        int width = 540;  // window size in screen points
        int height = 960;
        bool resizable = true;
        bool hidden = false;  // tests and screenshots need no visible window
        bool es = false;      // GLES 3.0 instead of GL 3.3 core
        bool vsync = true;
        // Samples per pixel for smooth edges (multisampling), when the driver offers them; 0 or
        // 1 for none. Where it does not, the context is made without and a warning logged once.
        int samples = 4;
    };

    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Initialises SDL's video (once per process), opens the window and makes the context
    // current. On failure releases what was made and returns false, with the reason in *error
    // when error is given (the caller reports it), else in the log.
    bool Create(const Options& options, std::string* error = nullptr);
    void Destroy();
    bool isValid() const { return m_Context != nullptr; }
    bool isEs() const { return m_Es; }
    // Samples per pixel of the window's drawing (0: not multisampled).
    int samples() const { return m_Samples; }
    // The GL drawing on the processor (Mesa's llvmpipe or softpipe, SwiftShader) rather than a GPU.
    bool softwareRasteriser() const;

    SDL_Window* window() const { return m_Window; }
    // Size of the drawable in pixels (may exceed the window's points on high-density screens).
    void DrawableSize(int& width, int& height) const;
    void SwapBuffers();
    // The driver's version and renderer strings and the multisampling, for the log.
    std::string Describe() const;

    // True while some GL context is current on this thread: GL objects may be freed.
    static bool AnyCurrent();
    // Whether a video driver can be expected to open a window here: an X11 or Wayland display,
    // or SDL_VIDEODRIVER naming a driver explicitly. A one-line reason otherwise.
    static bool DisplayAvailable(std::string* reason);
    // Whether the window went to a video driver that shows nothing ("offscreen", "dummy") although
    // SDL_VIDEODRIVER did not ask for one: SDL's fallback when no display answers.
    static bool FellBackToInvisibleDriver(std::string* driver);

private:
    // The window and the context with these samples per pixel (0: none); false with why set.
    bool Open(const Options& options, int samples, std::string& why);

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_Es = false;
    bool m_OwnsVideo = false;
    int m_Samples = 0;
};

}  // namespace trilane
