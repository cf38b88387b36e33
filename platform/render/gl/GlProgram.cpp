/*
 * Turns GLSL body text into a linked program. Compile composes each stage's full source with
 * WithPrefix, passes both through CompileStage and links the result. GL messages fetched by
 * InfoLog reach the error log when a step fails. m_Program is the one piece of state: it stays 0
 * until a link has succeeded, and isValid, Uniform and Release all go by it.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/core/Debug.h"
#include "platform/render/gl/GlApi.h"

namespace trilane {
namespace {

// GL's reported length counts the terminating NUL, so the buffer is filled whole and trailing NULs
// and newlines are stripped. With length 0 the one-byte buffer still gives GL a valid pointer, and
// the result is an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint CompileStage(std::string_view name, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    Debug::LogError(std::string("Shader \"") + std::string(name) + "\": the " +
                    (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    " stage does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
    if (m_Program) glDeleteProgram(m_Program);
    m_Program = 0;
}

std::string GlProgram::WithPrefix(std::string_view body, GlslDialect dialect, bool fragment, std::string_view defines) {
    std::string s = dialect == GlslDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
    // ES has no default float precision in fragment shaders; highp keeps fog and the world bend
    // smooth far down the track.
    if (dialect == GlslDialect::Es300)
        s += fragment ? "precision highp float;\nprecision mediump sampler2D;\n" : "precision highp float;\n";
    s += defines;
    // Restarts line numbering after the prefix, so a compile message's line number counts within
    // the body, however many defines precede it.
    s += "#line 1\n";
    s += body;
    return s;
}

bool GlProgram::Compile(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                        GlslDialect dialect, std::string_view defines) {
    // Dropped before anything is compiled: a failed recompile leaves the program invalid rather
    // than keeping the former one.
    Release();
    GLuint vs = CompileStage(name, GL_VERTEX_SHADER, WithPrefix(vertexBody, dialect, false, defines));
    GLuint fs = CompileStage(name, GL_FRAGMENT_SHADER, WithPrefix(fragmentBody, dialect, true, defines));
    // Tested only after both stages were tried, so errors in both are logged in one go.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is merely flagged here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError(std::string("Shader \"") + std::string(name) + "\" does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    m_Program = program;
    return true;
}

int GlProgram::Uniform(const char* name) const { return m_Program ? glGetUniformLocation(m_Program, name) : -1; }

}  // namespace trilane
