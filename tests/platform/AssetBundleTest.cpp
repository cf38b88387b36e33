/*
 * Packs fixture content with the real packer, loads it back through the static AssetBundles or a
 * separate AssetBundleLoader, and checks what arrives, on which frame and with which logged
 * errors. Loading is asynchronous: a test issues a request, runs Frames so that the load can
 * finish, and then reads the result from the request. Pack has to run before a loader is
 * initialised, because Initialize reads the manifest under base. Several tests also count the
 * errors in log, so an unexpected message fails them just as a missing one does.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/AssetTestSupport.h"
#include "platform/assets/AssetBundles.h"
#include "platform/assets/TemplateBuilder.h"

namespace trilane::test {
namespace {

namespace fs = std::filesystem;

// Asks for an asset from its Start and records the frames of asking and of arrival.
class AssetWaiter : public Component {
    TRILANE_COMPONENT(AssetWaiter)
public:
    // -1 stands for "not yet"; a frame number that was really recorded is 0 or more.
    int askedFrame = -1;
    int arrivedFrame = -1;
    // The package's template itself, not an instance of it.
    GameObject* result = nullptr;
    void Start() override { StartCoroutine(Load()); }
    // The frame is noted before the request and again after the await, so the difference between
    // the two fields is the delay a caller sees.
    Routine Load() {
        askedFrame = Time::frameCount();
        auto request = AssetBundles::LoadAssetAsync<GameObject>("characters/testcat", "character");
        co_await request;
        arrivedFrame = Time::frameCount();
        result = request->gameObject();
    }
};

class AssetBundleTest : public AssetTest {
protected:
    // AssetBundles is reset while the test's component and asset types are still registered; the
    // base TearDown takes those away.
    void TearDown() override {
        AssetBundles::Reset();
        AssetTest::TearDown();
    }
    // A loader on base with its manifest read.
    std::unique_ptr<AssetBundleLoader> Loader(const std::string& at) {
        auto loader = std::make_unique<AssetBundleLoader>();
        auto init = loader->Initialize(at);
        // Two frames are enough as long as the loader waits for its worker, as headless runs do. A
        // test that turns the waiting off has to poll instead.
        Frames(2);
        EXPECT_TRUE(init->isDone());
        return loader;
    }
    // A failed load also finishes its request, so isDone() holds and the result is null; callers
    // check the pointer themselves.
    std::shared_ptr<AssetBundle> Bundle(AssetBundleLoader& loader, const std::string& name) {
        auto request = loader.LoadAssetBundleAsync(name);
        Frames(2);
        EXPECT_TRUE(request->isDone());
        return request->assetBundle();
    }
};

TEST_F(AssetBundleTest, AssetRequestedInAFrameArrivesOnALaterFrame) {
    Pack();
    auto init = AssetBundles::Initialize(base);
    EXPECT_FALSE(init->isDone());
    Frames(2);
    ASSERT_TRUE(init->isDone());
    ASSERT_NE(AssetBundles::manifest(), nullptr);
    // Whole vectors are compared, so the order of the names counts too.
    EXPECT_EQ(AssetBundles::manifest()->GetAllAssetBundles(),
              (std::vector<std::string>{"characters/broken", "characters/testcat", "themes/testday"}));

    auto* waiter = GameObject::Create("Waiter")->AddComponent<AssetWaiter>();
    // One frame runs Start and with it the request, but must not deliver the asset yet.
    Frames(1);
    ASSERT_GE(waiter->askedFrame, 0);
    EXPECT_EQ(waiter->arrivedFrame, -1);
    // More frames than the one needed, so that a late arrival shows up as a wrong frame number and
    // not just as -1.
    Frames(3);
    // Headless runs wait for the worker, so the load lands on the very next frame every time.
    EXPECT_EQ(waiter->arrivedFrame, waiter->askedFrame + 1);
    ASSERT_NE(waiter->result, nullptr);
    EXPECT_FALSE(waiter->result->isLive());
    EXPECT_NE(waiter->result->GetComponent<TestCharacter>(), nullptr);

    auto theme = AssetBundles::LoadAssetAsync<TestTheme>("themes/testday", "themeData");
    EXPECT_FALSE(theme->isDone());
    Frames(2);
    ASSERT_TRUE(theme->isDone());
    ASSERT_NE(theme->GetAsset<TestTheme>(), nullptr);
    EXPECT_EQ(theme->GetAsset<TestTheme>()->themeName, "Test Day");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(AssetBundleTest, WithoutWaitingForTheWorkerFramesGoOnUntilThePackageIsIn) {
    Pack();
    auto loader = Loader(base);
    // Must come after Loader(), which counts on the manifest being read within two frames.
    loader->SetWaitForWorker(false);
    auto request = loader->LoadAssetAsync<TestTheme>("themes/testday", "themeData");
    // Counts the frames run after the request; the lower bound checked below holds however quick
    // the worker is.
    int frames = 0;
    // The worker reads a few kilobytes, but a loaded sanitizer run may starve it for a while; the
    // deadline only keeps a broken worker from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        ++frames;
        // Gives the worker processor time; otherwise the loop would race through frames while the
        // read is still going on.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_GE(frames, 2);  // never in the frame that asked, nor the one still running when it asked
    ASSERT_NE(request->GetAsset<TestTheme>(), nullptr);
    EXPECT_FALSE(loader->busy());
}

// Loads a template together with the things it refers to, then checks that Instantiate moves
// references within the template over to the copy and leaves those that lead out of it alone.
TEST_F(AssetBundleTest, TemplateInstantiatesWithItsComponentsFieldsAndReferences) {
    Pack();
    auto loader = Loader(base);
    auto bundle = Bundle(*loader, "characters/testcat");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"CatMesh", "Coin", "character"}));
    GameObject* tmpl = bundle->LoadAsset<GameObject>("character");
    GameObject* coin = bundle->LoadAsset<GameObject>("Coin");
    auto mesh = bundle->LoadAsset<TestMesh>("CatMesh");
    ASSERT_TRUE(tmpl && coin && mesh);

    GameObject* copy = Instantiate(*tmpl);
    auto* c = copy->GetComponent<TestCharacter>();
    ASSERT_NE(c, nullptr);
    // The object's own name differs from the key "character" it is loaded by, and the copy carries
    // it without a suffix.
    EXPECT_EQ(copy->name(), "TestCat");
    EXPECT_EQ(c->characterName, "Test Cat");
    EXPECT_EQ(c->cost, 250);
    EXPECT_EQ(c->premiumCost, 3);
    EXPECT_EQ(c->tint, Color(1, 0.5f, 0.25f, 1));
    Transform* body = copy->transform()->Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(c->body.get(), body);  // inside the copy, not the template
    // Packages store rotations as quaternions, so the angle comes back through a conversion and
    // needs a tolerance.
    EXPECT_NEAR(body->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(body->localPosition(), Vector3(0, 0.5f, 0));
    auto* collider = body->gameObject()->GetComponent<TestCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->size, Vector3(1, 2, 1));
    EXPECT_TRUE(collider->isTrigger);
    ASSERT_EQ(c->accessories.size(), 2u);
    EXPECT_EQ(c->accessories[0]->accessoryName, "Party Hat");
    EXPECT_EQ(c->accessories[1]->accessoryName, "Scarf");
    // The names alone would also match on the template; this shows that the reference was moved
    // into the copy.
    EXPECT_TRUE(c->accessories[1]->transform()->IsChildOf(copy->transform()));
    // The hat is inactive in its own right, and instantiating keeps that flag.
    EXPECT_FALSE(c->accessories[0]->gameObject()->activeSelf());
    EXPECT_EQ(c->coin.get(), coin);  // outward references stay on the package's template
    // Compares pointers: the copy shares the package's mesh and gets no duplicate.
    EXPECT_EQ(c->mesh, mesh);
    // 24 + 153 = 177 positions. The number follows the fixture's content and has to change with
    // the mesh there.
    EXPECT_EQ(mesh->data.positions.size(), 24u + 17u * 9u);
    EXPECT_EQ(mesh->data.Validate(), "");
    EXPECT_EQ(coin->layer(), 8);
    EXPECT_FALSE(coin->GetComponent<TestCollider>()->enabled());

    // On a loaded bundle the asynchronous call still finishes on a later frame, although LoadAsset
    // returned the same object at once.
    auto again = bundle->LoadAssetAsync<GameObject>("Coin");
    EXPECT_FALSE(again->isDone());
    Frames(2);
    EXPECT_EQ(again->gameObject(), coin);

    // Dump turns the template back into content form. A reference inside it becomes a path from
    // the owning object with the component type after the colon, one to another template starts
    // with "@", and an asset is given by its bare name.
    const nlohmann::json fields = TemplateBuilder::Dump(*tmpl)["components"][0]["fields"];
    EXPECT_EQ(fields["body"], "./Body:Transform");
    // Two plain strings in braces make a JSON array; nlohmann would build an object just from key
    // and value pairs.
    EXPECT_EQ(fields["accessories"], nlohmann::json({"./Body/Hat:TestAccessory", "./Body/Scarf:TestAccessory"}));
    EXPECT_EQ(fields["coin"], "@Coin");
    EXPECT_EQ(fields["mesh"], "CatMesh");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Covers references held by an asset instead of a component, including those in the nested zones.
TEST_F(AssetBundleTest, DataAssetRefersToTemplatesAndAssetsOfItsPackage) {
    Pack();
    auto loader = Loader(base);
    auto bundle = Bundle(*loader, "themes/testday");
    ASSERT_NE(bundle, nullptr);
    auto theme = bundle->LoadAsset<TestTheme>("themeData");
    ASSERT_NE(theme, nullptr);
    GameObject* segment = bundle->LoadAsset<GameObject>("Segment");
    ASSERT_EQ(theme->zones.size(), 2u);
    EXPECT_EQ(theme->zones[0].length, 100);
    ASSERT_EQ(theme->zones[0].prefabList.size(), 2u);
    // The reference is typed as a component, so it resolves to the TestSegment on the template and
    // not to the GameObject around it.
    EXPECT_EQ(theme->zones[0].prefabList[0].get(), segment->GetComponent<TestSegment>());
    EXPECT_TRUE(theme->zones[1].prefabList.empty());
    EXPECT_EQ(theme->collectiblePrefab.get(), bundle->LoadAsset<GameObject>("Coin"));
    EXPECT_EQ(theme->skyMesh->name, "Sky");
    EXPECT_EQ(theme->fogColor, Color(0.5f, 0.6f, 0.7f, 1));

    // Instantiating through a component copies its whole object, children included, and returns
    // the matching component of the copy.
    auto* placed = Instantiate(*theme->zones[0].prefabList[0]);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->pathParent.get(), placed->transform()->Find("Path"));
    EXPECT_EQ(placed->pathParent->childCount(), 2);
    EXPECT_EQ(placed->obstaclePositions, (std::vector<float>{0.25f, 0.5f, 0.75f}));

    // Asking for the wrong class is refused and logged.
    EXPECT_EQ(bundle->LoadAsset<TestMesh>("themeData"), nullptr);
    // The wanted type is reported as "Mesh" because TestMesh is registered under
    // MeshData::k_AssetType, not under its C++ name.
    EXPECT_TRUE(log.Contains("'themeData' is a TestTheme, not a Mesh", LogType::Error));
    // theme is still held here, but its reference into the package must read as null after the
    // unload instead of dangling.
    bundle->Unload();
    EXPECT_EQ(theme->collectiblePrefab.get(), nullptr);
}

// Each case packs afresh, damages one package and asks for it together with an intact one; the
// same loader has to report the first and still deliver the second.
TEST_F(AssetBundleTest, DamagedOrMissingPackageIsLoggedAndTheNextOneLoads) {
    struct Case {
        // Labels the trace and also names the case's output folder, so it must be unique and
        // usable as a path component.
        const char* name;
        std::function<void(const fs::path&)> damage;
        // The wording that must follow the package name in the logged error.
        const char* reason;
    };
    const Case cases[] = {
        {"flipped byte",
         [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekg(static_cast<std::streamoff>(fs::file_size(p) / 2));
             // Flipping one bit, for example 0x41 to 0x51, changes the byte whatever it was and
             // keeps the file's length, so the length cannot give the damage away.
             const char b = static_cast<char>(f.peek() ^ 0x10);
             // A file stream needs a seek between reading and writing.
             f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
             f.put(b);
         },
         "checksum mismatch"},
        {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }, "truncated"},
        {"missing", [](const fs::path& p) { fs::remove(p); }, "no such file"},
        {"a directory",
         [](const fs::path& p) {
             // create_directory would not replace an existing file, so the package is removed
             // first.
             fs::remove(p);
             fs::create_directory(p);
         },
         "not a regular file (a directory)"},
        {"a FIFO",
         [](const fs::path& p) {
             // mkfifo fails on an existing path. Opening a FIFO for reading normally blocks until
             // a writer appears, so a loader that did not look at the file type first could hang
             // here.
             fs::remove(p);
             ::mkfifo(p.c_str(), 0644);
         },
         "not a regular file (a FIFO)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last check of each case expects exactly one error, so the messages of the case
        // before must go.
        log.Clear();
        // A folder per case keeps leftovers such as the FIFO out of the next one's way. base has
        // to move along with outDir: Pack writes under one and Loader reads from the other.
        outDir = dataDir / c.name;
        base = (outDir / "AssetBundles" / "Linux").string() + "/";
        Pack();
        c.damage(fs::path(base) / "characters/testcat.pack");
        auto loader = Loader(base);
        auto character = loader->LoadAssetAsync<GameObject>("characters/testcat", "character");
        // Asked for before any frame has run, so the good package is already waiting when the
        // damaged one fails.
        auto theme = loader->LoadAssetAsync<TestTheme>("themes/testday", "themeData");
        Frames(2);
        ASSERT_TRUE(character->isDone() && theme->isDone());
        EXPECT_EQ(character->gameObject(), nullptr);
        EXPECT_TRUE(log.Contains(std::string("Asset bundle 'characters/testcat' could not be loaded: ") + c.reason,
                                 LogType::Error));
        ASSERT_NE(theme->GetAsset<TestTheme>(), nullptr);
        EXPECT_EQ(theme->GetAsset<TestTheme>()->themeName, "Test Day");
        // Asking again fails the same way, without reading or logging again.
        auto again = loader->LoadAssetBundleAsync("characters/testcat");
        Frames(2);
        EXPECT_TRUE(again->isDone());
        EXPECT_EQ(again->assetBundle(), nullptr);
        EXPECT_EQ(log.Count(LogType::Error), 1);
    }
}

// This package is readable as a file but has mistakes in its content; a mistake costs the field or
// component it sits in, not the whole template.
TEST_F(AssetBundleTest, BadContentIsReportedWithPackageAndPathAndTheRestLoads) {
    Pack();
    auto loader = Loader(base);
    auto request = loader->LoadAssetAsync<GameObject>("characters/broken", "character");
    Frames(2);
    GameObject* tmpl = request->gameObject();
    ASSERT_NE(tmpl, nullptr);
    // Adjacent literals join, so this holds seven messages. A path runs from the package through
    // object key and child index to component and field; children/1 is the same object as
    // tmpl->child(1) below.
    const char* expected[] = {
        "characters/broken: objects/character/children/1/components/NoSuchComponent: unknown component type "
        "\"NoSuchComponent\"",
        "characters/broken: objects/character/components/TestCharacter.cost: expected an integer",
        "characters/broken: objects/character/components/TestCharacter.body: no object \"Nowhere\" under "
        "\"character\"",
        "characters/broken: objects/character/children/1/components/TestCollider.size: expected [x,y,z]",
        "characters/broken: objects/character/children/1/components/TestCollider.sise: unknown field",
        "characters/broken: objects/character/children/2.rotation: expected a rotation [x,y,z,w] of non-zero, finite "
        "length",
        "characters/broken: objects/character/children/2/components/TestCollider.size: expected [x,y,z] of finite "
        "numbers",
    };
    for (const char* message : expected) EXPECT_TRUE(log.Contains(message, LogType::Error)) << message;
    // The exact count makes the list complete: another mistake added to the fixture content needs
    // its message above.
    EXPECT_EQ(log.Count(LogType::Error), static_cast<int>(std::size(expected)));

    auto* c = tmpl->GetComponent<TestCharacter>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->characterName, "Broken");
    // A value of the wrong type is dropped and the field keeps its default.
    EXPECT_EQ(c->cost, 0);
    ASSERT_EQ(tmpl->childCount(), 3u);
    // This child loses its unknown component but keeps the collider, and isTrigger is read
    // although two entries beside it are refused.
    GameObject* bad = tmpl->child(1);
    EXPECT_EQ(bad->components().size(), 2u);  // Transform and the collider
    ASSERT_NE(bad->GetComponent<TestCollider>(), nullptr);
    EXPECT_TRUE(bad->GetComponent<TestCollider>()->isTrigger);
    EXPECT_EQ(bad->GetComponent<TestCollider>()->size, Vector3(1.0f));
    // Values that are not finite keep the defaults.
    GameObject* beyond = tmpl->child(2);
    EXPECT_EQ(beyond->transform()->localRotation(), QuaternionIdentity());
    EXPECT_EQ(beyond->GetComponent<TestCollider>()->size, Vector3(1.0f));
}

// Children past the most one template holds are reported and skipped.
TEST_F(AssetBundleTest, ATemplateKeepsAtMostItsLimitOfObjects) {
    nlohmann::json children = nlohmann::json::array();
    // The root counts as an object too, so this is one too many: with a limit of 4096, the root
    // and children 0 to 4094 fit, and child 4095 is skipped.
    for (size_t i = 0; i < TemplateBuilder::k_MaxObjects; ++i) children.push_back(nlohmann::json::object());
    // Built straight from JSON in memory, so neither Pack nor a loader is needed.
    AssetBundle bundle("crowd", {{"many", PackageFile::k_ObjectType, {{"children", children}}, {}}});
    GameObject* tmpl = bundle.LoadAsset<GameObject>("many");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->childCount(), TemplateBuilder::k_MaxObjects - 1);
    EXPECT_TRUE(
        log.Contains("crowd: objects/many/children/4095: a template holds at most 4096 objects; the rest are "
                     "skipped",
                     LogType::Error));
}

// Names are checked at two points: when the manifest is read, and again when a caller asks for a
// package by name.
TEST_F(AssetBundleTest, ManifestEntriesThatLeaveTheBundleFolderAreRefused) {
    Pack();
    // A real package just outside the folder: refusing must not depend on the file being absent.
    fs::copy_file(fs::path(base) / "themes/testday.pack", outDir / "AssetBundles" / "escape.pack");
    // Replaces the packed manifest. The temporary stream closes at the end of the statement, so
    // the file is complete before the loader reads it.
    std::ofstream(fs::path(base) / "manifest.json")
        << R"({"format": 1, "platform": "Linux", "bundles": ["../escape", "/etc/passwd", "themes/../../escape",
              "themes/testday", "a//b", "C:/x"]})";
    auto loader = Loader(base);
    ASSERT_NE(loader->manifest(), nullptr);
    // The good entry stands between refused ones, so a refusal must not end the reading of the
    // list.
    EXPECT_EQ(loader->manifest()->GetAllAssetBundles(), std::vector<std::string>{"themes/testday"});
    EXPECT_TRUE(log.Contains("refused package \"../escape\": '..' in path", LogType::Error));
    EXPECT_TRUE(log.Contains("refused package \"/etc/passwd\": absolute path", LogType::Error));

    auto escape = loader->LoadAssetBundleAsync("../escape");
    Frames(2);
    ASSERT_TRUE(escape->isDone());
    EXPECT_EQ(escape->assetBundle(), nullptr);
    EXPECT_TRUE(
        log.Contains("Asset bundle '../escape' could not be loaded: refused name ('..' in path)", LogType::Error));
    EXPECT_NE(Bundle(*loader, "themes/testday"), nullptr);
}

TEST(AssetBundleManifestTest, PackageNamesMustStayInsideTheBundleFolder) {
    // The check goes by form, not by where the path would end up: "a/./b" and "a//b" would stay
    // inside the folder and are refused all the same.
    const std::pair<const char*, bool> cases[] = {
        {"themes/day", true}, {"characters/whitecat", true},
        {"", false},          {"../x", false},
        {"a/../../x", false}, {"/abs", false},
        {"a/./b", false},     {"a//b", false},
        {"a\\b", false},      {"C:x", false},
        {"themes/", false},   {"..", false},
    };
    // CheckName returns the reason for refusing a name, so an empty answer means it is accepted.
    for (const auto& [name, ok] : cases) EXPECT_EQ(AssetBundleManifest::CheckName(name).empty(), ok) << name;
}

}  // namespace
}  // namespace trilane::test
