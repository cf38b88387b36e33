/*
 * Draws a frame in passes: opaque meshes near to far, sky, blended meshes, fading characters,
 * particles, then the interface on top. When the render scale is below one, the world goes into an
 * offscreen target that EndWorld stretches over the window, while the interface is drawn at full
 * size. Shader variants are compiled on first use and get the frame's shared uniforms once per
 * frame through Use, so SetFrameValues has to run before any pass. Each pass sets the depth, blend
 * and culling state it depends on, and m_Culling mirrors the GL culling state between draws.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlShaderSources.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiRenderer.h"

namespace trilane {
namespace {

constexpr int k_Floats = GlMeshCache::k_FloatsPerVertex;
constexpr int k_UiFloats = 8;
// A shared draw's per-object values: the model matrix and the normal matrix, column by column.
constexpr int k_InstanceFloats = 16 + 9;
// Meshes and textures that are gone are freed now and then, not every frame.
constexpr int k_PurgeInterval = 300;

void Color3(int location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// Grows a dynamic buffer to hold bytes (doubling, so growth is rare) and uploads data into it.
void Stream(unsigned vbo, size_t& capacity, const void* data, size_t bytes) {
    // The buffer stays bound on return, also when bytes is 0. Growing replaces the storage but not
    // the buffer name, so vertex arrays that point at it stay valid. Example: a capacity of 294912
    // asked for 300000 bytes becomes 589824; it does not shrink again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Needs a current GL context. A null font selects the default one. Neither shader failure stops
// construction: the world and the interface are each skipped later by their own validity test.
GlRenderer::GlRenderer(GlslDialect dialect, const Font* font)
    : m_Dialect(dialect),
      m_Font(font ? font : &Font::Default()),
      m_LightDirection(glm::normalize(Vector3(-0.35f, 0.85f, -0.4f))),
      m_LightColor(1.0f, 0.97f, 0.9f, 1.0f),
      m_CurveId(Shader::PropertyToID("_CurveStrength")),
      m_BlinkId(Shader::PropertyToID("_BlinkingValue")),
      m_LimbSwingId(Shader::PropertyToID("_LimbSwing")),
      m_LimbTopId(Shader::PropertyToID("_LimbTop")) {
    if (!CompileVariant(k_Lit, false))
        Debug::LogError("The world shader is unusable; only the interface will be drawn");
    if (m_Ui.Compile("Interface", GlShaderSources::k_UiVertex, GlShaderSources::k_UiFragment, dialect,
                     "#define TEXTURED\n")) {
        m_UiScreenSize = m_Ui.Uniform("u_ScreenSize");
        m_UiTexture = m_Ui.Uniform("u_Texture");
    } else {
        Debug::LogError("The interface shader is unusable; no interface will be drawn");
    }
    // Optional: without it plain quads are drawn with the white texture.
    if (m_UiPlain.Compile("Interface plain", GlShaderSources::k_UiVertex, GlShaderSources::k_UiFragment, dialect))
        m_UiPlainScreenSize = m_UiPlain.Uniform("u_ScreenSize");
    CreateBuffers();
    // GL_SAMPLES describes the bound framebuffer, so the window's is bound first. The count is
    // reused later to give the scaled target the same edge smoothing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &m_WindowSamples);
    m_ParticleVertices.reserve(static_cast<size_t>(6 * k_Floats * 1024));
    m_Transparent.reserve(256);
    m_Fading.reserve(16);
    m_Opaque.reserve(1024);
    m_Batches.reserve(1024);
    m_InstanceData.reserve(static_cast<size_t>(k_InstanceFloats * 256));
    m_Sky.reserve(4);
    // This and the font measure below register the renderer outside itself; the destructor undoes
    // both.
    MeshUploads::Watch(true);
    Font::InstallMeasure(m_Font, this);
}

// Compiles one world variant on first request and looks up its uniforms. The tried flag makes a
// failure final: later calls return false at once instead of compiling and logging again every
// frame.
bool GlRenderer::CompileVariant(int mode, bool textured) {
    Variant& v = m_Variants[mode][textured ? 1 : 0];
    if (v.tried) return v.program.isValid();
    v.tried = true;
    // Both tables are indexed by mode, so their order has to follow the mode constants; a new mode
    // needs an entry in each.
    static const char* const k_Names[k_ModeCount] = {"Lit",       "Unlit",      "Sky",         "Particle",
                                                     "Character", "Lit shared", "Unlit shared"};
    static const char* const k_Defines[k_ModeCount] = {"#define LIT\n",
                                                       "",
                                                       "#define SKY\n",
                                                       "#define PARTICLE\n",
                                                       "#define LIT\n#define BLINK\n",
                                                       "#define LIT\n#define INSTANCED\n",
                                                       "#define INSTANCED\n"};
    std::string defines = k_Defines[mode];
    std::string name = k_Names[mode];
    if (textured) {
        defines += "#define TEXTURED\n";
        name += " textured";
    }
    if (!v.program.Compile(name, GlShaderSources::k_WorldVertex, GlShaderSources::k_WorldFragment, m_Dialect, defines))
        return false;
    const GlProgram& p = v.program;
    WorldUniforms& u = v.u;
    // A variant lacks the uniforms its defines leave out. Their locations are -1, which GL ignores
    // on upload, so ApplyFrameValues can set the full list for every variant.
    u.model = p.Uniform("u_Model");
    u.normalMatrix = p.Uniform("u_NormalMatrix");
    u.view = p.Uniform("u_View");
    u.projection = p.Uniform("u_Projection");
    u.inverseViewProjection = p.Uniform("u_InverseViewProjection");
    u.cameraPosition = p.Uniform("u_CameraPosition");
    u.curve = p.Uniform("u_CurveStrength");
    u.fullscreen = p.Uniform("u_Fullscreen");
    u.color = p.Uniform("u_Color");
    u.texture = p.Uniform("u_Texture");
    u.lightDirection = p.Uniform("u_LightDirection");
    u.lightColor = p.Uniform("u_LightColor");
    u.ambient = p.Uniform("u_Ambient");
    u.blink = p.Uniform("u_Blink");
    u.limbSwing = p.Uniform("u_LimbSwing");
    u.limbTop = p.Uniform("u_LimbTop");
    u.fogMode = p.Uniform("u_FogMode");
    u.fogColor = p.Uniform("u_FogColor");
    u.fogParams = p.Uniform("u_FogParams");
    u.skyTop = p.Uniform("u_SkyTop");
    u.skyHorizon = p.Uniform("u_SkyHorizon");
    return true;
}

bool GlRenderer::CompileAllVariants() {
    bool ok = true;
    // The call stands left of && on purpose: with ok first, one failure would short-circuit and
    // leave the remaining variants uncompiled.
    for (int mode = 0; mode < k_ModeCount; ++mode)
        for (bool textured : {false, true}) ok = CompileVariant(mode, textured) && ok;
    return ok;
}

// Makes a variant current and returns its uniform locations, or null when it cannot be compiled.
// Uniforms persist in a program, so the frame's values are sent only when the variant's frame
// stamp differs from m_Frames. A setting changed later in the same frame therefore does not reach
// a variant already stamped.
const GlRenderer::WorldUniforms* GlRenderer::Use(int mode, bool textured) {
    if (!CompileVariant(mode, textured)) return nullptr;
    Variant& v = m_Variants[mode][textured ? 1 : 0];
    glUseProgram(v.program.id());
    if (v.frame != m_Frames) {
        v.frame = m_Frames;
        ApplyFrameValues(v.u);
    }
    return &v.u;
}

// The registrations are undone before the context test, so that this happens even when the context
// is already gone. The GL deletions below it need a current context.
GlRenderer::~GlRenderer() {
    Font::UninstallMeasure(this);
    MeshUploads::Watch(false);
    if (!GlContext::AnyCurrent()) return;
    FreeScaledTarget();
    const unsigned buffers[] = {m_SkyVbo, m_ParticleVbo, m_UiVbo, m_InstanceVbo};
    const unsigned arrays[] = {m_SkyVao, m_ParticleVao, m_UiVao};
    // The counts here are written by hand and must match the lengths of the two arrays above.
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(3, arrays);
}

void GlRenderer::Finish() { glFinish(); }

// The direction is relative to the camera's heading, not to the world: x to its right, y up, z
// ahead; SetFrameValues turns it each frame. A zero vector has no direction and becomes straight
// up.
void GlRenderer::SetLight(const Vector3& towardLight, const Color& color) {
    const float len = glm::length(towardLight);
    m_LightDirection = len > 0 ? towardLight / len : Vector3(0, 1, 0);
    m_LightColor = color;
}

void GlRenderer::CreateBuffers() {
    // One triangle covering the screen: the sky's view rays are interpolated across it.
    float sky[3 * k_Floats] = {};
    // In clip space the long edge runs through (1, 1), so this triangle just covers the square
    // from -1 to 1 and has no diagonal seam as two triangles would.
    const float corners[3][2] = {{-1, -1}, {3, -1}, {-1, 3}};
    for (int i = 0; i < 3; ++i) {
        float* v = sky + i * k_Floats;
        v[0] = corners[i][0];
        v[1] = corners[i][1];
        v[6] = v[7] = v[8] = v[9] = 1;  // white
    }
    glGenVertexArrays(1, &m_SkyVao);
    glGenBuffers(1, &m_SkyVbo);
    glBindVertexArray(m_SkyVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_SkyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(sky), sky, GL_STATIC_DRAW);
    GlMeshCache::DescribeLayout();

    glGenVertexArrays(1, &m_ParticleVao);
    glGenBuffers(1, &m_ParticleVbo);
    glBindVertexArray(m_ParticleVao);
    // Room for 1024 particles at six vertices of 12 floats: 294912 bytes. Stream compares against
    // this number, so it has to match what is allocated below.
    m_ParticleCapacity = static_cast<size_t>(6 * k_Floats * 1024) * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_ParticleCapacity), nullptr, GL_DYNAMIC_DRAW);
    GlMeshCache::DescribeLayout();

    // No vertex array is bound to this buffer here: its attributes are attached in DrawBatch to
    // the vertex array of the mesh being drawn. It starts with room for 256 instances of 25
    // floats, 25600 bytes.
    glGenBuffers(1, &m_InstanceVbo);
    m_InstanceCapacity = static_cast<size_t>(k_InstanceFloats * 256) * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_InstanceCapacity), nullptr, GL_DYNAMIC_DRAW);

    glGenVertexArrays(1, &m_UiVao);
    glGenBuffers(1, &m_UiVbo);
    glBindVertexArray(m_UiVao);
    m_UiCapacity = m_UiList.vertices().capacity() * sizeof(UiVertex);
    glBindBuffer(GL_ARRAY_BUFFER, m_UiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_UiCapacity), nullptr, GL_DYNAMIC_DRAW);
    // The attribute offsets below assume position 2, texture coordinates 2 and colour 4 floats, 32
    // bytes in all. Padding or a new member in UiVertex would shift them, so the build stops
    // instead.
    static_assert(sizeof(UiVertex) == k_UiFloats * sizeof(float), "UiVertex is packed floats");
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
}

// Draws one frame. An empty view returns with zeroed statistics and does not count as a frame.
// Without a camera the target is still cleared and the interface drawn.
void GlRenderer::Render(const RenderView& view) {
    m_Stats = Stats{};
    if (view.width <= 0 || view.height <= 0) return;
    UploadLoadedMeshes();
    // glClear obeys the scissor rectangle, so a leftover one would leave part of the target
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    m_Culling = 0;
    // Chooses and binds the target, so it has to come before Clear.
    BeginWorld(view);
    Clear(view);
    // Advanced before the first Use, so that every variant's stamp is out of date and the new
    // frame's uniforms get sent.
    ++m_Frames;
    if (view.camera && isReady()) {
        SetFrameValues(view);
        CollectAndDrawOpaque(view);
        // After the opaque world, on the far plane: only what nothing covers is shaded as sky.
        // A theme's own sky mesh replaces the gradient.
        if (view.camera->clearFlags == CameraClearFlags::Skybox && !m_DrewSkyMesh) DrawSkyBackground();
        DrawTransparent();
        DrawFading();
        DrawParticles(view);
    }
    EndWorld(view);
    DrawUi(view);
    glBindVertexArray(0);
    glUseProgram(0);
    if (m_Frames % k_PurgeInterval == 0) {
        m_Meshes.Purge();
        m_Textures.Purge();
    }
}

// Uploads newly loaded meshes ahead of their first draw, which spares that draw the upload. Get is
// called just for this effect; its result is not needed. Meshes freed in the meantime fail to lock
// and are skipped.
void GlRenderer::UploadLoadedMeshes() {
    MeshUploads::Take(m_Loaded);
    for (const std::weak_ptr<Mesh>& weak : m_Loaded)
        if (std::shared_ptr<Mesh> mesh = weak.lock()) m_Meshes.Get(mesh);
    m_Loaded.clear();
}

// Picks the world's resolution and target. Example: 1080 by 1920 at scale 0.75 gives 810 by 1440.
// The size is at least one pixel each way, however small the scale.
void GlRenderer::BeginWorld(const RenderView& view) {
    const float scale = RenderSettings::EffectiveRenderScale(view.width, view.height);
    int w = view.width, h = view.height;
    if (scale < 1.0f) {
        w = std::max(1, static_cast<int>(std::lround(static_cast<float>(view.width) * scale)));
        h = std::max(1, static_cast<int>(std::lround(static_cast<float>(view.height) * scale)));
    }
    // Without a world to draw there is nothing to gain from the extra pass.
    m_Scaled =
        view.camera && isReady() && m_Ui.isValid() && (w != view.width || h != view.height) && EnsureScaledTarget(w, h);
    if (!m_Scaled) w = view.width, h = view.height;
    // The multisampled framebuffer is preferred when there is one; EndWorld then resolves it into
    // the plain one.
    glBindFramebuffer(GL_FRAMEBUFFER, !m_Scaled ? 0 : m_ScaledMsFbo ? m_ScaledMsFbo : m_ScaledFbo);
    glViewport(0, 0, w, h);
    m_Stats.worldWidth = w;
    m_Stats.worldHeight = h;
    m_Stats.worldSamples = m_Scaled ? m_ScaledSamples : m_WindowSamples;
}

void GlRenderer::EndWorld(const RenderView& view) {
    if (!m_Scaled) return;
    // A multisampled blit cannot scale, so the samples are first resolved at the scaled size. The
    // enlargement is left to the quad below, which samples the texture with linear filtering.
    // Depth is not copied, as nothing after this tests against it.
    if (m_ScaledMsFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ScaledMsFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_ScaledFbo);
        glBlitFramebuffer(0, 0, m_ScaledWidth, m_ScaledHeight, 0, 0, m_ScaledWidth, m_ScaledHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, view.width, view.height);
    DrawFullScreenQuad(m_ScaledColor, view.width, view.height);
}

// Copies a texture over the whole viewport, without blending or depth. Callers must have checked
// that m_Ui is valid. It borrows the interface's vertex buffer and overwrites its start, which is
// harmless because DrawUi streams its own vertices before drawing.
void GlRenderer::DrawFullScreenQuad(unsigned texture, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Texture rows run bottom up, as the window's do.
    const UiVertex quad[6] = {{{0, 0}, {0, 0}}, {{w, 0}, {1, 0}}, {{w, h}, {1, 1}},
                              {{0, 0}, {0, 0}}, {{w, h}, {1, 1}}, {{0, h}, {0, 1}}};
    glUseProgram(m_Ui.id());
    glUniform2f(m_UiScreenSize, w, h);
    glUniform1i(m_UiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Culling was switched off directly, not through SetCulling, so the mirror has to be updated
    // too, or a later SetCulling could skip a change it needs.
    m_Culling = 0;
    glDisable(GL_BLEND);
    glBindVertexArray(m_UiVao);
    Stream(m_UiVbo, m_UiCapacity, quad, sizeof(quad));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++m_Stats.drawCalls;
    // glClear obeys the depth mask as well, so writing is turned back on before leaving.
    glDepthMask(GL_TRUE);
}

// Returns true when a target of exactly this size is ready. A matching one is reused; a different
// size frees and rebuilds everything. Framebuffer 0 is bound after a rebuild, so the caller has to
// bind its target afterwards.
bool GlRenderer::EnsureScaledTarget(int width, int height) {
    if (m_ScaledFbo && width == m_ScaledWidth && height == m_ScaledHeight) return true;
    if (m_ScaledUnusable) return false;
    FreeScaledTarget();
    glGenFramebuffers(1, &m_ScaledFbo);
    glGenTextures(1, &m_ScaledColor);
    glGenRenderbuffers(1, &m_ScaledDepth);
    glBindTexture(GL_TEXTURE_2D, m_ScaledColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level only. GL's default minifying filter expects mipmaps and would
    // treat it as incomplete, so the filter must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, m_ScaledDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ScaledFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_ScaledColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_ScaledDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        // Logged once: the target is not tried again at this size, the world goes to the window.
        Debug::LogError("The scaled drawing target is unusable here; the world is drawn at full resolution");
        FreeScaledTarget();
        m_ScaledUnusable = true;
        return false;
    }
    m_ScaledWidth = width;
    m_ScaledHeight = height;
    // Missing multisampling is not a failure: the sample count becomes 0 and the world is drawn
    // straight into the plain framebuffer.
    m_ScaledSamples = CreateMultisampledTarget(width, height) ? m_WindowSamples : 0;
    return true;
}

// Adds multisampled colour and depth beside the plain target, with the window's sample count.
// Below two samples there is nothing to smooth with and nothing is created. A failure is
// remembered, so that later size changes neither retry nor warn again.
bool GlRenderer::CreateMultisampledTarget(int width, int height) {
    if (m_WindowSamples < 2 || m_MultisampledUnusable) return false;
    glGenFramebuffers(1, &m_ScaledMsFbo);
    glGenRenderbuffers(1, &m_ScaledMsColor);
    glGenRenderbuffers(1, &m_ScaledMsDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_ScaledMsColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_WindowSamples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_ScaledMsDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_WindowSamples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ScaledMsFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_ScaledMsColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_ScaledMsDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (complete) return true;
    Debug::LogWarning("Multisampling (" + std::to_string(m_WindowSamples) +
                      "x) is not offered for the scaled world here; its edges are drawn without");
    glDeleteFramebuffers(1, &m_ScaledMsFbo);
    glDeleteRenderbuffers(1, &m_ScaledMsColor);
    glDeleteRenderbuffers(1, &m_ScaledMsDepth);
    m_ScaledMsFbo = m_ScaledMsColor = m_ScaledMsDepth = 0;
    m_MultisampledUnusable = true;
    return false;
}

// Frees whatever exists and zeroes the names, so it can be called on a half-built target or twice
// in a row. A zero m_ScaledMsFbo also tells BeginWorld and EndWorld that there is nothing to
// resolve.
void GlRenderer::FreeScaledTarget() {
    if (m_ScaledFbo) glDeleteFramebuffers(1, &m_ScaledFbo);
    if (m_ScaledColor) glDeleteTextures(1, &m_ScaledColor);
    if (m_ScaledDepth) glDeleteRenderbuffers(1, &m_ScaledDepth);
    if (m_ScaledMsFbo) glDeleteFramebuffers(1, &m_ScaledMsFbo);
    if (m_ScaledMsColor) glDeleteRenderbuffers(1, &m_ScaledMsColor);
    if (m_ScaledMsDepth) glDeleteRenderbuffers(1, &m_ScaledMsDepth);
    m_ScaledFbo = m_ScaledColor = m_ScaledDepth = 0;
    m_ScaledMsFbo = m_ScaledMsColor = m_ScaledMsDepth = 0;
    m_ScaledSamples = 0;
    m_ScaledWidth = m_ScaledHeight = 0;
}

// Draws just a clear and one textured quad into the window, with neither world nor interface. The
// texture is made on the first call and kept.
void GlRenderer::DrawFloorFrame(int width, int height) {
    if (!m_Ui.isValid() || width <= 0 || height <= 0) return;
    if (!m_FloorTexture) {
        m_FloorTexture = Texture::Create("Floor", 64, 64, Color(0.5f, 0.6f, 0.7f, 1.0f));
        // A pattern, so that the sampling cannot be folded into one colour.
        for (size_t i = 0; i < m_FloorTexture->pixels.size(); i += 4)
            m_FloorTexture->pixels[i] = static_cast<uint8_t>((i / 4) * 37 % 256);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawFullScreenQuad(m_Textures.Get(m_FloorTexture), width, height);
    glBindVertexArray(0);
    glUseProgram(0);
}

void GlRenderer::Clear(const RenderView& view) {
    const Camera* cam = view.camera;
    const Color bg = cam ? cam->backgroundColor : Color(0.19f, 0.30f, 0.47f, 1.0f);
    const CameraClearFlags flags = cam ? cam->clearFlags : CameraClearFlags::SolidColor;
    // Both masks limit what glClear may write, so they are opened first, and this also holds for
    // the later passes when the camera clears nothing.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (flags == CameraClearFlags::Nothing) return;
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (flags != CameraClearFlags::Depth) {
        // Behind the sky, should it fail to draw, the horizon reads better than black.
        const Color c = flags == CameraClearFlags::Skybox ? RenderSettings::skyHorizonColor : bg;
        glClearColor(c.r, c.g, c.b, 1.0f);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
}

// Gathers the values all variants share in this frame; ApplyFrameValues sends them program by
// program. Needs a camera, which Render has checked.
void GlRenderer::SetFrameValues(const RenderView& view) {
    FrameValues& f = m_FrameValues;
    f.view = view.view;
    f.projection = view.projection;
    f.inverseViewProjection = glm::inverse(view.projection * view.view);
    // Its sign tells FrontFaceOf whether view and projection together turn windings round.
    m_ViewProjectionDeterminant = glm::determinant(view.projection * view.view);
    f.eye = view.camera->transform()->position();
    Vector3 ahead = view.camera->transform()->forward();
    // Only the heading counts, so pitching the camera does not tilt the light. Looking straight up
    // or down leaves almost no heading, and +z stands in instead of dividing by nearly zero.
    ahead.y = 0;
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vector3(0, 0, 1);
    // Example: heading (1, 0, 0) gives right (0, 0, -1), and a light of (-0.35, 0.85, -0.4)
    // becomes (-0.4, 0.85, 0.35). The axes are perpendicular unit vectors, so its length is kept.
    const Vector3 right(ahead.z, 0, -ahead.x);
    f.towardLight = right * m_LightDirection.x + Vector3(0, m_LightDirection.y, 0) + ahead * m_LightDirection.z;
    f.curve = Shader::GetGlobalFloat(m_CurveId);
    f.blink = Shader::GetGlobalFloat(m_BlinkId);
    f.limbSwing = Shader::GetGlobalFloat(m_LimbSwingId);
    f.limbTop = Shader::GetGlobalFloat(m_LimbTopId);
    glActiveTexture(GL_TEXTURE0);
}

// Writes to the program in use, so it has to follow glUseProgram, as it does in Use.
void GlRenderer::ApplyFrameValues(const WorldUniforms& u) {
    const FrameValues& f = m_FrameValues;
    glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(f.view));
    glUniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(f.projection));
    glUniformMatrix4fv(u.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(f.inverseViewProjection));
    glUniform3f(u.cameraPosition, f.eye.x, f.eye.y, f.eye.z);
    glUniform1f(u.curve, f.curve);
    glUniform1f(u.blink, f.blink);
    glUniform1f(u.limbSwing, f.limbSwing);
    glUniform1f(u.limbTop, f.limbTop);
    glUniform3f(u.lightDirection, f.towardLight.x, f.towardLight.y, f.towardLight.z);
    Color3(u.lightColor, m_LightColor);
    Color3(u.ambient, RenderSettings::ambientLight);
    // Mode 0 tells the shader that there is no fog.
    glUniform1i(u.fogMode, RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) : 0);
    Color3(u.fogColor, RenderSettings::fogColor);
    glUniform3f(u.fogParams, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity);
    Color3(u.skyTop, RenderSettings::skyTopColor);
    Color3(u.skyHorizon, RenderSettings::skyHorizonColor);
    glUniform1i(u.texture, 0);
    glUniform1i(u.fullscreen, 0);
}

void GlRenderer::DrawSkyBackground() {
    const WorldUniforms* u = Use(k_Sky, false);
    if (!u) return;
    const Material* skybox = RenderSettings::skybox.get();
    const Color tint = skybox ? skybox->color : Color(1.0f);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the depth the buffer was cleared to, so it passes only if equality counts; a
    // strict less-than test would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUniform1i(u->fullscreen, 1);
    glUniform4f(u->color, tint.r, tint.g, tint.b, 1.0f);
    glBindVertexArray(m_SkyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_Stats.drawCalls;
    // Sky meshes share this program, and its frame values are sent just once per frame, so the
    // flag must be put back here.
    glUniform1i(u->fullscreen, 0);
    glDepthMask(GL_TRUE);
}

// Maps a shader name to a variant. An unknown name falls back to lit, so such a material is still
// drawn.
int GlRenderer::ModeOf(const Material& m) {
    if (m.shader == "Unlit" || m.shader == "Shadow") return k_Unlit;
    if (m.shader == "Sky") return k_Sky;
    if (m.shader == "Character") return k_Character;
    return k_Lit;
}

// A shadow counts as transparent whatever its alpha. The margin below 1 keeps a colour that is
// opaque but for rounding in the cheaper opaque pass.
bool GlRenderer::IsTransparent(const Material& m) { return m.shader == "Shadow" || m.color.a < 0.999f; }

// Tests a sphere around the bounds, so some objects outside are kept, but a sphere reaching into
// the view is not dropped.
bool GlRenderer::OutsideView(const Bounds& worldBounds, const RenderView& view) const {
    // Near, far and the side planes only: the world bend moves geometry up and down, so the top
    // and bottom planes of the unbent view cannot be trusted.
    const Vector3 c = Vector3(view.view * Vector4(worldBounds.center, 1.0f));
    // Half the box's diagonal: the sphere holds the box whichever way the camera is turned.
    const float radius = glm::length(worldBounds.extents);
    const float depth = -c.z;
    if (depth + radius < view.camera->nearClipPlane || depth - radius > view.camera->farClipPlane) return true;
    const float tanX = m_TanHalfFovX;
    // Scales the sideways overshoot to a distance perpendicular to the side plane. Example: tanX 1
    // gives 0.707, so a centre at x 5 and depth 3 lies (5 - 3) * 0.707 = 1.41 outside and is
    // dropped if its radius is 1.
    const float side = 1.0f / std::sqrt(1.0f + tanX * tanX);
    return (c.x - depth * tanX) * side > radius || (-c.x - depth * tanX) * side > radius;
}

// Sorts this frame's renderers into lists and draws the opaque ones and the sky meshes; the
// transparent and fading lists are left for the passes that follow. The lists hold plain pointers
// to renderers, so they are good for this frame only.
void GlRenderer::CollectAndDrawOpaque(const RenderView& view) {
    m_Transparent.clear();
    m_Fading.clear();
    m_Opaque.clear();
    m_Sky.clear();
    m_DrewSkyMesh = false;
    // The field of view is vertical, and the aspect turns it into the horizontal one. The clamp
    // keeps the tangent finite and positive: 60 degrees at aspect 0.5 gives 0.577 * 0.5 = 0.289.
    m_TanHalfFovX = std::tan(glm::radians(Mathf::Clamp(view.camera->fieldOfView, 1.0f, 179.0f)) * 0.5f) *
                    (view.aspect > 0 ? view.aspect : 1.0f);
    const Vector3 eye = view.camera->transform()->position();
    m_FogHidden = RenderSettings::FogHiddenDistance();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    for (const MeshRenderer* r : MeshRenderer::active().items()) {
        if (!r || !NullRenderer::WouldDraw(*r, view)) continue;
        const Material& m = *r->sharedMaterial();
        // Sky meshes skip the view and fog tests below, as fog would otherwise drop them for being
        // far away.
        if (ModeOf(m) == k_Sky) {
            m_Sky.push_back({r, 0.0f});
            continue;
        }
        const Bounds b = r->bounds();
        if (OutsideView(b, view)) continue;
        const float distance = glm::length(b.center - eye);
        // Measured to the near side of the bounding sphere. With fog hiding from 100 on, a centre
        // at 108 is dropped at radius 5 (103) but kept at radius 10 (98).
        if (distance - glm::length(b.extents) >= m_FogHidden) {
            ++m_Stats.fogCulled;
            continue;
        }
        // Grows past its reserve only while the scene grows.
        std::vector<Pending>& into = IsTransparent(m)                                      ? m_Transparent
                                     : ModeOf(m) == k_Character && m_FrameValues.blink > 0 ? m_Fading
                                                                                           : m_Opaque;
        // Transparency is tested first, so a character whose own colour is see-through goes with
        // the transparent ones even while blinking. Characters move to the fading list only while
        // the blink value is above zero.
        into.push_back({r, distance});
    }
    // Near to far, so that hidden pixels fail the depth test before they are shaded.
    std::sort(m_Opaque.begin(), m_Opaque.end(),
              [](const Pending& a, const Pending& b) { return a.distance < b.distance; });
    glDepthMask(GL_TRUE);
    // A software rasteriser starts on the pixels only when the frame is flushed, while this thread
    // goes on transforming and binning the rest: handing over the nearest quarter (the road and
    // the runner's surroundings, most of the screen) early lets both work at once.
    BatchOpaque();
    // With 40 batches the flush follows the tenth. Fewer than four give 0, which i + 1 cannot
    // equal, so there is no early flush.
    const size_t handOver = m_Batches.size() / 4;
    for (size_t i = 0; i < m_Batches.size(); ++i) {
        DrawBatch(m_Batches[i]);
        if (i + 1 == handOver) glFlush();
    }
    // The last batch may have left culling on.
    SetCulling(0);
    // Sky meshes after the world and writing no depth: the pixels the world covers are never
    // shaded twice, which on a portrait phone screen is most of the fill. Whatever stands beyond
    // a sky mesh is hidden by it, which the fog has made invisible anyway.
    glDepthMask(GL_FALSE);
    for (const Pending& p : m_Sky) {
        DrawMesh(*p.renderer, *p.renderer->sharedMaterial());
        m_DrewSkyMesh = true;
    }
    glDepthMask(GL_TRUE);
}

// Blended meshes go far to near, since each blends with what is already there. Depth is still
// tested, so the opaque world hides them, but not written, so one transparent surface does not cut
// holes into another.
void GlRenderer::DrawTransparent() {
    if (m_Transparent.empty()) return;
    std::sort(m_Transparent.begin(), m_Transparent.end(),
              [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: source 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Pending& p : m_Transparent) DrawMesh(*p.renderer, *p.renderer->sharedMaterial());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawFading() {
    if (m_Fading.empty()) return;
    // First only the depth of every part, so that the blend shows the world behind the character
    // and not the character's own far side, inner parts or overlapping accessories.
    glEnable(GL_DEPTH_TEST);
    // Equality must pass: the second round redraws the very surfaces whose depth the first round
    // stored. The model hook runs in both rounds and has to produce the same matrix each time.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const Pending& p : m_Fading) DrawMesh(*p.renderer, *p.renderer->sharedMaterial());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // From here on just the nearest surface at each pixel matches the stored depth, so it is the
    // one that gets blended.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Pending& p : m_Fading) DrawMesh(*p.renderer, *p.renderer->sharedMaterial());
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Takes GL_CW or GL_CCW as the front winding, or 0 for drawing both sides, and skips GL calls when
// nothing changes. Code that switches GL_CULL_FACE by itself must bring m_Culling in line before
// the next call here.
void GlRenderer::SetCulling(int frontFace) {
    if (frontFace == m_Culling) return;
    if (frontFace == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        if (m_Culling == 0) glEnable(GL_CULL_FACE);
        glFrontFace(static_cast<GLenum>(frontFace));
    }
    m_Culling = frontFace;
}

// Returns the front winding for SetCulling, or 0 when both sides have to be drawn.
int GlRenderer::FrontFaceOf(const GlMeshCache::Entry& e, int mode, const Matrix4x4& model) const {
    // The character's legs bend away from its body, and a sky is seen from inside.
    if (e.outwardWinding == 0 || (mode != k_Lit && mode != k_Unlit)) return 0;
    // Which way an outward face winds on screen: a mirroring transform turns it round, and so does
    // the perspective projection (eye space is right-handed, window space with depth is not).
    const float det = glm::determinant(model) * m_ViewProjectionDeterminant;
    // A transform that flattens the mesh leaves no inside or outside.
    if (det == 0) return 0;
    // Example: determinant -2 with winding +1 gives GL_CCW. A mirroring model makes the
    // determinant positive and gives GL_CW, and winding -1 swaps the result once more.
    return (det > 0) == (e.outwardWinding > 0) ? GL_CW : GL_CCW;
}

// Groups the sorted opaque list into batches and uploads the matrices of those with several
// members. Members are chained by index through Pending::next. If objects 2, 5 and 9 match, first
// is 2, last is 9, count is 3, and the chain runs 2, 5, 9, -1. A batch takes the place of its
// nearest member, so the near to far order roughly holds.
void GlRenderer::BatchOpaque() {
    m_Batches.clear();
    m_InstanceData.clear();
    for (size_t i = 0; i < m_Opaque.size(); ++i) {
        Pending& p = m_Opaque[i];
        const Material& m = *p.renderer->sharedMaterial();
        // The pointer is kept in the batch while later calls may add entries. That works because
        // an unordered_map does not move its elements when it grows; entries are erased by Purge
        // only after drawing.
        const GlMeshCache::Entry* e = m_Meshes.Get(p.renderer->meshFilter()->sharedMesh);
        if (!e) continue;
        p.model = p.renderer->transform()->localToWorldMatrix();
        // The hook may change the matrix, so it has to run before the winding is worked out from
        // it.
        if (m_ModelHook) m_ModelHook(*p.renderer, p.model);
        p.next = -1;
        const int mode = ModeOf(m);
        // Part of what batch members must share: a mirrored copy winds the other way and cannot be
        // drawn with the same culling.
        const int front = FrontFaceOf(*e, mode, p.model);
        const bool textured = e->hasUv && m.mainTexture && m.mainTexture->isValid();
        // What only its place tells apart from others (the coins of a run, a row of trees) is
        // drawn together, each call costing the software rasteriser as much as many vertices.
        const bool shareable = (mode == k_Lit || mode == k_Unlit) && !textured;
        Batch* into = nullptr;
        if (shareable)
            for (Batch& b : m_Batches)
                if (b.shareable && b.entry == e && b.material == &m && b.frontFace == front) {
                    into = &b;
                    break;
                }
        if (into) {
            m_Opaque[static_cast<size_t>(into->last)].next = static_cast<int>(i);
            into->last = static_cast<int>(i);
            ++into->count;
            continue;
        }
        // Grows past its reserve only while the scene grows.
        m_Batches.push_back({e, &m, mode, front, shareable, static_cast<int>(i), static_cast<int>(i), 1, 0});
    }
    for (Batch& b : m_Batches) {
        // A single object gets its matrices as uniforms in DrawEntry and needs no instance data.
        if (b.count < 2) continue;
        b.firstInstance = static_cast<int>(m_InstanceData.size() / k_InstanceFloats);
        for (int i = b.first; i >= 0; i = m_Opaque[static_cast<size_t>(i)].next) {
            const Matrix4x4& model = m_Opaque[static_cast<size_t>(i)].model;
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scaling: stretching x by 2 halves a normal's x instead of doubling it.
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
            const float* mp = glm::value_ptr(model);
            const float* np = glm::value_ptr(normal);
            m_InstanceData.insert(m_InstanceData.end(), mp, mp + 16);
            m_InstanceData.insert(m_InstanceData.end(), np, np + 9);
        }
    }
    // One upload for the frame: writing a buffer the rasteriser still reads would make it wait.
    if (!m_InstanceData.empty())
        Stream(m_InstanceVbo, m_InstanceCapacity, m_InstanceData.data(), m_InstanceData.size() * sizeof(float));
}

// Draws a batch from the chains and instance data BatchOpaque prepared, so it must run before the
// next call clears them.
void GlRenderer::DrawBatch(const Batch& b) {
    if (b.count == 1) {
        const Pending& p = m_Opaque[static_cast<size_t>(b.first)];
        DrawEntry(*b.entry, *b.material, p.model, b.frontFace);
        return;
    }
    // Untextured is right here because BatchOpaque does not share textured meshes.
    const WorldUniforms* u = Use(b.mode == k_Lit ? k_LitInstanced : k_UnlitInstanced, false);
    if (!u) {
        // Without the shared variant each is drawn on its own.
        for (int i = b.first; i >= 0; i = m_Opaque[static_cast<size_t>(i)].next)
            DrawEntry(*b.entry, *b.material, m_Opaque[static_cast<size_t>(i)].model, b.frontFace);
        return;
    }
    SetCulling(b.frontFace);
    glUniform4f(u->color, b.material->color.r, b.material->color.g, b.material->color.b, b.material->color.a);
    glBindVertexArray(b.entry->vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
    const GLsizei stride = k_InstanceFloats * sizeof(float);
    // GL 3.3 and ES 3.0 cannot start a draw at a given instance, so the attribute pointers are
    // moved to the batch's first one instead. With firstInstance 3 that is 75 floats, or 300
    // bytes, into the buffer.
    const auto at = [&](int floats) {
        return reinterpret_cast<const void*>(
            static_cast<uintptr_t>((static_cast<size_t>(b.firstInstance) * k_InstanceFloats + floats) * sizeof(float)));
    };
    // A matrix attribute takes one location per column: 4 to 7 for the model, 8 to 10 for the
    // normal matrix, after the mesh's own 0 to 3. Divisor 1 advances them once per instance rather
    // than per vertex. The mesh's vertex array remembers these pointers, so they are set anew for
    // each shared draw.
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(static_cast<GLuint>(4 + column));
        glVertexAttribPointer(static_cast<GLuint>(4 + column), 4, GL_FLOAT, GL_FALSE, stride, at(column * 4));
        glVertexAttribDivisor(static_cast<GLuint>(4 + column), 1);
    }
    for (int column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(static_cast<GLuint>(8 + column));
        glVertexAttribPointer(static_cast<GLuint>(8 + column), 3, GL_FLOAT, GL_FALSE, stride, at(16 + column * 3));
        glVertexAttribDivisor(static_cast<GLuint>(8 + column), 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, b.entry->drawCount, b.entry->indexType, nullptr, b.count);
    ++m_Stats.drawCalls;
    m_Stats.meshesDrawn += b.count;
    m_Stats.triangles += b.count * b.entry->drawCount / 3;
}

void GlRenderer::DrawMesh(const MeshRenderer& r, const Material& m, bool cullHidden) {
    const std::shared_ptr<Mesh>& mesh = r.meshFilter()->sharedMesh;
    const GlMeshCache::Entry* e = m_Meshes.Get(mesh);
    if (!e) return;
    Matrix4x4 model = r.transform()->localToWorldMatrix();
    if (m_ModelHook) m_ModelHook(r, model);
    // Culling is used only on request; otherwise both sides are drawn.
    DrawEntry(*e, m, model, cullHidden ? FrontFaceOf(*e, ModeOf(m), model) : 0);
}

void GlRenderer::DrawEntry(const GlMeshCache::Entry& entry, const Material& m, const Matrix4x4& model, int frontFace) {
    const GlMeshCache::Entry* e = &entry;
    // The same test as in BatchOpaque. Without texture coordinates a texture is ignored and the
    // plain variant used, so the two must agree.
    const bool textured = e->hasUv && m.mainTexture && m.mainTexture->isValid();
    const WorldUniforms* u = Use(ModeOf(m), textured);
    if (!u) return;
    SetCulling(frontFace);
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(u->model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u->normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(u->color, m.color.r, m.color.g, m.color.b, m.color.a);
    // Goes to unit 0, which SetFrameValues made active and the sampler uniform points at.
    if (textured) glBindTexture(GL_TEXTURE_2D, m_Textures.Get(m.mainTexture));
    glBindVertexArray(e->vao);
    glDrawElements(GL_TRIANGLES, e->drawCount, e->indexType, nullptr);
    ++m_Stats.drawCalls;
    ++m_Stats.meshesDrawn;
    m_Stats.triangles += e->drawCount / 3;
}

// Builds camera-facing quads for all visible particles on the CPU and draws them in one call,
// after the other world passes.
void GlRenderer::DrawParticles(const RenderView& view) {
    m_ParticleVertices.clear();
    const Matrix4x4& v = view.view;
    // The camera's right and up in world space: rows of the view rotation.
    const Vector3 right(v[0][0], v[1][0], v[2][0]);
    const Vector3 up(v[0][1], v[1][1], v[2][1]);
    const Vector3 facing = glm::cross(right, up);
    for (const ParticleSystem* ps : ParticleSystem::active().items()) {
        if (!ps || !ps->isActiveAndEnabled() || !view.camera->DrawsLayer(ps->gameObject()->layer())) continue;
        const Particle* particles = ps->particles();
        for (int i = 0; i < ps->particleCount(); ++i) {
            const Particle& p = particles[i];
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
            const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Two triangles sharing the diagonal from corner 0 to corner 2. There is no index
            // buffer, so these two corners are stored twice.
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k : order) {
                const Vector3& c = corners[k];
                const float data[k_Floats] = {c.x,       c.y,       c.z,       facing.x,  facing.y,  facing.z,
                                              p.color.r, p.color.g, p.color.b, p.color.a, uvs[k][0], uvs[k][1]};
                m_ParticleVertices.insert(m_ParticleVertices.end(), data, data + k_Floats);
            }
            ++m_Stats.particles;
        }
    }
    if (m_ParticleVertices.empty()) return;
    const WorldUniforms* u = Use(k_Particle, false);
    if (!u) return;
    glBindVertexArray(m_ParticleVao);
    Stream(m_ParticleVbo, m_ParticleCapacity, m_ParticleVertices.data(), m_ParticleVertices.size() * sizeof(float));
    // The corners are already in world space and carry their own colour, so the model matrices are
    // identity and the tint is white.
    const Matrix4x4 identity(1.0f);
    const glm::mat3 identity3(1.0f);
    glUniformMatrix4fv(u->model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(u->normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
    glUniform4f(u->color, 1, 1, 1, 1);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are not sorted by distance; without depth writes an early near quad cannot block a
    // later one behind it.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_ParticleVertices.size() / k_Floats));
    ++m_Stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Builds the interface's vertices, uploads them once and draws each batch as a range of that
// buffer, in list order so that later ones cover earlier ones.
void GlRenderer::DrawUi(const RenderView& view) {
    if (!m_Ui.isValid()) return;
    UiRenderer::Build(m_UiList, *m_Font);
    const std::vector<UiVertex>& vertices = m_UiList.vertices();
    m_Stats.uiQuads = m_UiList.quadCount();
    if (vertices.empty()) return;
    if (m_UiPlain.isValid()) {
        // Uniforms belong to a program, so each of the two gets the screen size once, and
        // switching between them in the loop needs no further setup.
        glUseProgram(m_UiPlain.id());
        glUniform2f(m_UiPlainScreenSize, static_cast<float>(view.width), static_cast<float>(view.height));
    }
    glUseProgram(m_Ui.id());
    glUniform2f(m_UiScreenSize, static_cast<float>(view.width), static_cast<float>(view.height));
    glUniform1i(m_UiTexture, 0);
    // Tracks which program is current; it starts false because m_Ui was just bound.
    bool plain = false;
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_UiVao);
    Stream(m_UiVbo, m_UiCapacity, vertices.data(), vertices.size() * sizeof(UiVertex));
    for (const UiBatch& b : m_UiList.batches()) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so that partly covered pixels are kept. A clip from 10.4 to 20.2
            // starts at 10 and is 21 - 10 = 11 pixels wide.
            const int x = static_cast<int>(std::floor(b.clip.x)), y = static_cast<int>(std::floor(b.clip.y));
            glScissor(x, y, static_cast<int>(std::ceil(b.clip.xMax())) - x,
                      static_cast<int>(std::ceil(b.clip.yMax())) - y);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Without the plain program nothing counts as untextured, and every batch goes through
        // m_Ui with whatever texture the cache returns for it.
        const bool untextured = m_UiPlain.isValid() && !(b.texture && b.texture->isValid());
        if (untextured != plain) {
            glUseProgram(untextured ? m_UiPlain.id() : m_Ui.id());
            plain = untextured;
        }
        if (!untextured) glBindTexture(GL_TEXTURE_2D, m_Textures.Get(b.texture));
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++m_Stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace trilane
