/*
 * Draws small scenes through the GL renderer, reads the picture back, and checks colours and the
 * renderer's frame statistics against what the scene should give. A test sets up cameras, cubes
 * and interface objects, puts fog, sky and shader values into process-wide settings, runs Frames,
 * and then reads Pixels or lastFrame. A change to the scene needs another Frames call before it
 * can be seen. Pixel rows count from the top, while canvas units count from the bottom, so several
 * tests turn y over. Font and context tests that need no scene stand outside the fixture.
 */
#include <filesystem>

#include "platform/GlTestSupport.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UiRenderer.h"

namespace trilane::test {
namespace {

const Color k_Red(0.9f, 0.1f, 0.1f, 1.0f);
const Color k_ButtonBlue(0.1f, 0.3f, 0.8f, 1.0f);

// A UI object pinned by its lower-left corner at (x, y) canvas units of its parent.
GameObject* Box(const char* name, Transform* parent, float x, float y, float w, float h) {
    GameObject* go = UI::CreateObject(name, parent);
    RectTransform* rt = UI::RectOf(go);
    // With both anchors and the pivot in one corner, anchoredPosition is the distance between the
    // two lower-left corners and sizeDelta is the whole size, whatever size the parent has.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0, 0);
    rt->anchoredPosition = Vector2(x, y);
    rt->sizeDelta = Vector2(w, h);
    return go;
}

// A button at the bottom of a 1080x1920 canvas: x 240..840, y 100..300 canvas units.
Button* MakeButton(const char* label) {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    GameObject* go = Box("Button", canvas->transform(), 240, 100, 600, 200);
    Image* image = go->AddComponent<Image>();
    image->color = k_ButtonBlue;
    Button* button = go->AddComponent<Button>();
    // The graphic that is tinted while the button is held; PressedButtonDrawsTinted relies on it
    // being the blue image.
    button->targetGraphic = image;
    GameObject* textGo = UI::CreateObject("Label", go->transform());
    UI::Stretch(*UI::RectOf(textGo));
    Text* text = textGo->AddComponent<Text>();
    text->text = label;
    text->fontSize = 110;
    text->color = Color(1.0f);
    text->alignment = TextAnchor::MiddleCenter;
    return button;
}

// Compares channel by channel and leaves alpha out. The default tolerance of 0.03 is a little over
// 7 steps of an 8-bit channel.
bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels inside the rectangle (canvas units, origin bottom-left) that differ from `colour`.
int DifferentPixels(const std::vector<uint8_t>& px, Rect canvasRect, const Color& colour) {
    // Pixels per canvas unit, for a canvas 1080 units wide: a window 540 pixels wide gives 0.5,
    // and x from 250 to 310 becomes 125 to 155.
    const float s = static_cast<float>(Screen::width()) / 1080.0f;
    int n = 0;
    // Two pixels are left out on each side, so that rounding and smoothed edges at the border do
    // not count as differences.
    for (int y = static_cast<int>(canvasRect.y * s) + 2; y < static_cast<int>(canvasRect.yMax() * s) - 2; ++y)
        for (int x = static_cast<int>(canvasRect.x * s) + 2; x < static_cast<int>(canvasRect.xMax() * s) - 2; ++x) {
            // Canvas y grows upwards and the rows of the picture run downwards, so y = 0 is read
            // from the last row.
            const size_t i = (static_cast<size_t>(Screen::height() - 1 - y) * Screen::width() + x) * 4;
            const Color c(px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, 1);
            if (!Near(c, colour, 0.1f)) ++n;
        }
    return n;
}

// Looks at one pixel in 97 and stops at 64 colours, which keeps the linear search short. The
// result is therefore a lower bound, good for "more than n" checks and not for an exact count.
int DistinctColours(const std::vector<uint8_t>& px) {
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < px.size() && seen.size() < 64; i += 4 * 97) {
        const uint32_t c = px[i] | px[i + 1] << 8 | px[i + 2] << 16;
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return static_cast<int>(seen.size());
}

using GlRendererTest = GlTest;

TEST_F(GlRendererTest, ShadersCompileForDesktopGl) {
    EXPECT_TRUE(renderer->CompileAllVariants());
    EXPECT_TRUE(renderer->isReady());
    EXPECT_TRUE(renderer->uiReady());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(GlRendererTest, ABrokenShaderIsLoggedByNameAndLeftUnusable) {
    GlProgram broken;
    EXPECT_FALSE(
        broken.Compile("Broken", "void main() { gl_Position = vec4(1.0) }", "void main() {}", GlslDialect::Desktop330));
    EXPECT_FALSE(broken.isValid());
    EXPECT_TRUE(log.Contains("Shader \"Broken\"", LogType::Error));
    // -1 is the location that GL's uniform calls ignore, so code that asks a failed program for a
    // uniform gets a harmless answer.
    EXPECT_EQ(broken.Uniform("u_Anything"), -1);
}

TEST_F(GlRendererTest, CubeFogAndButtonMakeAPicture) {
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.7f, 0.7f, 0.75f, 1);
    RenderSettings::fogEndDistance = 60;
    MakeCamera();
    MakeCube(k_Red);
    MakeButton("PLAY");
    Frames(2);
    const std::vector<uint8_t> px = Pixels();
    const std::string out = (dataDir / "scene.png").string();
    ASSERT_TRUE(GlScreenshot::WritePng(out, Screen::width(), Screen::height(), px));
    EXPECT_GT(std::filesystem::file_size(out), 1000u);
    // The data folder is removed after the test, so a picture that is to be looked at later has to
    // be copied out; the variable holds the path of the copy.
    if (const char* keep = std::getenv("TRILANE_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(out, keep, std::filesystem::copy_options::overwrite_existing);

    EXPECT_GT(DistinctColours(px), 4);
    // The cube's face toward the camera: red, lit, a little fogged.
    const Color centre = PixelAt(px, Screen::width() / 2, Screen::height() / 2);
    // Far below the material's 0.9, because light and fog change the shade; the two ratios after
    // it are what say "red".
    EXPECT_GT(centre.r, 0.45f);
    EXPECT_GT(centre.r, centre.g * 1.6f);
    EXPECT_GT(centre.r, centre.b * 1.6f);
    // The label's glyphs stand out from the button around them; the button's margin does not.
    EXPECT_GT(DifferentPixels(px, Rect(440, 130, 200, 140), k_ButtonBlue), 200);
    // The strip begins 10 units inside the button's left edge at 240 and ends at 310, left of the
    // centred label, so it must be plain blue throughout.
    EXPECT_EQ(DifferentPixels(px, Rect(250, 110, 60, 180), k_ButtonBlue), 0);
    // The button's image and the four letters of PLAY make at least five quads.
    EXPECT_GT(renderer->lastFrame().uiQuads, 4);
}

TEST_F(GlRendererTest, DenseFogHidesTheCubeInFogColour) {
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.2f, 0.8f, 0.3f, 1);
    RenderSettings::fogStartDistance = 0;
    // The fog is complete one unit from the camera, so nothing of the cube's red may remain at the
    // centre.
    RenderSettings::fogEndDistance = 1;
    MakeCamera();
    MakeCube(k_Red);
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Pixels(), Screen::width() / 2, Screen::height() / 2), RenderSettings::fogColor));
}

// Blinking, a character glows and is blended over what lies behind it: every pixel of it is the
// same mix, the more see-through the higher the value, with no pattern of holes.
TEST_F(GlRendererTest, BlinkingCharacterGlowsAndBlendsOverTheWorld) {
    MakeCamera();
    MeshRenderer* cube = MakeCube(k_Red, {0, 0, 0}, "Character");
    const int cx = Screen::width() / 2, cy = Screen::height() / 2;
    // The cube is hidden for one frame to learn what lies behind it at the centre pixel; the blend
    // is measured against that colour further down.
    cube->gameObject()->SetActive(false);
    Frames(1);
    const Color background = PixelAt(Pixels(), cx, cy);
    cube->gameObject()->SetActive(true);
    Frames(1);
    const Color steady = PixelAt(Pixels(), cx, cy);
    float lastShare = 0;
    for (const float blink : {0.5f, 1.0f}) {
        SCOPED_TRACE(blink);
        Shader::SetGlobalFloat("_BlinkingValue", blink);
        Frames(1);
        const std::vector<uint8_t> px = Pixels();
        const Color centre = PixelAt(px, cx, cy);
        // A block of 7 by 7 pixels must be one colour. Transparency made by leaving out single
        // pixels would show here as two colours side by side.
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x) EXPECT_TRUE(Near(PixelAt(px, x, y), centre, 0.02f)) << x << "," << y;
        EXPECT_FALSE(Near(centre, steady, 0.05f));
        EXPECT_GT(centre.g, steady.g + 0.1f) << "no glow";
        // How far towards the background its blue has gone (the glow is cool, the cube has little).
        const float share = (centre.b - steady.b) / (background.b - steady.b);
        // The share is 0 at the steady cube's blue and 1 at the background's: from 0.1 towards
        // 0.9, a pixel of 0.5 gives 0.5. Starting from 0, the first value must already show some
        // background, and the second must show more.
        EXPECT_GT(share, lastShare);
        lastShare = share;
    }
    // The value is global and stays set between frames, so it takes an explicit 0 to get the solid
    // look back.
    Shader::SetGlobalFloat("_BlinkingValue", 0.0f);
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Pixels(), cx, cy), steady));
}

// The character's own parts hide each other while it blinks: a part behind another does not show
// through it, only the world behind the whole.
TEST_F(GlRendererTest, ABlinkingCharacterShowsTheWorldNotItsHiddenParts) {
    MakeCamera();
    MakeCube(k_Red, {0, 0, 0}, "Character");
    // It stands straight behind the first cube on the line of sight, and is bright green so that
    // any of it coming through would change the centre pixel clearly.
    MeshRenderer* behind = MakeCube(Color(0.1f, 0.9f, 0.1f, 1.0f), {0, 0, 1.5f}, "Character");
    const int cx = Screen::width() / 2, cy = Screen::height() / 2;
    Shader::SetGlobalFloat("_BlinkingValue", 1.0f);
    Frames(1);
    const Color both = PixelAt(Pixels(), cx, cy);
    // With the hidden part gone the pixel must not change, which shows that it added nothing while
    // it was there.
    behind->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Pixels(), cx, cy), both, 0.02f)) << "the green cube behind shows through the red one";
}

// Where the context is multisampled, a slanted edge is drawn with pixels between the two colours,
// and a world drawn at a smaller scale is multisampled as the window is.
TEST_F(GlRendererTest, SlantedEdgesAreSmoothWhereTheContextIsMultisampled) {
    if (context.samples() < 2) GTEST_SKIP() << "no multisampling offered here";
    RenderSettings::renderScale = 0.5f;
    MakeCamera();
    Frames(1);
    // An odd width is rounded up: 540 gives 270 and 541 gives 271.
    EXPECT_EQ(renderer->lastFrame().worldWidth, (Screen::width() + 1) / 2);
    EXPECT_EQ(renderer->lastFrame().worldSamples, context.samples());
    RenderSettings::renderScale = 1.0f;
    MeshRenderer* cube = MakeCube(k_Red);
    // Turned about the line of sight, the cube's outline crosses the pixel grid at a slant.
    // Upright edges run along rows and columns and would give few mixed pixels even with
    // multisampling.
    cube->transform()->SetRotation(EulerToQuaternion(Vector3(0, 0, 30)));
    Frames(1);
    const std::vector<uint8_t> px = Pixels();
    const Color background = PixelAt(px, 2, 2);
    const Color inside = PixelAt(px, Screen::width() / 2, Screen::height() / 2);
    int between = 0;
    for (int y = 0; y < Screen::height(); ++y)
        for (int x = 0; x < Screen::width(); ++x) {
            const Color c = PixelAt(px, x, y);
            // Counts pixels that are neither the corner's background nor the cube's face. The
            // condition on red drops those with clearly less red than the background, which a mix
            // with the red face would not have.
            between += !Near(c, background, 0.06f) && !Near(c, inside, 0.06f) && c.r > background.r - 0.02f;
        }
    EXPECT_GT(between, 40) << "no smoothed pixels along the cube's edges";
}

// A driver that does not offer the samples asked for still gives a context, without them, and
// says so once.
TEST(GlContextTest, AContextWithoutTheSamplesAskedForIsMadeWithoutAndSaysSoOnce) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    LogCapture log;
    // Two contexts are made because the warning is expected once for both, not once for each.
    for (int i = 0; i < 2; ++i) {
        GlContext context;
        GlContext::Options o;
        o.width = 64;
        o.height = 64;
        o.hidden = true;
        o.vsync = false;
        o.samples = 64;  // more than any driver offers
        if (!context.Create(o)) GTEST_SKIP() << "no GL context here";
        EXPECT_TRUE(context.isValid());
        // The context reports 0 samples, not the 64 asked for, so callers can tell from it whether
        // edges are smoothed.
        EXPECT_EQ(context.samples(), 0);
    }
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("Multisampling (64x) is not offered here", LogType::Warning));
}

TEST_F(GlRendererTest, CurveStrengthBendsDistantGeometryDown) {
    MakeCamera({0, 0, -5});
    MakeCube(k_Red, {0, 0, 40});
    Frames(1);
    // Goes down the middle column from the top and returns the first row that is clearly red, or
    // -1 if there is none. The limit on green keeps bright sky from being taken for the cube.
    const auto rowOfRed = [&](const std::vector<uint8_t>& px) {
        for (int y = 0; y < Screen::height(); ++y)
            if (PixelAt(px, Screen::width() / 2, y).r > 0.3f && PixelAt(px, Screen::width() / 2, y).g < 0.2f) return y;
        return -1;
    };
    const int straight = rowOfRed(Pixels());
    Shader::SetGlobalFloat("_CurveStrength", 0.002f);
    Frames(1);
    const int bent = rowOfRed(Pixels());
    ASSERT_GE(straight, 0);
    // Rows count downwards, so a larger row is lower on the screen. If the bent cube were not
    // found at all, -1 would fail here too.
    EXPECT_GT(bent, straight + 10);
}

TEST_F(GlRendererTest, DrawingChangesNothingInTheScene) {
    Camera* camera = MakeCamera();
    MeshRenderer* cube = MakeCube(k_Red, {0, 0, 0}, "Character");
    Frames(1);
    // The versions, the material's owners and its colour are noted after a full frame, so that
    // one-time work of the first frame is already behind.
    const uint64_t cubeVersion = cube->transform()->worldVersion();
    const uint64_t cameraVersion = camera->transform()->worldVersion();
    const long materialUsers = cube->sharedMaterial().use_count();
    const Color colour = cube->sharedMaterial()->color;
    // Called directly and not through Frames: no engine step runs in between, so any difference
    // below comes from the drawing itself.
    renderer->Render(Graphics::CurrentView());
    EXPECT_EQ(cube->transform()->worldVersion(), cubeVersion);
    EXPECT_EQ(camera->transform()->worldVersion(), cameraVersion);
    // A renderer that kept a further shared pointer to the material in this call would raise the
    // count.
    EXPECT_EQ(cube->sharedMaterial().use_count(), materialUsers);
    EXPECT_EQ(cube->sharedMaterial()->color, colour);
}

TEST_F(GlRendererTest, MeshesUploadOncePerMesh) {
    MakeCamera();
    MakeCube(k_Red);
    Frames(5);
    // Five frames were drawn and the mesh went up once, so the later frames used the stored copy.
    EXPECT_EQ(renderer->meshCache().uploads(), 1);
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 1);
    // Six faces of two triangles. The statistics describe the last frame alone and are not summed
    // over the five.
    EXPECT_EQ(renderer->lastFrame().triangles, 12);
}

// Flat shading gives each triangle its own normal; corners alike in everything are stored once.
TEST_F(GlRendererTest, MeshesUploadOneVertexPerDistinctCornerAndDrawIndexed) {
    struct Case {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        int vertices, indices;
    };
    std::shared_ptr<Mesh> shared = CubeMesh();  // eight corners, each shared by three faces
    shared->vertices = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                        {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
    shared->triangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                         3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    // The old normals belonged to another set of vertices, and there would no longer be one for
    // each.
    shared->normals.clear();
    std::shared_ptr<Mesh> unshared = CubeMesh();  // three corners of its own for every triangle
    std::shared_ptr<Mesh> source = CubeMesh();
    unshared->vertices.clear();
    unshared->triangles.clear();
    for (int i : source->triangles) {
        // The index is taken before the vertex is added, so the count at that moment is the new
        // vertex's own index. The result has 36 vertices, three for each of 12 triangles.
        unshared->triangles.push_back(unshared->vertexCount());
        unshared->vertices.push_back(source->vertices[static_cast<size_t>(i)]);
    }
    unshared->RecalculateNormals();
    std::shared_ptr<Mesh> coloured = CubeMesh();  // one face's triangles told apart by colour
    // A second copy of corner 2 at the same place, used by one triangle alone. It differs from the
    // first in colour, so the two may not be merged: 24 becomes 25.
    coloured->vertices.push_back(coloured->vertices[2]);
    // Filled after the extra vertex is added, so that there is one colour for each vertex and the
    // last one belongs to the copy.
    coloured->colors.assign(coloured->vertices.size(), Color(1.0f));
    coloured->colors.back() = k_Red;
    coloured->triangles[4] = coloured->vertexCount() - 1;  // the second triangle's copy of corner 2
    coloured->RecalculateNormals();
    // A cube has 8 corners with three face normals at each, so 24 distinct vertices however the
    // source lists them. The 12 triangles always need 36 indices.
    const Case cases[] = {{"a cube of four corners a face", CubeMesh(), 24, 36},
                          {"a cube of eight shared corners", shared, 24, 36},
                          {"a cube of unshared triangles", unshared, 24, 36},
                          {"a corner coloured apart", coloured, 25, 36}};
    // Separate from the renderer's own cache, so these uploads do not mix with its counts; it
    // still needs the fixture's GL context.
    GlMeshCache cache;
    for (const Case& c : cases) {
        const GlMeshCache::Entry* e = cache.Get(c.mesh);
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(e->vertexCount, c.vertices) << c.what;
        EXPECT_EQ(e->drawCount, c.indices) << c.what;
        EXPECT_NE(e->ebo, 0u) << c.what;
    }
    // The eight-corner cube still looks flat: its face toward the camera is one colour.
    MakeCamera({0, 0, -5});
    MakeCube(k_Red)->gameObject()->GetComponent<MeshFilter>()->sharedMesh = shared;
    Frames(1);
    const std::vector<uint8_t> px = Pixels();
    const Color centre = PixelAt(px, Screen::width() / 2, Screen::height() / 2);
    // Normals averaged over the shared corners would shade the face unevenly, and points 20 pixels
    // to either side of the centre would differ from it.
    EXPECT_TRUE(Near(PixelAt(px, Screen::width() / 2 - 20, Screen::height() / 2 - 20), centre, 0.01f));
    EXPECT_TRUE(Near(PixelAt(px, Screen::width() / 2 + 20, Screen::height() / 2 + 20), centre, 0.01f));
    EXPECT_EQ(renderer->lastFrame().triangles, 12);
}

// Content meshes are uploaded in the frame after they load, not in the one that first shows them.
TEST_F(GlRendererTest, LoadedMeshesUploadBeforeAnythingShowsThem) {
    MakeCamera();
    std::shared_ptr<Mesh> later = CubeMesh();
    MeshUploads::Add(later);
    std::shared_ptr<Mesh> gone = CubeMesh();
    MeshUploads::Add(gone);
    // This drops the test's own hold on the mesh. The queue must not keep it alive, so one upload
    // is expected below and not two.
    gone.reset();
    Frames(1);
    EXPECT_EQ(renderer->meshCache().uploads(), 1);
    MeshRenderer* shown = MakeCube(k_Red);
    // The cube's own mesh is exchanged before any frame runs, so it is not uploaded, and the count
    // stays at 1 if the early upload is really the one used.
    const_cast<MeshFilter*>(shown->meshFilter())->sharedMesh = later;
    Frames(2);
    EXPECT_EQ(renderer->meshCache().uploads(), 1);
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 1);
}

TEST_F(GlRendererTest, OnlyClosedMeshesMayHaveTheirBackFacesCulled) {
    GlMeshCache cache;
    EXPECT_NE(cache.Get(CubeMesh())->outwardWinding, 0);
    std::shared_ptr<Mesh> open = CubeMesh();
    // Six indices are two triangles, one face of the cube. Through the hole the inside can be
    // seen, so the inner faces must still be drawn; 0 stands for "no culling".
    open->triangles.resize(open->triangles.size() - 6);
    EXPECT_EQ(cache.Get(open)->outwardWinding, 0);
    std::shared_ptr<Mesh> turned = CubeMesh();
    // Swapping two indices turns a triangle's winding round. The mesh is still closed, but one
    // face now disagrees with the rest and no single winding is the outward one.
    std::swap(turned->triangles[1], turned->triangles[2]);
    std::swap(turned->triangles[4], turned->triangles[5]);
    EXPECT_EQ(cache.Get(turned)->outwardWinding, 0);
}

TEST_F(GlRendererTest, AMirroredSolidShowsItsNearSide) {
    // Fog tells the near side from the far one, which flat lighting would not.
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.1f, 0.9f, 0.1f, 1);
    RenderSettings::fogStartDistance = 4;
    RenderSettings::fogEndDistance = 7;
    MakeCamera();
    MeshRenderer* cube = MakeCube(k_Red);
    Frames(1);
    const Color plain = PixelAt(Pixels(), Screen::width() / 2, Screen::height() / 2);
    // A negative scale on one axis reverses the winding of every triangle on screen. Culling that
    // did not allow for it would drop the near faces and show the far ones, which are deeper in
    // the green fog.
    cube->transform()->SetLocalScale(Vector3(-1, 1, 1));
    Frames(1);
    const Color mirrored = PixelAt(Pixels(), Screen::width() / 2, Screen::height() / 2);
    EXPECT_NEAR(mirrored.r, plain.r, 0.02f);
    EXPECT_NEAR(mirrored.g, plain.g, 0.02f);
}

// The track winds; the runner and what it meets must look the same whichever way the world has
// turned, so the light keeps its place relative to the camera's heading.
TEST_F(GlRendererTest, TheLightTurnsWithTheCamera) {
    Camera* camera = MakeCamera();
    MeshRenderer* cube = MakeCube(Color(0.9f, 0.9f, 0.9f, 1));
    Frames(1);
    const std::vector<uint8_t> ahead = Pixels();
    const Quaternion halfTurn = EulerToQuaternion(Vector3(0, 180, 0));
    // The camera is carried round the origin and turned with it: a position (x, y, z) becomes (-x,
    // y, -z).
    camera->transform()->SetPosition(halfTurn * camera->transform()->position());
    camera->transform()->SetRotation(halfTurn * camera->transform()->rotation());
    // The cube turns as well, so the camera sees the same face from the same distance and the
    // direction of the light is all that could differ.
    cube->transform()->SetRotation(halfTurn);
    Frames(1);
    const std::vector<uint8_t> behind = Pixels();
    // The cube's near face, and the top seen above it.
    for (const float y : {0.5f, 0.42f}) {
        // Rows are fractions of the height from the top: with 960 rows, 480 is the near face and
        // 403 the top above it.
        const Color a = PixelAt(ahead, Screen::width() / 2, static_cast<int>(Screen::height() * y));
        const Color b = PixelAt(behind, Screen::width() / 2, static_cast<int>(Screen::height() * y));
        EXPECT_TRUE(Near(a, b, 0.02f)) << "at " << y << ": " << a.r << " then " << b.r;
    }
}

TEST_F(GlRendererTest, ShadowMaterialBlendsOverWhatIsBehind) {
    MakeCamera();
    Camera::main()->clearFlags = CameraClearFlags::SolidColor;
    Camera::main()->backgroundColor = Color(1.0f);
    // A blob shadow is one flat quad; here it faces the camera.
    auto quad = std::make_shared<Mesh>();
    quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad->triangles = {0, 2, 1, 0, 3, 2};
    // The helper supplies the object and a half-transparent black material; its cube is replaced
    // by the quad so that a single layer is blended.
    MakeCube(Color(0, 0, 0, 0.5f), {0, 0, 0}, "Shadow")->gameObject()->GetComponent<MeshFilter>()->sharedMesh = quad;
    Frames(1);
    const Color c = PixelAt(Pixels(), Screen::width() / 2, Screen::height() / 2);
    // Black at alpha 0.5 over white gives 0 * 0.5 + 1 * 0.5 = 0.5.
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
    EXPECT_NEAR(c.g, 0.5f, 0.05f);
}

TEST_F(GlRendererTest, ParticlesDrawAsCameraFacingSprites) {
    MakeCamera();
    Camera::main()->clearFlags = CameraClearFlags::SolidColor;
    Camera::main()->backgroundColor = Color(0, 0, 0, 1);
    ParticleSystem* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    // Without speed the particle stays at the origin, in the middle of the view, and its ten
    // seconds of life far outlast the one frame.
    ps->startSpeed = 0;
    ps->startSize = 2;
    ps->startLifetime = 10;
    ps->startColor = Color(1, 1, 0, 1);
    ps->Emit(1);
    Frames(1);
    EXPECT_EQ(renderer->lastFrame().particles, 1);
    const Color c = PixelAt(Pixels(), Screen::width() / 2, Screen::height() / 2);
    EXPECT_GT(c.r, 0.5f);
    EXPECT_GT(c.g, 0.5f);
    // Yellow over black: blue stays low, so the sprite has kept its own colour.
    EXPECT_LT(c.b, 0.1f);
}

TEST_F(GlRendererTest, SkipsWhatTheCameraCannotSee) {
    MakeCamera({0, 0, -5});
    MakeCube(k_Red, {0, 0, 0});
    MakeCube(k_Red, {0, 0, -20});   // behind
    MakeCube(k_Red, {0, 0, 2000});  // beyond the far plane
    MakeCube(k_Red, {300, 0, 5});   // far to the side
    Frames(1);
    // A cube outside the view leaves no pixels whether it is drawn or not, so the count is what
    // tells them apart.
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 1);
}

// Objects that differ only in where they stand share one draw; each still shows in its place,
// turned and mirrored as its own transform says, and a different material or culling is its own.
TEST_F(GlRendererTest, RepeatedMeshesShareADrawAndEachShowsInItsPlace) {
    MakeCamera({0, 0, -8});
    MeshRenderer* first = MakeCube(k_Red, {-1.5f, 0, 0});
    // MakeCube's mesh and material are taken from the first cube and given to the others, because
    // objects can share a draw only if they use the same ones.
    const std::shared_ptr<Mesh> mesh = first->meshFilter()->sharedMesh;
    const std::shared_ptr<Material> red = first->sharedMaterial();
    const auto place = [&](Vector3 at, const std::shared_ptr<Material>& material, Vector3 scale = Vector3(1.0f)) {
        MeshRenderer* r = MakeCube(k_Red, at);
        const_cast<MeshFilter*>(r->meshFilter())->sharedMesh = mesh;
        r->sharedMaterials = {material};
        r->transform()->SetLocalScale(scale);
        r->transform()->SetLocalEulerAngles(Vector3(0, 30, 0));
        return r;
    };
    place({1.5f, 0, 0}, red);
    place({0, 1.5f, 0}, red, Vector3(-1, 1, 1));  // mirrored: its hidden faces wind the other way
    // A copy that differs in colour alone: it is a different material object, which is enough to
    // need its own draw.
    auto blue = std::make_shared<Material>(*red);
    blue->color = k_ButtonBlue;
    place({0, -1.5f, 0}, blue);
    Frames(1);
    const GlRenderer::Stats& s = renderer->lastFrame();
    EXPECT_EQ(s.meshesDrawn, 4);
    EXPECT_EQ(s.triangles, 48);
    EXPECT_EQ(s.drawCalls, 3 + 1);  // two red ones together, the mirrored one, the blue one; the sky
    const std::vector<uint8_t> px = Pixels();
    const int cx = Screen::width() / 2, cy = Screen::height() / 2;
    // Pixels per world unit at a distance of 8, with half the view's height spanning 30 degrees:
    // for 960 rows, 480 / (8 * 0.577) is about 104, so 1.5 units is about 156 pixels.
    const float unit = static_cast<float>(Screen::height()) / 2 / (8 * std::tan(glm::radians(30.0f)));
    const auto at = [&](float x, float y) {
        // World y grows upwards and rows grow downwards, so y is subtracted from the centre row.
        return PixelAt(px, cx + static_cast<int>(x * unit), cy - static_cast<int>(y * unit));
    };
    for (const Color& c : {at(-1.5f, 0), at(1.5f, 0), at(0, 1.5f)}) {
        EXPECT_GT(c.r, 0.4f);
        EXPECT_GT(c.r, c.b * 2);
    }
    EXPECT_GT(at(0, -1.5f).b, at(0, -1.5f).r * 2);
    EXPECT_FALSE(Near(at(0, 0), at(1.5f, 0), 0.1f));  // between them: sky
}

TEST_F(GlRendererTest, SkipsWhatTheFogHides) {
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 5;
    RenderSettings::fogEndDistance = 30;
    MakeCamera({0, 0, -5});
    MakeCube(k_Red, {0, 0, 0});
    MakeCube(k_Red, {0, 0, 40});     // wholly beyond the fog's end
    // Seen from z = -5, this cube's centre is 30.2 away, past the fog's end at 30, but its near
    // face is at 29.7. A test by centre alone would drop it while a little of it can still show.
    MakeCube(k_Red, {0, 0, 25.2f});  // its near face just inside it
    Frames(1);
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 2);
    EXPECT_EQ(renderer->lastFrame().fogCulled, 1);
    // With the fog off the same three cubes are all drawn, so it was the fog and not the view that
    // removed one.
    RenderSettings::fog = false;
    Frames(1);
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 3);
    EXPECT_EQ(renderer->lastFrame().fogCulled, 0);
}

// A smaller render scale draws the world at fewer pixels, stretched over the window; the interface
// keeps the window's resolution, so its edges stay as sharp as at full scale.
TEST_F(GlRendererTest, ARenderScaleShrinksTheWorldButNotTheInterface) {
    MakeCamera({0, 0, -5});
    MakeCube(k_Red);
    MakeButton("PLAY");
    Frames(1);
    const std::vector<uint8_t> full = Pixels();
    EXPECT_EQ(renderer->lastFrame().worldWidth, Screen::width());
    RenderSettings::renderScale = 0.5f;
    Frames(1);
    const std::vector<uint8_t> half = Pixels();
    EXPECT_EQ(renderer->lastFrame().worldWidth, (Screen::width() + 1) / 2);
    EXPECT_EQ(renderer->lastFrame().worldHeight, Screen::height() / 2);
    const int cx = Screen::width() / 2, cy = Screen::height() / 2;
    // Both spots lie inside even areas, where stretching a smaller picture changes little; edges
    // of the world may well differ.
    EXPECT_TRUE(Near(PixelAt(half, cx, cy), PixelAt(full, cx, cy), 0.02f));
    EXPECT_TRUE(Near(PixelAt(half, 5, 5), PixelAt(full, 5, 5), 0.02f));  // the sky
    // The button's edge, pixel for pixel as at full scale.
    const float s = static_cast<float>(Screen::width()) / 1080.0f;
    // The left edge of the button at half its height. At a width of 540 this is x = 120, 100 rows
    // up from the bottom.
    const int edgeX = static_cast<int>(240 * s), edgeY = Screen::height() - static_cast<int>(200 * s);
    // Seven pixels across the edge: an interface drawn small and stretched would smear here,
    // beyond the tolerance of 0.01.
    for (int x = edgeX - 3; x <= edgeX + 3; ++x) {
        const Color a = PixelAt(full, x, edgeY), b = PixelAt(half, x, edgeY);
        EXPECT_TRUE(Near(a, b, 0.01f)) << x;
    }
    EXPECT_EQ(DifferentPixels(half, Rect(250, 110, 60, 180), k_ButtonBlue), 0);
}

TEST_F(GlRendererTest, TheFloorFrameCoversTheWindowWithATexture) {
    MakeCamera();
    MakeCube(k_Red);
    Frames(1);
    // Draws straight over the finished scene with no engine step after it, since another frame
    // would paint the scene again.
    renderer->DrawFloorFrame(Screen::width(), Screen::height());
    const std::vector<uint8_t> px = Pixels();
    // No red cube, no sky: the texture's pattern from corner to corner.
    EXPECT_GT(DistinctColours(px), 8);
    for (const auto& [x, y] :
         {std::pair{1, 1}, {Screen::width() - 2, Screen::height() - 2}, {Screen::width() / 2, Screen::height() / 2}}) {
        // Green and blue are the same at both corners and in the middle; red is left unchecked,
        // and the count of colours above shows that there is a pattern.
        const Color c = PixelAt(px, x, y);
        EXPECT_NEAR(c.g, 0.6f, 0.02f) << x << "," << y;
        EXPECT_NEAR(c.b, 0.7f, 0.02f) << x << "," << y;
    }
}

TEST_F(GlRendererTest, SkyIsAGradientFromHorizonToTop) {
    RenderSettings::skyHorizonColor = Color(1, 0, 0, 1);
    RenderSettings::skyTopColor = Color(0, 0, 1, 1);
    MakeCamera({0, 0, -5});  // looking level: the horizon runs through the middle
    Frames(1);
    const std::vector<uint8_t> px = Pixels();
    // Row 0 is the top of the window. The other sample is two rows below the middle, where a level
    // camera has its horizon.
    const Color top = PixelAt(px, 5, 0), middle = PixelAt(px, 5, Screen::height() / 2 + 2);
    EXPECT_GT(top.b, top.r);
    EXPECT_TRUE(Near(middle, RenderSettings::skyHorizonColor, 0.15f));
}

TEST_F(GlRendererTest, WorldRightIsScreenRight) {
    MakeCamera({0, 0, -5});
    MakeCube(k_Red, {1.2f, 0, 0});
    Frames(1);
    const std::vector<uint8_t> px = Pixels();
    const int y = Screen::height() / 2;
    // A projection that swapped left and right would put the cube in the other half. The wide
    // tolerance leaves room for lighting.
    EXPECT_TRUE(Near(PixelAt(px, Screen::width() * 3 / 4, y), k_Red, 0.4f));
    EXPECT_FALSE(Near(PixelAt(px, Screen::width() / 4, y), k_Red, 0.4f));
}

TEST_F(GlRendererTest, WithFogTheSkyMeetsTheGroundInTheFogColour) {
    // A red horizon is set on purpose: if it still showed through, the sample at the horizon would
    // be far from the green fog.
    RenderSettings::skyHorizonColor = Color(1, 0, 0, 1);
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.2f, 0.8f, 0.3f, 1);
    MakeCamera({0, 0, -5});
    Frames(1);
    const std::vector<uint8_t> px = Pixels();
    EXPECT_TRUE(Near(PixelAt(px, 5, Screen::height() / 2 + 2), RenderSettings::fogColor, 0.05f));
    EXPECT_GT(PixelAt(px, 5, 0).b, 0.5f);  // far above, still the sky
}

TEST_F(GlRendererTest, TexturedMaterialsShowTheirTexture) {
    MakeCamera();
    // White and unlit, so that neither the material's colour nor the light alters what the texture
    // gives.
    MeshRenderer* r = MakeCube(Color(1.0f), {0, 0, 0}, "Unlit");
    auto quad = std::make_shared<Mesh>();
    quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad->triangles = {0, 2, 1, 0, 3, 2};
    quad->RecalculateBounds();
    r->gameObject()->GetComponent<MeshFilter>()->sharedMesh = quad;
    // One colour throughout, so the check does not depend on which texel or filter the centre
    // pixel falls on.
    r->sharedMaterial()->mainTexture = Texture::Create("green", 4, 4, Color(0.1f, 0.9f, 0.2f, 1));
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Pixels(), Screen::width() / 2, Screen::height() / 2), Color(0.1f, 0.9f, 0.2f, 1)));
}

TEST_F(GlRendererTest, MaskClipsItsChildren) {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    // The mask covers the left half of the 1080-unit canvas, while the row inside it is 1080 wide
    // and runs on past it.
    GameObject* viewport = Box("Viewport", canvas->transform(), 0, 0, 540, 1920);
    viewport->AddComponent<RectMask2D>();
    Image* wide = Box("Row", viewport->transform(), 0, 800, 1080, 200)->AddComponent<Image>();
    wide->color = k_Red;
    Frames(1);
    const std::vector<uint8_t> px = Pixels();
    // 900 is the middle of the row, which lies between 800 and 1000 units. A quarter of the width
    // is at 270 units, inside the mask, and three quarters at 810, outside it but still within the
    // row.
    const int y = Screen::height() - static_cast<int>(900 * Screen::width() / 1080.0f);
    EXPECT_TRUE(Near(PixelAt(px, Screen::width() / 4, y), k_Red));
    EXPECT_FALSE(Near(PixelAt(px, Screen::width() * 3 / 4, y), k_Red));
}

TEST_F(GlRendererTest, PressedButtonDrawsTinted) {
    Button* button = MakeButton("GO");
    Frames(1);
    // A point 30 units inside the button's left edge and halfway up, clear of the label. Both
    // coordinates scale with the width, as the canvas does. Pointer positions count from the
    // bottom, so y is turned over for the pixel.
    const Vector2 onButton(Screen::width() * 270.0f / 1080.0f, Screen::width() * 200.0f / 1080.0f);
    const int x = static_cast<int>(onButton.x), y = Screen::height() - static_cast<int>(onButton.y);
    const Color normal = PixelAt(Pixels(), x, y);
    // No release follows, so the button is still held when the next frame is drawn.
    EventSystem::PointerDown(onButton);
    ASSERT_TRUE(button->isPressed());
    Frames(1);
    const Color pressed = PixelAt(Pixels(), x, y);
    EXPECT_TRUE(Near(normal, k_ButtonBlue));
    EXPECT_TRUE(Near(pressed, k_ButtonBlue * button->pressedColor));
}

TEST_F(GlRendererTest, TextMeasureFollowsTheFont) {
    Text t;
    t.text = "iiii";
    t.fontSize = 100;
    const float narrow = t.preferredWidth();
    t.text = "WWWW";
    const float wide = t.preferredWidth();
    EXPECT_GT(wide, narrow * 2);
    // A renderer replacing this one keeps the font's measure installed.
    Graphics::SetRenderer(std::make_unique<GlRenderer>());
    EXPECT_FLOAT_EQ(t.preferredWidth(), wide);
    // With no renderer the installed measure goes too, and texts fall back to the built-in
    // estimate.
    Graphics::SetRenderer(nullptr);
    EXPECT_FLOAT_EQ(t.preferredWidth(), Text::DefaultMeasure("WWWW", 100, 1).x);
}

// The rounded display face lacks the symbols the texts use (hearts, ticks, arrows): they come
// from the plain face. Without the display face the plain one serves, with an error logged.
TEST(GlFont, TheInterfaceFontTakesMissingSymbolsFromThePlainFaceAndFallsBackToIt) {
    const std::string display = TRILANE_DISPLAY_FONT, plain = std::string(TRILANE_FONT_DIR) + "/DejaVuSans.ttf";
    // A code point a font lacks draws as its '?'.
    const auto drawnAsQuestionMark = [](const Font& font, char32_t c) {
        Font::GlyphQuad glyph, question;
        // Two glyphs that start at the same corner of the font's texture are the same picture. A
        // glyph that cannot be had at all gives false.
        return font.Quad(c, 60, glyph) && font.Quad(U'?', 60, question) && glyph.u0 == question.u0 &&
               glyph.v0 == question.v0;
    };
    Font alone;
    if (!alone.Load(display)) GTEST_SKIP() << "no display font installed here";
    // The rest proves something only if the display face really lacks the heart; a face that had
    // one would pass without using the plain one.
    EXPECT_TRUE(drawnAsQuestionMark(alone, U'\u2665')) << "the display face has its own heart";
    Font both;
    ASSERT_TRUE(both.LoadInterface(display, plain));
    Font::GlyphQuad q;
    for (char32_t c : {U'\u2665', U'\u2715', U'\u2605', U'\u25B6'}) {
        EXPECT_TRUE(both.Quad(c, 60, q)) << static_cast<int>(c);
        EXPECT_FALSE(drawnAsQuestionMark(both, c)) << static_cast<int>(c);
    }
    // The width of W shows that letters have not moved to the plain face along with the symbols.
    EXPECT_NEAR(both.Advance(U'W', 60), alone.Advance(U'W', 60), 1e-4f) << "letters stay the display face's";

    LogCapture log;
    Font fallback;
    EXPECT_TRUE(fallback.LoadInterface("/no/such/folder/Display.ttf", plain));
    EXPECT_TRUE(log.Contains("falling back to DejaVu Sans", LogType::Error));
    EXPECT_EQ(fallback.path(), plain);
}

TEST(GlFont, MissingFontLogsAndTextDrawsAsBoxes) {
    LogCapture log;
    Font font;
    EXPECT_FALSE(font.Load("/no/such/folder/NoFont.ttf"));
    EXPECT_TRUE(log.Contains("/no/such/folder/NoFont.ttf", LogType::Error));
    EXPECT_FLOAT_EQ(font.Measure("abcd", 20, 1).x, Text::DefaultMeasure("abcd", 20, 1).x);

    // There is no fixture here to reset the engine. Objects left by earlier tests would add quads
    // to the list, and the canvas made here must not reach later tests.
    Engine::Get().Reset();
    Canvas* canvas = UI::CreateCanvas("Canvas");
    Text* text = Box("Label", canvas->transform(), 0, 0, 1000, 200)->AddComponent<Text>();
    text->text = "AB C";
    text->fontSize = 80;
    UiDrawList list;
    UiRenderer::Build(list, font);
    // A, B and C give one box each, and the space gives none.
    EXPECT_EQ(list.quadCount(), 3);
    for (const UiBatch& b : list.batches()) EXPECT_EQ(b.texture, nullptr);
    Engine::Get().Reset();
}

TEST_F(GlRendererTest, WithoutAFontTextsDrawAsBoxes) {
    Font missing;
    missing.Load((dataDir / "NoFont.ttf").string());
    EXPECT_TRUE(log.Contains("NoFont.ttf", LogType::Error));
    // The renderer is handed a pointer to a font local to the test, so it must be taken down again
    // before the function returns, as the last line does.
    Graphics::SetRenderer(std::make_unique<GlRenderer>(GlslDialect::Desktop330, &missing));
    EXPECT_FLOAT_EQ(Text::DefaultMeasure("iiii", 50, 1).x, missing.Measure("iiii", 50, 1).x);
    MakeButton("PLAY");
    Frames(1);
    // Boxes stand where the glyphs would be.
    EXPECT_GT(DifferentPixels(Pixels(), Rect(440, 130, 200, 140), k_ButtonBlue), 200);
    Graphics::SetRenderer(nullptr);
}

TEST(GlFont, WrapsInsideTheWidth) {
    Font& font = Font::Default();
    ASSERT_TRUE(font.isLoaded());
    const float word = font.Measure("alpha", 40, 1).x;
    // One and a half times the width of "alpha" holds that word but not "beta" as well. The line
    // ends at index 5, and the next begins at 6, past the space.
    const Font::Line first = font.NextLine("alpha beta gamma", 0, 40, word * 1.5f);
    EXPECT_EQ(first.end, 5u);
    EXPECT_EQ(first.next, 6u);
    // A width of 0 turns wrapping off, so the line runs to the newline at index 10.
    const Font::Line unwrapped = font.NextLine("alpha beta\ngamma", 0, 40, 0);
    EXPECT_EQ(unwrapped.end, 10u);
    // Two lines of size 40 at a line spacing of 1.5: 2 * 40 * 1.5 = 120.
    EXPECT_EQ(font.Measure("a\nb", 40, 1.5f).y, 120.0f);
}

class GlEsTest : public GlTest {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which makes the context; afterwards it would come
        // too late.
        es = true;
        GlTest::SetUp();
    }
};

TEST_F(GlEsTest, ShadersCompileAsGlslEs300) {
    ASSERT_TRUE(context.isEs());
    EXPECT_TRUE(renderer->CompileAllVariants());
    // Any entry in the log fails the test, warnings too, and its text becomes the failure message.
    for (const LogEntry& e : log.entries()) ADD_FAILURE() << e.message;
    EXPECT_TRUE(renderer->isReady());
    EXPECT_TRUE(renderer->uiReady());
    MakeCamera();
    MakeCube(k_Red);
    Frames(1);
    // Compiling is not enough: the cube must also come out as red as the desktop picture test
    // asks.
    EXPECT_GT(PixelAt(Pixels(), Screen::width() / 2, Screen::height() / 2).r, 0.45f);
}

}  // namespace
}  // namespace trilane::test
