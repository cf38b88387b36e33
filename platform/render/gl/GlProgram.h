#pragma once
// One linked GLSL program, written once and compiled either as desktop GLSL 3.30 core or as
// GLSL ES 3.00: the sources carry no #version line, Compile puts the right one (and the ES
// precision defaults) in front. Needs a current GL context; main thread only. Owns its GL
// program object and deletes it with the context still current.
#include <string>
#include <string_view>

namespace trilane {

enum class GlslDialect { Desktop330, Es300 };

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the compiler's message under `name` and leaves the
    // program invalid (drawing with it is then skipped by the caller). Returns isValid().
    // defines: lines such as "#define LIT\n" placed before both bodies (shader variants).
    bool Compile(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, GlslDialect dialect,
                 std::string_view defines = {});
    bool isValid() const { return m_Program != 0; }
    unsigned id() const { return m_Program; }
    // -1 when the uniform is absent or optimised away (GL ignores -1, so callers need not check).
    int Uniform(const char* name) const;
    void Release();

    // The source as the driver sees it: version line and precision block, then the body.
    static std::string WithPrefix(std::string_view body, GlslDialect dialect, bool fragment,
                                  std::string_view defines = {});

private:
    unsigned m_Program = 0;
};

}  // namespace trilane
