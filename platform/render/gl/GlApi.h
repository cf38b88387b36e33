#pragma once
// The GL entry points: libepoxy's loader on the desktop; in the browser, emscripten's WebGL2
// binding, which is OpenGL ES 3.0 (the renderer compiles its shaders as GLSL ES 3.00 there).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
