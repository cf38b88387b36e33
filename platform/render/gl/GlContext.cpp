/*
 * Opens an SDL window with a GL context, and takes both down again. Create first tries for a
 * multisampled context and then for a plain one, each through Open, which leaves nothing behind
 * when it fails. Destroy is the common way out for a failed Create, a repeated Create and the
 * destructor. The queries about the driver read strings from GL, so they need this context to be
 * current.
 */
#include "platform/render/gl/GlContext.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Debug.h"
#include "platform/render/gl/GlApi.h"

namespace trilane {
namespace {

// A variable that is set but empty counts as unset.
bool Set(const char* env) {
    const char* v = std::getenv(env);
    return v && *v;
}

}  // namespace

GlContext::~GlContext() { Destroy(); }

bool GlContext::DisplayAvailable(std::string* reason) {
    if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return true;
    if (reason) *reason = "no display: DISPLAY and WAYLAND_DISPLAY are unset";
    return false;
}

bool GlContext::FellBackToInvisibleDriver(std::string* driver) {
    const char* current = SDL_GetCurrentVideoDriver();
    // A driver named in the environment was asked for, so it is no fallback, even when it shows
    // nothing.
    if (Set("SDL_VIDEODRIVER") || !current) return false;
    const std::string name = current;
    // Filled in for whichever driver SDL picked by itself, so the caller gets the name even when
    // the result is false.
    if (driver) *driver = name;
    return name == "offscreen" || name == "dummy";
}

bool GlContext::Create(const Options& o, std::string* error) {
    // A second Create starts from nothing: the earlier window and context go, and the GL objects
    // made in that context with them.
    Destroy();
    // Callers build the text from SDL_GetError before this runs, because the SDL calls in Destroy
    // could replace the message.
    const auto fail = [&](std::string why) {
        if (error)
            *error = std::move(why);
        else
            Debug::LogError(why);
        Destroy();
        return false;
    };
    // If video is already running, m_OwnsVideo stays false and Destroy leaves the subsystem to
    // whoever started it.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return fail(std::string("Cannot start SDL video: ") + SDL_GetError());
        m_OwnsVideo = true;
    }
    std::string why;
    if (o.samples > 1 && !Open(o, o.samples, why)) {
        // Smooth edges are a nicety: a driver without them still gets the game, told once.
        static bool s_Told = false;
        if (!s_Told)
            Debug::LogWarning("Multisampling (" + std::to_string(o.samples) + "x) is not offered here (" + why +
                              "); drawing without it");
        s_Told = true;
    }
    // m_Context is still null if multisampling was not asked for or its attempt failed. Only a
    // failure of this plain attempt fails Create, and the reason reported is then its own.
    if (!m_Context && !Open(o, 0, why)) return fail(why);
    m_Es = o.es;
    SDL_GL_MakeCurrent(m_Window, m_Context);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    return true;
}

bool GlContext::Open(const Options& o, int samples, std::string& why) {
    // SDL keeps these attributes globally, so they are reset to keep an earlier attempt's values
    // out of this one. They have to be set before the window is created, because SDL uses them to
    // choose its pixel format.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    m_Window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!m_Window) {
        why = std::string("Cannot open a window: ") + SDL_GetError();
        return false;
    }
    m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context) {
        why = std::string("Cannot create a ") + (o.es ? "GLES 3.0" : "GL 3.3 core") + " context: " + SDL_GetError();
        // The window goes too, so that a retry with other samples can open a fresh one without
        // leaking this one.
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
        return false;
    }
    int buffers = 0, granted = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &granted);
    // Records what the driver granted, which may differ from the request: asking for 4 and getting
    // 2 stores 2, and a single sample counts as none.
    m_Samples = buffers > 0 && granted > 1 ? granted : 0;
    return true;
}

// The context goes before the window it was made for, and video last. Clearing each member makes
// repeated calls harmless, which Create and the destructor rely on.
void GlContext::Destroy() {
    if (m_Context) SDL_GL_DeleteContext(m_Context);
    m_Context = nullptr;
    if (m_Window) SDL_DestroyWindow(m_Window);
    m_Window = nullptr;
    m_Samples = 0;
    if (m_OwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_OwnsVideo = false;
}

void GlContext::DrawableSize(int& width, int& height) const {
    // Without a window the caller gets 0x0 rather than whatever its variables held.
    width = height = 0;
    if (m_Window) SDL_GL_GetDrawableSize(m_Window, &width, &height);
}

void GlContext::SwapBuffers() {
    if (m_Window) SDL_GL_SwapWindow(m_Window);
}

std::string GlContext::Describe() const {
    if (!m_Context) return "no GL context";
    const auto str = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        // glGetString returns null on an error, and building a string from null is undefined,
        // hence the placeholder.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    const std::string smoothing = m_Samples ? ", " + std::to_string(m_Samples) + "x multisampled" : "";
    return str(GL_VERSION) + " on " + str(GL_RENDERER) + smoothing;
}

bool GlContext::softwareRasteriser() const {
    if (!m_Context) return false;
    const GLubyte* name = glGetString(GL_RENDERER);
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    // Searched for as substrings, since a renderer string can carry further details around the
    // name.
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

bool GlContext::AnyCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

}  // namespace trilane
