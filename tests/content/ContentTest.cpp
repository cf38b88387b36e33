// The shipped content: what the build packed from content/ loads without a complaint and holds
// what the game needs of it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "game/character/DatabaseFixture.h"
#include "game/flow/AssetBundlesDatabaseHandler.h"
#include "game/track/Coin.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/TrackSegment.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/FileSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace trilane::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A theme passes only when the kinds its segments refer to equal this whole set, so a fifth kind
// in the content, or one a theme stops using, fails until the list and the content agree. The
// words are component type names as the packed JSON spells them.
const char* const k_ObstacleKinds[] = {"SimpleBarricade", "AllLaneObstacle", "PatrollingObstacle", "Missile"};
// Compared as a whole set with the kinds listed in the consumables package, so a pickup added to
// or dropped from the content needs the same change here.
const char* const k_PowerupKinds[] = {"CoinMagnet", "Score2Multiplier", "Invincibility", "ExtraLife"};

// The entries of a built package as the packer wrote them.
std::map<std::string, PackageFile::Entry> RawEntries(const std::string& package) {
    std::vector<uint8_t> bytes;
    std::vector<PackageFile::Entry> entries;
    std::string error;
    const std::string file = std::string(TRILANE_STREAMING_ASSETS) + "/AssetBundles/Linux/" + package + ".pack";
    // Decode runs only once the bytes are read. The check does not stop the caller: after a failed
    // read the map comes back empty, and a later at() on it throws.
    EXPECT_TRUE(FileSystem::ReadBytes(file, bytes) && PackageFile::Decode(bytes, entries, error)) << file << error;
    std::map<std::string, PackageFile::Entry> byName;
    // The key is read from the entry before the assignment empties it, as std::move by itself
    // moves nothing. If two entries had one name, the later would replace the earlier.
    for (auto& e : entries) byName[e.name] = std::move(e);
    return byName;
}

// Gives the first component of that type, or null when the node is no object, has no components or
// none matches. The pointer leads into the node's own JSON, so it must not outlive the map that
// RawEntries returned.
const json* ComponentOf(const json& node, const std::string& type) {
    if (!node.is_object() || !node.contains("components")) return nullptr;
    for (const json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The tests run left to right, so a missing sprite or texture ends the check before it is
// dereferenced. Only the width is measured.
bool IsIcon(const std::shared_ptr<Sprite>& s) { return s && s->texture && s->texture->isValid() && s->size().x >= 32; }

class ContentTest : public DatabaseTest {
protected:
    void LoadShippedContent() {
        // The path has to be in place before Load, which reads the packages from under it.
        Application::SetStreamingAssetsPath(TRILANE_STREAMING_ASSETS);
        AssetBundlesDatabaseHandler::Load();
        // A fatal check in a helper leaves only the helper: when loading takes 30 frames or more,
        // the calling test still goes on and fails at its own checks.
        ASSERT_LT(FramesUntilLoaded(), 30);
    }
};

// Packs the same source into two fresh folders and compares each file of the first, byte for byte,
// with its twin in the second and in the build's output. Anything that varies between runs, such
// as a time stamp or an unordered listing written to a package, would show as a difference.
TEST_F(ContentTest, PackingTwiceGivesTheSameBytesAsTheBuild) {
    const std::string source = std::string(TRILANE_SOURCE_DIR) + "/content";
    ASSERT_EQ(pack::PackAll(source, (dataDir / "a").string()), 0);
    ASSERT_EQ(pack::PackAll(source, (dataDir / "b").string()), 0);
    int files = 0;
    for (const auto& f : fs::recursive_directory_iterator(dataDir / "a")) {
        if (!f.is_regular_file()) continue;
        // The path relative to the first folder is what finds the same file in the other two
        // trees.
        const fs::path rel = fs::relative(f.path(), dataDir / "a");
        std::vector<uint8_t> a, b, built;
        ASSERT_TRUE(FileSystem::ReadBytes(f.path().string(), a));
        ASSERT_TRUE(FileSystem::ReadBytes((dataDir / "b" / rel).string(), b)) << rel;
        ASSERT_TRUE(FileSystem::ReadBytes((fs::path(TRILANE_STREAMING_ASSETS) / rel).string(), built)) << rel;
        EXPECT_EQ(a, b) << rel;
        EXPECT_EQ(a, built) << rel;
        ++files;
    }
    // One file per package source, and the manifest.
    int packages = 0;
    for (const auto& f : fs::recursive_directory_iterator(source + "/packages"))
        if (f.is_regular_file() && f.path().filename() == "package.json") ++packages;
    // The lower bound keeps the count below from passing on a source folder where hardly any
    // package was found.
    EXPECT_GE(packages, 9);
    // Catches a package source that produced no file, which the byte comparison cannot notice
    // because it walks only what was packed.
    EXPECT_EQ(files, packages + 1);
}

// Runs the real program as a child process and reads what it logged to stderr. The text is matched
// whole, so the packages must also be listed in exactly this order.
TEST_F(ContentTest, AHeadlessRunLogsBothDatabasesWithinTheFirstSecond) {
    const fs::path out = dataDir / "stderr.txt";
    // The bot passes the title; the game scene loads the databases.
    const std::string cmd = "SDL_AUDIODRIVER=dummy '" TRILANE_BIN_DIR
                            "/trilane' --headless --autoplay --to-loadout --frames 30 --data-dir '" +
                            (dataDir / "run").string() + "' >/dev/null 2>'" + out.string() + "'";
    // Zero means that the shell ran the program and it ended without an error code; a crash or a
    // failed start stops the test before the log is read.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string text;
    ASSERT_TRUE(FileSystem::ReadText(out.string(), text));
    EXPECT_NE(text.find("Loaded 3 characters from characters/gingerfox, characters/pandapip, characters/whitecat"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Loaded 2 themes from themes/day, themes/night"), std::string::npos) << text;
}

TEST_F(ContentTest, TheShippedContentLoadsWithoutAComplaint) {
    LoadShippedContent();
    // Warnings count as failures as well as errors: any entry that is not a plain log line fails
    // and prints its own text.
    for (const LogEntry& e : log.entries()) EXPECT_EQ(e.type, LogType::Log) << e.message;
    EXPECT_EQ(CharacterDatabase::dictionary()->size(), 3u);
    EXPECT_NE(CharacterDatabase::GetCharacter("White Cat"), nullptr);
    EXPECT_EQ(ThemeDatabase::dictionnary()->size(), 2u);
    EXPECT_NE(ThemeDatabase::GetThemeData("Day"), nullptr);
}

// Shared by the ordinary and the premium pickup of a theme, which must differ only in the flag. A
// fatal check here ends this helper, not the theme loop that called it.
void CheckCollectible(GameObject* go, bool premium) {
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->layer(), 8);
    auto* sphere = go->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger);
    // Allows a radius from 0.25 to 0.35.
    EXPECT_NEAR(sphere->radius, 0.3f, 0.05f);
    EXPECT_NEAR(sphere->center.y, 0.5f, 0.1f);
    ASSERT_NE(go->GetComponent<Coin>(), nullptr);
    EXPECT_EQ(go->GetComponent<Coin>()->isPremium, premium);
}

// Checks one template from two sides: layer and collider on the object the bundle built, the kind
// on the JSON the packer wrote.
void CheckObstacleTemplate(AssetBundle& bundle, const json& raw, const std::string& name, const std::string& kind) {
    GameObject* go = bundle.LoadAsset<GameObject>(name);
    ASSERT_NE(go, nullptr) << name;
    EXPECT_EQ(go->layer(), 9) << name;
    auto* box = go->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << name;
    EXPECT_TRUE(box->isTrigger) << name;
    // One obstacle of this kind has to block every lane, so its box is at least 3 wide; the other
    // kinds stay between 0.7 and 0.9 and leave the neighbouring lanes free.
    if (kind == "AllLaneObstacle") {
        EXPECT_GE(box->size.x, 3.0f) << name << " covers the three lanes";
    } else {
        EXPECT_GE(box->size.x, 0.7f) << name;
        EXPECT_LE(box->size.x, 0.9f) << name;
    }
    EXPECT_NE(ComponentOf(raw, kind), nullptr) << name << " carries " << kind;
}

TEST_F(ContentTest, EveryThemeHasZonesSegmentsAndEveryObstacleKind) {
    LoadShippedContent();
    std::set<std::string> fogs;
    for (const auto& [name, theme] : *ThemeDatabase::dictionnary()) {
        SCOPED_TRACE(name);
        // Every theme not called Day is looked up in the night package, so a third theme needs its
        // own case here.
        const std::string package = name == "Day" ? "themes/day" : "themes/night";
        std::shared_ptr<AssetBundle> bundle = AssetBundles::GetLoadedAssetBundle(package);
        ASSERT_NE(bundle, nullptr);
        const auto raw = RawEntries(package);
        EXPECT_GE(theme->zones.size(), 2u);
        // A set of pointers, so a segment that several zones use is counted and checked once.
        std::set<TrackSegment*> segments;
        for (const ThemeZone& zone : theme->zones) {
            EXPECT_GT(zone.length, 0);
            EXPECT_FALSE(zone.prefabList.empty());
            for (const auto& s : zone.prefabList) {
                ASSERT_NE(s.get(), nullptr);
                segments.insert(s.get());
            }
        }
        EXPECT_GE(segments.size(), 6u);
        int curved = 0;
        std::set<std::string> kinds;
        for (TrackSegment* s : segments) {
            const std::string segName = s->gameObject()->name();
            Transform* path = s->pathParent.get();
            ASSERT_NE(path, nullptr) << segName;
            ASSERT_GE(path->childCount(), 2) << segName;
            // The length is worked out from the path on demand, so this call must come before
            // worldLength is read.
            s->UpdateWorldLength();
            EXPECT_GE(s->worldLength(), 19.5f) << segName;
            EXPECT_LE(s->worldLength(), 40.5f) << segName;
            const Quaternion exit = path->GetChild(path->childCount() - 1)->localRotation();
            // For a unit quaternion w is the cosine of half the turn, so below 0.999 means an exit
            // turned by more than about 5 degrees. The absolute value is needed because q and -q
            // are the same rotation. The comparison adds 1 or 0.
            curved += std::abs(exit.w) < 0.999f;
            EXPECT_FALSE(s->obstaclePositions.empty()) << segName;
            // Positions are fractions of the way along the segment: the very start is refused, the
            // very end is allowed.
            for (float t : s->obstaclePositions) EXPECT_TRUE(t > 0 && t <= 1) << segName;
            const json& fields = (*ComponentOf(raw.at(segName).data, "TrackSegment"))["fields"];
            // Must be fatal, as the loop below uses one index for both the packed references and
            // the loaded ones.
            ASSERT_EQ(fields["possibleObstacles"].size(), s->possibleObstacles.size()) << segName;
            for (size_t i = 0; i < s->possibleObstacles.size(); ++i) {
                const std::string ref = fields["possibleObstacles"][i];  // "@Template:Kind"
                // For "@Bin:Missile" the colon is at 4, so the template is the 3 characters from
                // 1, "Bin", and the kind is everything from 5, "Missile".
                const std::string tmpl = ref.substr(1, ref.find(':') - 1), kind = ref.substr(ref.find(':') + 1);
                kinds.insert(kind);
                CheckObstacleTemplate(*bundle, raw.at(tmpl).data, tmpl, kind);
                ASSERT_NE(s->possibleObstacles[i].get(), nullptr) << ref;
                // Compares pointers: the segment must refer to the bundle's own template, not to
                // some other object that looks like it.
                EXPECT_EQ(s->possibleObstacles[i]->gameObject(), bundle->LoadAsset<GameObject>(tmpl)) << ref;
            }
        }
        EXPECT_GE(curved, 2);
        // With the lower bound above, a theme of 6 segments may have 2 to 4 curved ones.
        EXPECT_LE(curved, static_cast<int>(segments.size()) - 2) << "straight segments too";
        EXPECT_EQ(kinds, std::set<std::string>(std::begin(k_ObstacleKinds), std::end(k_ObstacleKinds)));
        CheckCollectible(theme->collectiblePrefab.get(), false);
        CheckCollectible(theme->premiumCollectible.get(), true);
        ASSERT_FALSE(theme->cloudPrefabs.empty());
        for (const auto& c : theme->cloudPrefabs) EXPECT_NE(c.get(), nullptr);
        ASSERT_NE(theme->skyMesh, nullptr);
        EXPECT_GT(theme->skyMesh->vertexCount(), 0);
        ASSERT_NE(theme->UIGroundMesh, nullptr);
        EXPECT_GT(theme->UIGroundMesh->vertexCount(), 0);
        EXPECT_TRUE(IsIcon(theme->themeIcon));
        // Only red and blue go into the key, so two themes whose fogs differ in green alone would
        // count as one look.
        fogs.insert(std::to_string(theme->fogColor.r) + "," + std::to_string(theme->fogColor.b));
        if (name == "Day") {
            EXPECT_EQ(theme->cost, 0);
        } else {
            EXPECT_GE(theme->cost, 2000);
            EXPECT_LE(theme->cost, 4000);
        }
    }
    EXPECT_EQ(fogs.size(), 2u) << "each theme has its own look";
}

// Walks the loaded characters and checks what the shop shows and charges, then the names that code
// uses to drive the animator. A renamed state or parameter would otherwise be noticed only while
// playing.
TEST_F(ContentTest, EveryCharacterIsDressedAnimatedAndPriced) {
    LoadShippedContent();
    // Some accessories show the shop's premium badge, some are bought with coins alone.
    int pricedInBoth = 0, coinsOnly = 0;
    for (const auto& [name, ref] : *CharacterDatabase::dictionary()) {
        SCOPED_TRACE(name);
        Character* c = ref.get();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(IsIcon(c->icon));
        EXPECT_TRUE(c->jumpSound && c->hitSound && c->deathSound);
        // A run at the bot's default skill earns about 750 coins and one gem: the first extra
        // character takes a few runs of coins alone, the next one longer and a few gems.
        if (name == "White Cat") {
            EXPECT_EQ(c->cost, 0);
        } else if (name == "Ginger Fox") {
            EXPECT_GE(c->cost, 1500);
            EXPECT_LE(c->cost, 3000);
            EXPECT_EQ(c->premiumCost, 0);
        } else {
            // This branch holds for every character other than the two named above, so a new one
            // must fit these prices or get its own case.
            EXPECT_GE(c->cost, 3000);
            EXPECT_LE(c->cost, 6000);
            EXPECT_GE(c->premiumCost, 1);
            EXPECT_LE(c->premiumCost, 10);
        }
        ASSERT_GE(c->accessories.size(), 1u);
        ASSERT_LE(c->accessories.size(), 3u);
        for (const auto& a : c->accessories) {
            ASSERT_NE(a.get(), nullptr);
            // Accessories ship switched off, so a character wears none until one is turned on.
            EXPECT_FALSE(a->gameObject()->activeSelf()) << a->accessoryName;
            EXPECT_TRUE(IsIcon(a->accessoryIcon)) << a->accessoryName;
            EXPECT_GE(a->cost, 300);
            EXPECT_LE(a->cost, 900);
            EXPECT_GE(a->premiumCost, 0);
            EXPECT_LE(a->premiumCost, 5);
            (a->premiumCost > 0 ? pricedInBoth : coinsOnly) += 1;
        }
        ASSERT_NE(c->animator.get(), nullptr);
        const auto controller = c->animator->controller;
        ASSERT_NE(controller, nullptr);
        for (const char* state : {"Start", "runStart", "Running", "Jump", "Slide", "Hit", "Death"})
            EXPECT_GE(controller->FindState(Animator::StringToHash(state)), 0) << state;
        const struct {
            const char* name;
            AnimatorControllerParameterType type;
        } params[] = {
            {"Dead", AnimatorControllerParameterType::Bool},    {"Moving", AnimatorControllerParameterType::Bool},
            {"Jumping", AnimatorControllerParameterType::Bool}, {"JumpSpeed", AnimatorControllerParameterType::Float},
            {"Sliding", AnimatorControllerParameterType::Bool}, {"Hit", AnimatorControllerParameterType::Trigger}};
        for (const auto& p : params) {
            // The index found by hash also serves to read the parameter's type, so a negative one
            // has to stop the test first.
            const int i = controller->FindParameter(Animator::StringToHash(p.name));
            ASSERT_GE(i, 0) << p.name;
            EXPECT_EQ(controller->parameters[i].type, p.type) << p.name;
        }
        std::vector<StateMachineBehaviour*> onStart, onHit;
        controller->GetBehaviours("Start", onStart);
        // Exactly one behaviour, since a second on the same state would run as well and a missing
        // one would leave the state without its effect.
        ASSERT_EQ(onStart.size(), 1u);
        EXPECT_STREQ(onStart[0]->typeName(), "RandomAnimation");
        controller->GetBehaviours("Hit", onHit);
        ASSERT_EQ(onHit.size(), 1u);
        EXPECT_STREQ(onHit[0]->typeName(), "RestartRunning");
    }
    EXPECT_GE(pricedInBoth, 1);
    EXPECT_GE(coinsOnly, 1);
}

TEST_F(ContentTest, TheCharacterAnimatorFollowsTheRunnersParameters) {
    LoadShippedContent();
    Character* tmpl = CharacterDatabase::GetCharacter("White Cat");
    ASSERT_NE(tmpl, nullptr);
    // Plays on a copy, so the database's own template keeps its state.
    GameObject* cat = Instantiate(*tmpl->gameObject());
    Animator* animator = cat->GetComponent<Character>()->animator.get();
    ASSERT_NE(animator, nullptr);
    const auto in = [&](const char* state) { return animator->currentState() == Animator::StringToHash(state); };
    // The animator is first asked for its state after one update.
    Frames(1);
    EXPECT_TRUE(in("Start"));
    // Each return to the plain idle picks one of three; a minute of idling shows every one.
    std::set<int> idles;
    // Stops as soon as three different states were seen. The choice is random, so the 1800 frames
    // are a generous limit and not an expected duration.
    for (int i = 0; i < 1800 && idles.size() < 3; ++i) {
        Frames(1);
        idles.insert(animator->currentState());
    }
    EXPECT_EQ(idles.size(), 3u) << "the plain idle and both variants show up";
    // Jumps straight to the start of the run from whichever idle the loop ended in, so the steps
    // below have a known beginning.
    animator->Play("runStart");
    animator->SetBool("Moving", true);
    // Gives the starting clip time to end and pass over to Running by itself.
    Frames(15);
    EXPECT_TRUE(in("Running"));
    // The order matters, as each step starts in the state the one before it left. Moving stays
    // true throughout, which is why landing, getting up and recovering all lead back to Running.
    const struct {
        const char* step;
        std::function<void()> act;
        int frames;
        const char* state;
    } steps[] = {
        {"jump", [&] { animator->SetBool("Jumping", true); }, 3, "Jump"},
        {"land", [&] { animator->SetBool("Jumping", false); }, 3, "Running"},
        {"slide", [&] { animator->SetBool("Sliding", true); }, 3, "Slide"},
        {"get up", [&] { animator->SetBool("Sliding", false); }, 3, "Running"},
        {"hit", [&] { animator->SetTrigger("Hit"); }, 3, "Hit"},
        {"recover", [] {}, 30, "Running"},
        {"last hit", [&] { animator->SetTrigger("Hit"); }, 3, "Hit"},
        {"die", [&] { animator->SetBool("Dead", true); }, 3, "Death"},
        {"stay dead", [&] { animator->SetTrigger("Hit"); }, 30, "Death"},
    };
    // Sets the parameter first and then lets frames pass, because the state changes only during
    // updates. The last step triggers Hit on a dead runner and waits 30 frames, as long as a
    // recovery is given, to show that Death is not left.
    for (const auto& s : steps) {
        s.act();
        Frames(s.frames);
        EXPECT_TRUE(in(s.state)) << s.step;
    }
}

TEST_F(ContentTest, ThePowerupsPackageHoldsTheFourPickupsAndTheirDatabase) {
    Application::SetStreamingAssetsPath(TRILANE_STREAMING_ASSETS);
    // This test loads a single package without the database handler, so it has to initialise the
    // bundles itself before asking for one.
    AssetBundles::Initialize();
    auto request = AssetBundles::LoadAssetBundleAsync("powerups/consumables");
    Frames(3);
    ASSERT_TRUE(request->isDone());
    std::shared_ptr<AssetBundle> bundle = request->assetBundle();
    ASSERT_NE(bundle, nullptr);
    const auto raw = RawEntries("powerups/consumables");
    ASSERT_TRUE(raw.contains("consumables"));
    EXPECT_EQ(raw.at("consumables").type, "ConsumableDatabase");
    const json& list = raw.at("consumables").data["fields"]["consumbales"];
    // Four entries here and four different kinds below together rule out a pickup listed twice.
    ASSERT_EQ(list.size(), 4u);
    std::set<std::string> kinds;
    for (const json& item : list) {
        // The same "@Template:Kind" form as the obstacle references in the themes, cut at the
        // colon in the same way.
        const std::string ref = item, tmpl = ref.substr(1, ref.find(':') - 1), kind = ref.substr(ref.find(':') + 1);
        SCOPED_TRACE(ref);
        kinds.insert(kind);
        GameObject* go = bundle->LoadAsset<GameObject>(tmpl);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->layer(), 10);
        ASSERT_NE(go->GetComponent<SphereCollider>(), nullptr);
        EXPECT_TRUE(go->GetComponent<SphereCollider>()->isTrigger);
        const json* component = ComponentOf(raw.at(tmpl).data, kind);
        ASSERT_NE(component, nullptr);
        const json& f = (*component)["fields"];
        // The defaults here and on the next line are values that fail, so a field left out of the
        // content is reported like a wrong one.
        EXPECT_GT(f.value("duration", 0.0), 0.0);
        EXPECT_TRUE(f.value("canBeSpawned", false));
        EXPECT_TRUE(IsIcon(bundle->LoadAsset<Sprite>(f.value("icon", ""))));
    }
    EXPECT_EQ(kinds, std::set<std::string>(std::begin(k_PowerupKinds), std::end(k_PowerupKinds)));
    // From here the same properties are checked on the loaded database, which shows that the
    // references and fields in the JSON reached the real objects.
    auto database = bundle->LoadAsset<ConsumableDatabase>("consumables");
    ASSERT_NE(database, nullptr);
    std::set<Consumable::ConsumableType> types;
    for (const auto& c : database->consumbales) {
        ASSERT_NE(c.get(), nullptr);
        types.insert(c->GetConsumableType());
        EXPECT_GT(c->duration, 0.0f) << c->GetConsumableName();
        EXPECT_TRUE(c->canBeSpawned) << c->GetConsumableName();
        EXPECT_TRUE(IsIcon(c->icon)) << c->GetConsumableName();
        EXPECT_NE(c->activatedSound, nullptr) << c->GetConsumableName();
    }
    // Counts distinct types, so two pickups that report the same type fail even if their templates
    // differ.
    EXPECT_EQ(types.size(), 4u);
}

// The loaded package's bundle, or null.
std::shared_ptr<AssetBundle> LoadBundle(const char* package, const std::function<void(int)>& frames) {
    // The streaming path must be set before this call. The caller passes in its way of running
    // frames, since this free function cannot reach the fixture's.
    auto request = AssetBundles::LoadAssetBundleAsync(package);
    // The request is completed by running frames; one that needs more than three yields null,
    // which the tests treat as a failure.
    frames(3);
    return request->isDone() ? request->assetBundle() : nullptr;
}

// Over [from, to), cut to the clip: a clip rounds its length down to whole samples.
double Rms(const std::vector<int16_t>& pcm, size_t from, size_t to) {
    // Shortens the window if it runs past the last sample; a window that is then empty counts as
    // silence, 0, and avoids a division by zero.
    to = std::min(to, pcm.size());
    double sum = 0;
    // Summed as double, because the squares of many 16-bit samples would soon overflow an int.
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// Holds all six clips to one length, format and loudness floor, then looks at the joint where a
// loop restarts. Layers played together stay in step over repeated loops only if their sample
// counts are equal.
TEST_F(ContentTest, MusicStemsAndThemesShareOneLengthAreHeardAndLoopWithoutASeam) {
    Application::SetStreamingAssetsPath(TRILANE_STREAMING_ASSETS);
    auto bundle = LoadBundle("audio/music", [this](int n) { Frames(n); });
    ASSERT_NE(bundle, nullptr);
    int length = -1;
    for (const char* name : {"menuTheme", "gameTheme", "gameOverTheme", "drumsLayer", "bassLayer", "leadLayer"}) {
        SCOPED_TRACE(name);
        auto clip = bundle->LoadAsset<AudioClip>(name);
        ASSERT_NE(clip, nullptr);
        // The first clip sets the length that all the others must match to the sample; -1 marks
        // that none has been read yet.
        if (length < 0) length = clip->samples();
        EXPECT_EQ(clip->samples(), length);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 22050);
        const std::vector<int16_t>& pcm = clip->pcm();
        // Every eighth of the loop has something in it, not only the whole.
        for (size_t part = 0; part < 8; ++part)
            EXPECT_GT(Rms(pcm, part * pcm.size() / 8, (part + 1) * pcm.size() / 8), 300.0) << "eighth " << part;
        // Played back to back, the step from the last sample to the first is one like those
        // around it: a click would stand out of its neighbourhood.
        const size_t n = pcm.size(), around = 256;
        int localLargest = 0;
        // Takes the largest step between adjacent samples at the head (i and i - 1) and at the
        // tail (n - i and n - i - 1). The samples widen to int before subtracting, so a full swing
        // does not overflow.
        for (size_t i = 1; i < around; ++i)
            localLargest =
                std::max({localLargest, std::abs(pcm[i] - pcm[i - 1]), std::abs(pcm[n - i] - pcm[n - i - 1])});
        // Half as much again is allowed: with a largest step of 101 nearby the joint may jump 151.
        // The multiplication must come first, as 3 / 2 alone is 1 in integers.
        EXPECT_LE(std::abs(pcm.front() - pcm.back()), localLargest * 3 / 2);
    }
    // 8 bars of 4 beats at half a second each make 16 s, or 352800 samples, so each eighth above
    // is 2 s long. The tolerance is about 22 samples.
    EXPECT_NEAR(static_cast<float>(length) / 22050.0f, 16.0f, 0.001f) << "8 bars at 120 bpm";
    for (const LogEntry& e : log.entries()) EXPECT_EQ(e.type, LogType::Log) << e.message;
}

TEST_F(ContentTest, SoundEffectsAreShortAndTheCountdownBeepsOnTwoOneAndGo) {
    Application::SetStreamingAssetsPath(TRILANE_STREAMING_ASSETS);
    auto bundle = LoadBundle("audio/effects", [this](int n) { Frames(n); });
    ASSERT_NE(bundle, nullptr);
    for (const char* name : {"coinSound", "premiumSound", "slideSound", "powerUpUseSound"}) {
        auto clip = bundle->LoadAsset<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.1f) << name;
        // The upper bound keeps sounds that may follow each other quickly from dragging on.
        EXPECT_LT(clip->length(), 0.6f) << name;
    }
    auto countdown = bundle->LoadAsset<AudioClip>("countdownSound");
    ASSERT_NE(countdown, nullptr);
    EXPECT_NEAR(countdown->length(), 3.0f, 0.01f);
    // The clip starts half a second after "3" shows; the numbers change every 2/3 s.
    const std::vector<int16_t>& pcm = countdown->pcm();
    // Turns seconds into sample indices for a mono clip at 22050 Hz: 0.17 to 0.3 s covers samples
    // 3748 to 6615. An RMS above 1000 counts as a beep, anything else as quiet.
    const auto heard = [&](float from, float to) {
        return Rms(pcm, static_cast<size_t>(from * 22050), static_cast<size_t>(to * 22050)) > 1000;
    };
    // With changes every 2/3 s and the clip starting at 0.5 s, the beeps are due at 0.167, 0.833
    // and 1.5 s of the clip. The windows stop just before and begin just after those times, so a
    // beep that comes early or late fails one of them.
    EXPECT_FALSE(heard(0.0f, 0.16f));
    EXPECT_TRUE(heard(0.17f, 0.3f)) << "2";
    EXPECT_FALSE(heard(0.35f, 0.82f));
    EXPECT_TRUE(heard(0.84f, 0.97f)) << "1";
    EXPECT_FALSE(heard(1.0f, 1.49f));
    EXPECT_TRUE(heard(1.51f, 1.9f)) << "go";
    // Rms cuts the window at the last sample, so a clip slightly under 3 s is no problem here.
    EXPECT_FALSE(heard(2.0f, 3.0f)) << "the object switches off during the last half second";
}

// Works on the packed JSON alone, so no bundle is loaded and objects that no segment uses are
// checked too.
TEST_F(ContentTest, ObstacleSoundsGoThroughTheEffectsGroup) {
    for (const char* package : {"themes/day", "themes/night"})
        for (const auto& [key, entry] : RawEntries(package)) {
            // Other entry types are not object trees, so there are no components to search in
            // them.
            if (entry.type != PackageFile::k_ObjectType) continue;
            // clang 14 cannot capture a structured binding, so the lambda gets a plain copy.
            const std::string name = key;
            // A std::function, since the lambda calls itself through the captured variable to go
            // down the tree.
            std::function<void(const json&)> check = [&](const json& node) {
                if (const json* source = ComponentOf(node, "AudioSource")) {
                    // A source with no group named gets the empty default and fails as well, so
                    // leaving the group out is no way past the check.
                    EXPECT_EQ((*source)["fields"].value("outputAudioMixerGroup", ""), "SFX") << package << " " << name;
                }
                // Children are searched even when the node itself has a source, as a sound may sit
                // at any depth of the obstacle.
                if (node.contains("children"))
                    for (const json& child : node["children"]) check(child);
            };
            check(entry.data);
        }
}

}  // namespace
}  // namespace trilane::test
