#pragma once
// The OpenGL renderer (GL 3.3 core, or GLES 3.0 with the same shaders): per frame it clears,
// draws the sky, every MeshRenderer the main camera sees (flat-shaded under one directional
// light plus RenderSettings' ambient, vertex colours x material colour x texture, fogged per
// RenderSettings, bent by the global "_CurveStrength"), then alpha-blended surfaces (the
// "Shadow" shader, and any material whose colour is translucent) far to near, then blinking
// characters, the particles as camera-facing quads, and last the interface (UiRenderer) on top.
//
// Renderers wholly behind the camera, beyond its far plane, beside its view or so far that the fog
// alone is seen there (RenderSettings::FogHiddenDistance) are skipped; the opaque ones are drawn
// near to far, sky meshes after them (only where the world left sky). Untextured opaque renderers
// that share a mesh, a material and their culling are drawn with one instanced call, where the
// nearest of them stands in that order.
//
// The world is drawn at RenderSettings::EffectiveRenderScale of the window's resolution, into a
// target of its own that is then stretched (filtered) over the window; the interface is drawn
// after that, at full resolution. At scale 1 the world goes straight to the window.
// The back faces of closed opaque meshes are culled (see GlMeshCache): they never show.
//
// Shaders by material: "Lit" (default, also for unknown names), "Unlit", "Shadow" (unlit,
// blended), "Sky" (a sky mesh's vertex colour x colour, or without one RenderSettings' gradient;
// behind everything, unbent; its foot fades into the fog colour while fog is on), "Character" (lit; while the global
// "_BlinkingValue" is above 0 it glows brighter and is blended over the world, by up to 55% at 1; vertices below the
// global "_LimbTop" are legs swung by the global "_LimbSwing", radians, in diagonal pairs).
//
// Create it with the GL context current and destroy it before the context. Reads the scene and
// changes nothing in it. Main thread only. Meshes and textures upload once (GlMeshCache,
// GlTextureCache): content meshes in the first frame after they are loaded (MeshUploads), before
// anything shows them; the particle and interface buffers are allocated once and only grow, so a
// steady frame allocates nothing.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/ui/UiDrawList.h"

namespace trilane {

class Font;
class Material;
class MeshRenderer;
class Texture;

class GlRenderer final : public Renderer {
public:
    // font: the interface font (Font::Default() when null); it must outlive the renderer. Its
    // metrics are installed as Text's measure. Shaders are compiled as `dialect`.
    explicit GlRenderer(GlslDialect dialect = GlslDialect::Desktop330, const Font* font = nullptr);
    ~GlRenderer() override;

    void Render(const RenderView& view) override;

    // False when the basic lit shader failed to compile (logged): frames are then only cleared,
    // plus the UI if its own shader compiled. Other variants compile on first use; a variant
    // that fails is logged once and its surfaces are skipped.
    bool isReady() const { return m_Variants[k_Lit][0].program.isValid(); }
    bool uiReady() const { return m_Ui.isValid(); }
    // Compiles every shader variant now (start-up checks, tests); true when all compiled.
    bool CompileAllVariants();

    // Where a later system may change how a renderer's object is placed this frame (the
    // character's procedural pose) without touching transforms: gets the object's world matrix
    // and may replace it. Called once per drawn MeshRenderer; must not allocate.
    using ModelHook = std::function<void(const MeshRenderer&, Matrix4x4& model)>;
    void SetModelHook(ModelHook hook) { m_ModelHook = std::move(hook); }

    // The light: direction towards it and its colour. The direction is taken in the camera's
    // heading (x its right, y up, z where it looks, levelled), so the light turns with the view:
    // a track that winds round never leaves the faces the player sees in shade. Default: from
    // above, a little left and behind the camera, slightly warm.
    void SetLight(const Vector3& towardLight, const Color& color);

    // Waits until the GPU has finished this frame's drawing. Only for profiling: it stalls.
    void Finish();

    // The least a frame of that size can cost, for benchmarks to measure against: a clear and
    // one full-screen textured quad, drawn into the window.
    void DrawFloorFrame(int width, int height);

    struct Stats {
        int drawCalls = 0;
        int meshesDrawn = 0;
        int triangles = 0;
        int particles = 0;
        int uiQuads = 0;
        int fogCulled = 0;                    // renderers the fog hid, skipped
        int worldWidth = 0, worldHeight = 0;  // the resolution the world was drawn at
        int worldSamples = 0;                 // its samples per pixel (0: not multisampled)
    };
    const Stats& lastFrame() const { return m_Stats; }
    const GlMeshCache& meshCache() const { return m_Meshes; }

private:
    struct Pending {
        const MeshRenderer* renderer;
        float distance;
        Matrix4x4 model{1.0f};  // opaque ones: where it is drawn this frame
        int next = -1;          // opaque ones: the next of its batch in m_Opaque, or -1
    };
    // Opaque renderers drawn with one call: the same mesh, material and culling.
    struct Batch {
        const GlMeshCache::Entry* entry;
        const Material* material;
        int mode, frontFace;
        bool shareable;
        int first, last, count;  // members in m_Opaque, linked through Pending::next
        int firstInstance;       // in the frame's instance buffer, when count > 1
    };
    enum Mode {
        k_Lit = 0,
        k_Unlit = 1,
        k_Sky = 2,
        k_Particle = 3,
        k_Character = 4,
        k_LitInstanced = 5,
        k_UnlitInstanced = 6,
        k_ModeCount = 7
    };
    struct WorldUniforms {
        int model, normalMatrix, view, projection, inverseViewProjection, cameraPosition, curve, fullscreen;
        int color, texture, lightDirection, lightColor, ambient, blink, limbSwing, limbTop;
        int fogMode, fogColor, fogParams, skyTop, skyHorizon;
    };
    struct Variant {
        GlProgram program;
        WorldUniforms u{};
        bool tried = false;
        int frame = -1;  // the frame its per-frame uniforms were last set
    };
    // Per-frame values every variant receives when first used in a frame.
    struct FrameValues {
        Matrix4x4 view{1.0f}, projection{1.0f}, inverseViewProjection{1.0f};
        Vector3 eye{0.0f};
        Vector3 towardLight{0, 1, 0};  // world space, this frame
        float curve = 0, blink = 0, limbSwing = 0, limbTop = 0;
    };

    void CreateBuffers();
    void UploadLoadedMeshes();
    // Binds the target the world is drawn into (the window or the scaled target) and sets the
    // viewport; fills Stats' world size.
    void BeginWorld(const RenderView& view);
    // Stretches the scaled target over the window, when there is one.
    void EndWorld(const RenderView& view);
    bool EnsureScaledTarget(int width, int height);
    // The multisampled half of the scaled target, with the window's samples; false (and none) if
    // the window has none or the driver refuses them.
    bool CreateMultisampledTarget(int width, int height);
    // Covers the window with the texture, unblended, with the interface's textured shader.
    void DrawFullScreenQuad(unsigned texture, int width, int height);
    void FreeScaledTarget();
    void Clear(const RenderView& view);
    void SetFrameValues(const RenderView& view);
    // Binds the variant (compiling it on first use); null when it does not compile.
    const WorldUniforms* Use(int mode, bool textured);
    bool CompileVariant(int mode, bool textured);
    void ApplyFrameValues(const WorldUniforms& u);
    void DrawSkyBackground();
    void CollectAndDrawOpaque(const RenderView& view);
    void DrawTransparent();
    // The characters while they blink (invincible): after the rest of the world, blended as one
    // see-through shape over it.
    void DrawFading();
    // cullHidden: an opaque surface, whose back faces may be skipped when its mesh is closed.
    void DrawMesh(const MeshRenderer& r, const Material& m, bool cullHidden = false);
    void DrawEntry(const GlMeshCache::Entry& e, const Material& m, const Matrix4x4& model, int frontFace);
    // Groups m_Opaque (sorted near to far) into m_Batches, each where its nearest member stands,
    // and uploads the shared ones' per-object values.
    void BatchOpaque();
    void DrawBatch(const Batch& b);
    // The GL front-face winding (GL_CW or GL_CCW) under which a closed mesh's hidden faces are
    // culled, or 0 to draw both sides.
    int FrontFaceOf(const GlMeshCache::Entry& e, int mode, const Matrix4x4& model) const;
    // 0 draws both sides; GL_CW or GL_CCW culls the faces that wind the other way.
    void SetCulling(int frontFace);
    void DrawParticles(const RenderView& view);
    void DrawUi(const RenderView& view);
    // Whether a box lies wholly outside what the camera can show.
    bool OutsideView(const Bounds& worldBounds, const RenderView& view) const;
    static int ModeOf(const Material& m);
    static bool IsTransparent(const Material& m);

    Variant m_Variants[k_ModeCount][2];
    GlslDialect m_Dialect;
    FrameValues m_FrameValues;
    GlProgram m_Ui;
    GlMeshCache m_Meshes;
    GlTextureCache m_Textures;
    const Font* m_Font;
    ModelHook m_ModelHook;
    Vector3 m_LightDirection;  // towards the light, in the camera's heading (see SetLight)
    Color m_LightColor;

    unsigned m_SkyVao = 0, m_SkyVbo = 0;
    unsigned m_ParticleVao = 0, m_ParticleVbo = 0;
    size_t m_ParticleCapacity = 0;  // bytes
    unsigned m_UiVao = 0, m_UiVbo = 0;
    size_t m_UiCapacity = 0;  // bytes
    std::vector<float> m_ParticleVertices;
    std::vector<Pending> m_Transparent;
    std::vector<Pending> m_Fading;
    std::vector<Pending> m_Opaque;
    std::vector<Pending> m_Sky;
    std::vector<Batch> m_Batches;
    std::vector<float> m_InstanceData;
    unsigned m_InstanceVbo = 0;
    size_t m_InstanceCapacity = 0;  // bytes
    std::vector<std::weak_ptr<Mesh>> m_Loaded;
    unsigned m_ScaledFbo = 0, m_ScaledColor = 0, m_ScaledDepth = 0;
    // Where the window is multisampled, the scaled world is too: drawn here, then resolved into
    // m_ScaledColor before it is stretched over the window.
    unsigned m_ScaledMsFbo = 0, m_ScaledMsColor = 0, m_ScaledMsDepth = 0;
    int m_ScaledSamples = 0;
    int m_WindowSamples = 0;              // the window's own samples per pixel
    bool m_MultisampledUnusable = false;  // refused once: the scaled world is drawn without
    int m_ScaledWidth = 0, m_ScaledHeight = 0;
    bool m_Scaled = false;          // this frame's world goes to the scaled target
    bool m_ScaledUnusable = false;  // the driver refused it once: not tried again
    std::shared_ptr<Texture> m_FloorTexture;
    float m_FogHidden = 0;  // this frame's RenderSettings::FogHiddenDistance
    float m_TanHalfFovX = 1;
    float m_ViewProjectionDeterminant = 1;
    int m_Culling = 0;  // the culling state last set (see SetCulling)
    UiDrawList m_UiList;
    Stats m_Stats;
    int m_Frames = 0;
    bool m_DrewSkyMesh = false;
    int m_CurveId, m_BlinkId, m_LimbSwingId, m_LimbTopId;

    int m_UiScreenSize = -1, m_UiTexture = -1;
    GlProgram m_UiPlain;  // the interface without a texture
    int m_UiPlainScreenSize = -1;
};

}  // namespace trilane
