/*
 * Checks the engine's drawing side without a screen: a NullRenderer is installed in Graphics and
 * the tests read back the counts it keeps for the last frame. Most scenes are built from Drawable,
 * which gives an object a quad, a renderer and the fixture's one shared material. Frames then runs
 * the engine, and the counts show what passed the camera, layer, active and mesh checks. The rest
 * call materials, shader globals, fog, render scale, meshes and sprites directly. Renderer, shader
 * globals and render settings are static, so TearDown has to put them back for the next test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/EngineTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"

namespace trilane::test {
namespace {

// A flat 2 by 2 square at y = 0 made of two triangles, with its normals and bounds already worked
// out. Each call builds a new mesh, so a test may change or drop one without touching another
// object's.
std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    m->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    m->triangles = {0, 2, 1, 0, 3, 2};
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto r = std::make_unique<NullRenderer>();
        // Taken before the move, which leaves r empty. Graphics owns the renderer from then on, so
        // this pointer is good only until TearDown replaces it.
        null = r.get();
        Graphics::SetRenderer(std::move(r));
        material = std::make_shared<Material>();
        material->name = "Track";
        material->color = Color(0.2f, 0.8f, 0.2f, 1);
    }
    void TearDown() override {
        // The engine is torn down while the renderer is still installed; only then is the renderer
        // dropped.
        EngineTest::TearDown();
        Graphics::SetRenderer(nullptr);
        Shader::ResetGlobals();
        RenderSettings::Reset();
    }
    // The returned renderer is ready to draw. All renderers made here point at the same material
    // object, so a write to it would show on each of them.
    MeshRenderer* Drawable(const char* name, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>()->sharedMesh = Quad();
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterials = {material};
        return r;
    }

    NullRenderer* null = nullptr;
    std::shared_ptr<Material> material;
};

TEST_F(RenderTest, MaterialCopiesOnceAndLeavesTheSharedOneAlone) {
    MeshRenderer* a = Drawable("a");
    MeshRenderer* b = Drawable("b");
    // The first call replaces the material in a's slot with a copy, and later calls return that
    // copy. The shared material and b must not notice.
    Material* own = a->material();
    EXPECT_EQ(a->material(), own);  // the same copy every time
    EXPECT_NE(own, material.get());
    EXPECT_EQ(own->name, "Track (Instance)");
    own->color = Color(1, 0, 0, 1);
    own->SetFloat("_BlinkingValue", 1);
    EXPECT_EQ(material->color, Color(0.2f, 0.8f, 0.2f, 1));
    EXPECT_FALSE(material->HasProperty("_BlinkingValue"));
    EXPECT_EQ(b->sharedMaterial(), material);

    // A copied object makes its own copy when asked, not sharing the source's.
    MeshRenderer* c = Instantiate(*a);
    // The slot of a now holds its own copy, so that is what Instantiate hands on as c's shared
    // material. Asking c for its material then copies once more.
    EXPECT_EQ(c->sharedMaterial().get(), own);
    EXPECT_NE(c->material(), own);
}

TEST_F(RenderTest, MaterialOfARendererWithoutOneIsADefault) {
    MeshRenderer* r = Drawable("bare");
    // With the list empty there is nothing to copy, so material() has to supply a usable default
    // and log a warning instead of returning null.
    r->sharedMaterials.clear();
    ASSERT_NE(r->material(), nullptr);
    EXPECT_EQ(r->material()->shader, "Lit");
    EXPECT_TRUE(log.Contains("has no material", LogType::Warning));
}

TEST_F(RenderTest, GlobalShaderFloats) {
    // A global that was never set reads as 0, not as an error.
    EXPECT_EQ(Shader::GetGlobalFloat("_CurveStrength"), 0.0f);
    const int blink = Shader::PropertyToID("_BlinkingValue");
    EXPECT_EQ(Shader::PropertyToID("_BlinkingValue"), blink);
    EXPECT_NE(Shader::PropertyToID("_CurveStrength"), blink);
    Shader::SetGlobalFloat("_CurveStrength", 0.01f);
    // Values can be set by name or by id and read back by the other, so both ways must reach the
    // same slot.
    Shader::SetGlobalFloat(blink, 1.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_CurveStrength")), 0.01f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_BlinkingValue"), 1.0f);
    EXPECT_EQ(Shader::PropertyName(blink), "_BlinkingValue");
    Shader::ResetGlobals();
    // The reset clears values only: an id obtained earlier can still be used and reads 0 again.
    EXPECT_EQ(Shader::GetGlobalFloat(blink), 0.0f);
}

TEST_F(RenderTest, NullRendererCountsWhatWouldBeDrawn) {
    // A frame with no camera draws nothing but still counts as rendered, which is why
    // framesRendered is 2 further down.
    Frames(1);
    EXPECT_FALSE(null->hadCameraLastFrame());
    EXPECT_EQ(null->drawnLastFrame(), 0);

    GameObject* cam = GameObject::Create("Main Camera");
    Camera* camera = cam->AddComponent<Camera>();
    camera->cullingMask = ~(1 << 5);  // layer 5 is the interface
    Drawable("track");
    Drawable("ui", 5);
    MeshRenderer* hidden = Drawable("hidden");
    hidden->gameObject()->SetActive(false);
    MeshRenderer* disabled = Drawable("disabled");
    disabled->SetEnabled(false);
    // The filter stays and only its mesh goes, so the renderer must cope with a filter that has
    // nothing to draw.
    Drawable("empty")->gameObject()->GetComponent<MeshFilter>()->sharedMesh.reset();
    Frames(1);
    EXPECT_EQ(Camera::main(), camera);
    // Of the five objects only "track" is left: "ui" is masked out, "hidden" is inactive,
    // "disabled" is switched off and "empty" has no mesh. One quad gives the 2 triangles.
    EXPECT_EQ(null->drawnLastFrame(), 1);
    EXPECT_EQ(null->trianglesLastFrame(), 2);
    EXPECT_EQ(null->framesRendered(), 2);

    hidden->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(null->drawnLastFrame(), 2);
}

// A renderer keeps its object's filter between frames; each change of the object's components
// is seen in the frame it is made.
TEST_F(RenderTest, ARendererFollowsItsObjectsFilterThroughEveryChange) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* go = GameObject::Create("late filter");
    MeshRenderer* r = go->AddComponent<MeshRenderer>();
    r->sharedMaterials = {material};
    auto twoQuads = Quad();
    // Adds the same two faces wound the other way, giving 4 triangles on the same vertices. The
    // triangle count then tells this mesh from a plain quad.
    twoQuads->triangles.insert(twoQuads->triangles.end(), {0, 1, 2, 0, 2, 3});

    Frames(1);
    EXPECT_EQ(r->meshFilter(), nullptr);
    EXPECT_EQ(null->drawnLastFrame(), 0);

    MeshFilter* first = go->AddComponent<MeshFilter>();
    first->sharedMesh = Quad();
    Frames(1);
    EXPECT_EQ(r->meshFilter(), first);
    EXPECT_EQ(null->trianglesLastFrame(), 2);

    Destroy(first);
    EXPECT_EQ(r->meshFilter(), first);  // until the end of the frame
    Frames(1);
    EXPECT_EQ(r->meshFilter(), nullptr);
    EXPECT_EQ(null->drawnLastFrame(), 0);

    MeshFilter* second = go->AddComponent<MeshFilter>();
    second->sharedMesh = twoQuads;
    Frames(1);
    EXPECT_EQ(r->meshFilter(), second);
    // 4 and not 2 shows that the new filter's mesh is drawn, not one remembered from the destroyed
    // filter.
    EXPECT_EQ(null->trianglesLastFrame(), 4);

    // A copy finds its own filter, not the source's.
    MeshRenderer* copy = Instantiate(*r);
    EXPECT_EQ(copy->meshFilter(), copy->gameObject()->GetComponent<MeshFilter>());
    EXPECT_NE(copy->meshFilter(), second);
    Frames(1);
    // Source and copy are both drawn, 4 triangles each.
    EXPECT_EQ(null->trianglesLastFrame(), 8);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledMainOne) {
    Camera* preview = GameObject::Create("Preview")->AddComponent<Camera>();
    preview->mainCamera = false;
    Camera* first = GameObject::Create("A")->AddComponent<Camera>();
    Camera* second = GameObject::Create("B")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // The preview camera counts here although it can't be the main one; the disabled camera does
    // not count. That leaves preview and second.
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // A point straight ahead lands in the middle of the view, in front of the camera.
    second->transform()->SetPosition(Vector3(0, 1, -5));
    // The point shares the camera's x and y, so it lands at 0.5, 0.5 whatever the aspect. The z
    // result is the distance ahead: 5 - (-5) = 10.
    const Vector3 vp = second->WorldToViewportPoint(Vector3(0, 1, 5), 0.5625f);
    EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-5f);
    EXPECT_NEAR(vp.z, 10.0f, 1e-4f);
}

TEST_F(RenderTest, EngineResetLeavesNoRenderersOrCameras) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Drawable("track");
    Frames(1);
    EXPECT_EQ(null->drawnLastFrame(), 1);
    // The reset must clear the static lists of renderers and cameras but leave the installed
    // renderer in place, since null is read again below.
    Engine::Get().Reset();
    EXPECT_EQ(MeshRenderer::active().size(), 0u);
    EXPECT_EQ(Camera::main(), nullptr);
    Frames(1);
    EXPECT_EQ(null->drawnLastFrame(), 0);
}

TEST_F(RenderTest, FogFactor) {
    EXPECT_EQ(RenderSettings::FogFactor(1000), 1.0f);  // fog off
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 110;
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(5), 1.0f);
    // Linear fog gives the share of the surface that still shows: (110 - 60) / (110 - 10) = 0.5.
    // Nearer than the start it stays at 1, past the end at 0.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(60), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(200), 0.0f);
}

TEST_F(RenderTest, FogHidesEverythingFromWhereItRoundsToTheFogColour) {
    EXPECT_EQ(RenderSettings::FogHiddenDistance(), std::numeric_limits<float>::infinity());  // fog off
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 75;
    // Linear fog is complete at its end distance, so that is the answer itself.
    EXPECT_FLOAT_EQ(RenderSettings::FogHiddenDistance(), 75.0f);
    for (FogMode mode : {FogMode::Exponential, FogMode::ExponentialSquared}) {
        RenderSettings::fogMode = mode;
        RenderSettings::fogDensity = 0.04f;
        const float hidden = RenderSettings::FogHiddenDistance();
        // Beyond it less than half an 8-bit step of the surface shows; a little nearer, more does.
        EXPECT_LE(RenderSettings::FogFactor(hidden) * 255.0f, 0.5f + 1e-3f) << static_cast<int>(mode);
        // Together with the check above, this pins the distance to within 5 percent: it may be
        // neither too short nor needlessly long.
        EXPECT_GT(RenderSettings::FogFactor(hidden * 0.95f) * 255.0f, 0.5f) << static_cast<int>(mode);
        // Without density the fog never closes, so the distance must be infinite. The next round
        // of the loop sets the density again.
        RenderSettings::fogDensity = 0;
        EXPECT_EQ(RenderSettings::FogHiddenDistance(), std::numeric_limits<float>::infinity());
    }
}

TEST_F(RenderTest, RenderScaleKeepsUpTo1920PixelsAlongTheLongSide) {
    struct Case {
        int width, height;
        float scale, automatic;
        float expected;
    };
    // The automatic scale is 1920 divided by the longer side, at most 1: 1920 / 2560 = 0.75. A
    // setting of 0 or less selects it. A positive setting wins over it but is held between 0.25
    // and 1, so 0.1 becomes 0.25 and 3 becomes 1.
    const Case cases[] = {
        {540, 960, 0, 1, 1},           {1080, 1920, 0, 1, 1},       {1920, 1080, 0, 1, 1},
        {1440, 2560, 0, 0.75f, 0.75f}, {2160, 3840, 0, 0.5f, 0.5f}, {1080, 1920, 0.6f, 1, 0.6f},
        {1080, 1920, 0.1f, 1, 0.25f},  {1440, 2560, 3, 0.75f, 1},   {1440, 2560, -1, 0.75f, 0.75f},
    };
    for (const Case& c : cases) {
        RenderSettings::renderScale = c.scale;
        EXPECT_FLOAT_EQ(RenderSettings::AutomaticRenderScale(c.width, c.height), c.automatic) << c.width;
        EXPECT_FLOAT_EQ(RenderSettings::EffectiveRenderScale(c.width, c.height), c.expected)
            << c.width << "x" << c.height << " at " << c.scale;
    }
}

TEST_F(RenderTest, MeshBoundsAndDamagedMeshes) {
    MeshRenderer* r = Drawable("track");
    r->transform()->SetPosition(Vector3(0, 0, 10));
    r->transform()->SetLocalScale(Vector3(2, 1, 1));
    // These bounds are in world space: the quad reaches 1 to each side, and the x scale of 2 makes
    // that 2.
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.z, 10, 1e-5f);
    EXPECT_NEAR(b.extents.x, 2, 1e-5f);

    Mesh bad;
    bad.name = "broken";
    bad.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Two faults at once: one colour for three vertices, and a triangle index of 7 where 2 is the
    // highest. Validate reports failure, logs two errors and empties both lists, so that no bad
    // index is left to draw with.
    bad.colors = {Color(1.0f)};
    bad.triangles = {0, 1, 7};
    EXPECT_FALSE(bad.Validate());
    EXPECT_TRUE(bad.colors.empty());
    EXPECT_TRUE(bad.triangles.empty());
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(Quad()->Validate());
}

TEST_F(RenderTest, SpriteCutsARectangleOfItsTexture) {
    auto atlas = Texture::Create("icons", 256, 128, Color(1, 0, 0, 1));
    EXPECT_EQ(atlas->GetPixel(10, 10), Color(1, 0, 0, 1));
    auto whole = Sprite::Create("all", atlas);
    EXPECT_EQ(whole->size(), Vector2(256, 128));
    whole->rect = Vector4(64, 32, 64, 64);
    // The rect is x, y, width and height in pixels, divided by the texture's size: 64/256, 32/128,
    // 64/256 and 64/128.
    EXPECT_EQ(whole->uvRect(), Vector4(0.25f, 0.25f, 0.25f, 0.5f));
    // A size of zero still yields a valid texture, 1 pixel wide, plus an error in the log, so
    // callers need not handle null.
    auto fallback = Texture::Create("bad", 0, 3, Color(1.0f));
    EXPECT_TRUE(fallback->isValid());
    EXPECT_EQ(fallback->width, 1);
    EXPECT_TRUE(log.Contains("cannot be 0x3 pixels", LogType::Error));
}

}  // namespace
}  // namespace trilane::test
