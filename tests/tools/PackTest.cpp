/*
 * Tests the path from package sources to packed files and back. The PackTest cases run PackAll on
 * a source tree, then inspect the output directory, the manifest and the logged errors. The other
 * suites work in memory: they feed PackageFile and MeshData damaged or non-finite data, and check
 * generated meshes by their geometry instead of by stored copies. Mesh expectations depend on the
 * vertex order and triangle counts of the generators, so a change there has to be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "platform/EngineTestSupport.h"
#include "platform/assets/MeshData.h"
#include "platform/assets/PackageFile.h"
#include "platform/core/FileSystem.h"
#include "tools/trilane-pack/MeshGenerators.h"
#include "tools/trilane-pack/Packer.h"

namespace trilane::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PackTest : public EngineTest {
protected:
    static std::string Fixture() { return std::string(TRILANE_TEST_DATA) + "/packages/content"; }
    static std::vector<uint8_t> Bytes(const fs::path& p) {
        std::vector<uint8_t> b;
        FileSystem::ReadBytes(p.string(), b);
        return b;
    }
    // Relative path -> bytes of every file under root.
    static std::map<std::string, std::vector<uint8_t>> Tree(const fs::path& root) {
        // The map sorts by path, so two trees compare equal whatever order the directory iterator
        // visits them in. Keys are relative with forward slashes, which lets trees under different
        // roots be compared.
        std::map<std::string, std::vector<uint8_t>> files;
        for (const auto& f : fs::recursive_directory_iterator(root))
            if (f.is_regular_file()) files[fs::relative(f.path(), root).generic_string()] = Bytes(f.path());
        return files;
    }
};

TEST_F(PackTest, SameSourcesGiveByteIdenticalPackages) {
    ASSERT_EQ(pack::PackAll(Fixture(), (dataDir / "a").string()), 0);
    ASSERT_EQ(pack::PackAll(Fixture(), (dataDir / "b").string()), 0);
    const auto a = Tree(dataDir / "a"), b = Tree(dataDir / "b");
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a) names.push_back(name);
    // The names are spelled out because two outputs that lacked the same file would still equal
    // each other below.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "AssetBundles/Linux/characters/broken.pack", "AssetBundles/Linux/characters/testcat.pack",
                         "AssetBundles/Linux/manifest.json", "AssetBundles/Linux/themes/testday.pack"}));
    EXPECT_EQ(a, b);

    // Packing again over the output leaves it as it was, and a package removed from the sources
    // disappears from the output.
    ASSERT_EQ(pack::PackAll(Fixture(), (dataDir / "a").string()), 0);
    EXPECT_EQ(Tree(dataDir / "a"), a);
    // The sources are copied first because a package is about to be deleted from them. Output "a"
    // still holds broken.pack from the earlier runs, so its absence afterwards shows that packing
    // removes stale files.
    fs::copy(Fixture(), dataDir / "src", fs::copy_options::recursive);
    fs::remove_all(dataDir / "src/packages/characters/broken");
    ASSERT_EQ(pack::PackAll((dataDir / "src").string(), (dataDir / "a").string()), 0);
    EXPECT_FALSE(fs::exists(dataDir / "a/AssetBundles/Linux/characters/broken.pack"));
    const json manifest = json::parse(Bytes(dataDir / "a/AssetBundles/Linux/manifest.json"));
    // The manifest names bundles by path without the .pack extension, and the removed package must
    // be gone from it too.
    EXPECT_EQ(manifest["bundles"], json({"characters/testcat", "themes/testday"}));
}

TEST_F(PackTest, DumpShowsWhatAPackageHolds) {
    ASSERT_EQ(pack::PackAll(Fixture(), (dataDir / "out").string()), 0);
    const fs::path file = dataDir / "out/AssetBundles/Linux/themes/testday.pack";
    std::ostringstream text;
    ASSERT_EQ(pack::DumpPackage(file.string(), text), 0);
    const json dump = json::parse(text.str());
    // This has to stop the test on failure, because the lines below index entries up to 3.
    ASSERT_EQ(dump["entries"].size(), 4u);
    EXPECT_EQ(dump["entries"][0]["name"], "Coin");
    EXPECT_EQ(dump["entries"][2]["type"], "Mesh");
    // The dump gives the size of a mesh's binary part.
    EXPECT_GT(dump["entries"][2]["blobBytes"].get<size_t>(), 0u);
    EXPECT_EQ(dump["entries"][3]["data"]["fields"]["themeName"], "Test Day");

    // 40 bytes keep the first 24 and only 16 of the 42 bytes of the first entry record, so the
    // file ends inside its entry table.
    fs::resize_file(file, 40);
    std::ostringstream none;
    EXPECT_EQ(pack::DumpPackage(file.string(), none), 1);
    EXPECT_TRUE(log.Contains("testday.pack: truncated", LogType::Error));
}

TEST_F(PackTest, BrokenSourceIsReportedAndTheOtherPackagesAreStillBuilt) {
    const fs::path src = dataDir / "src/packages";
    fs::create_directories(src / "themes/good");
    fs::create_directories(src / "themes/bad/assets");
    // The good package declares both meshes inside package.json, one generated and one given as
    // raw arrays, while the bad one below keeps its assets in separate files.
    std::ofstream(src / "themes/good/package.json") << R"({"assets": {
        "Sky": {"type": "Mesh", "generate": {"primitive": "box"}},
        "Tri": {"type": "Mesh", "positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "normals": [[0, 0, 1], [0, 0, 1], [0, 0, 1]],
                "colors": [[1, 0, 0, 1], [0, 1, 0, 1], [0, 0, 1, 1]], "indices": [0, 1, 2]}}})";
    std::ofstream(src / "themes/bad/package.json") << R"({"objects": {"a": {}}})";
    std::ofstream(src / "themes/bad/assets/Ramp.json") << R"({"type": "Mesh", "generate": {"primitive": "ramp"}})";
    std::ofstream(src / "themes/bad/assets/Broken.json") << R"({"type": )";
    // One bad package makes the whole run return 1, yet the good one is still written. Both bad
    // assets must be logged, so packing may not stop at the first error it meets in a package.
    EXPECT_EQ(pack::PackAll((dataDir / "src").string(), (dataDir / "out").string()), 1);
    EXPECT_TRUE(log.Contains("themes/bad: assets/Ramp.json: Ramp: unknown primitive \"ramp\"", LogType::Error));
    EXPECT_TRUE(log.Contains("themes/bad: assets/Broken.json: bad JSON", LogType::Error));
    const fs::path base = dataDir / "out/AssetBundles/Linux";
    EXPECT_TRUE(fs::exists(base / "themes/good.pack"));
    EXPECT_FALSE(fs::exists(base / "themes/bad.pack"));
    // A package that failed must not be listed, or the manifest would name a file that does not
    // exist.
    EXPECT_EQ(json::parse(Bytes(base / "manifest.json"))["bundles"], json({"themes/good"}));

    std::vector<PackageFile::Entry> entries;
    std::string error;
    ASSERT_TRUE(PackageFile::Decode(Bytes(base / "themes/good.pack"), entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    // The box has 6 faces with 4 corners of their own, 24 vertices, and 6 * 2 triangles * 3 = 36
    // indices. The pairs are in the order of the decoded entries.
    const std::pair<size_t, size_t> counts[] = {{24, 36}, {3, 3}};  // vertices, indices of Sky and Tri
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(entries[i].type, "Mesh");
        MeshData mesh;
        ASSERT_TRUE(MeshData::Decode(entries[i].data, entries[i].blob.data(), entries[i].blob.size(), mesh, error));
        EXPECT_EQ(mesh.positions.size(), counts[i].first);
        EXPECT_EQ(mesh.indices.size(), counts[i].second);
    }
}

// Packages that no packer of ours writes, and that would decode to far more than their size or
// nest deeper than the readers go, are refused as damaged.
TEST(PackageFileTest, WhatWouldGrowFarBeyondTheFileIsRefused) {
    // deep(1) is [] and deep(3) is [[[]]]. json::array is spelled out because braces around a
    // single json value may copy it instead of wrapping it.
    const auto deep = [](size_t levels) {
        json value = json::array();
        for (size_t i = 1; i < levels; ++i) value = json::array({value});
        return value;
    };
    const std::vector<uint8_t> blob(64, 7);
    struct Case {
        const char* name;
        std::vector<PackageFile::Entry> entries;
        std::function<void(std::vector<uint8_t>&)> change;
        const char* error;  // "" when it decodes
    };
    // An empty change leaves the encoded bytes alone. In the sharing case the first blob offset is
    // at byte 24 + 26 = 50 and the second at 24 + 42 + 26 = 92, so copying 8 bytes points entry 1
    // at the blob of entry 0. In the count case, bytes 8 to 11 set to 0xFF read as the 32-bit
    // number 4294967295. The expected texts contain the depth limit and the entry index, so they
    // change along with the format.
    const Case cases[] = {
        {"as deep as allowed", {{"deep", "T", deep(PackageFile::k_MaxJsonDepth), {}}}, {}, ""},
        {"one level deeper",
         {{"deep", "T", deep(PackageFile::k_MaxJsonDepth + 1), {}}},
         {},
         "entry 'deep' nests its JSON deeper than 64 levels"},
        {"two entries sharing one blob",
         {{"a", "T", json::object(), blob}, {"b", "T", json::object(), blob}},
         [](std::vector<uint8_t>& bytes) {
             // Each record is 42 bytes from byte 24; its blob offset is 26 bytes into it.
             std::copy_n(bytes.begin() + 24 + 26, 8, bytes.begin() + 24 + 42 + 26);
         },
         "entry table damaged at entry 1"},
        {"a count beyond the file",
         {{"a", "T", json::object(), {}}},
         [](std::vector<uint8_t>& bytes) { std::fill(bytes.begin() + 8, bytes.begin() + 12, 0xFF); },
         "entry count 4294967295 is more than the file could hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = PackageFile::Encode(c.entries);
        if (c.change) {
            c.change(bytes);
            // Sealing comes after the edit, so the seal belongs to the changed bytes and Decode is
            // expected to complain about the table or the count itself.
            PackageFile::Seal(bytes);
        }
        std::vector<PackageFile::Entry> out;
        std::string error;
        // The expected result follows from the text: an empty error means that decoding must
        // succeed, and then the error string must also stay empty.
        EXPECT_EQ(PackageFile::Decode(bytes, out, error), !*c.error);
        EXPECT_EQ(error, c.error);
    }
}

TEST(MeshDataTest, NumbersThatAreNotFiniteAreRefused) {
    const auto triangle = [] {
        MeshData mesh;
        mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.normals.assign(3, Vector3(0, 0, 1));
        mesh.colors.assign(3, Color(1.0f));
        mesh.indices = {0, 1, 2};
        return mesh;
    };
    // The unchanged triangle has to be valid, otherwise the refusals below could have some other
    // cause than the one bad number.
    EXPECT_EQ(triangle().Validate(), "");
    MeshData nan = triangle();
    nan.positions[1].y = std::numeric_limits<float>::quiet_NaN();
    MeshData inf = triangle();
    inf.colors[2].a = std::numeric_limits<float>::infinity();
    // One case spoils a position and the other a colour's alpha, so a check that covered only
    // positions would not pass. Encode is used to get the bad number into the bytes, and Decode
    // has to refuse it.
    for (const MeshData& mesh : {nan, inf}) {
        json header;
        std::vector<uint8_t> bytes;
        mesh.Encode(header, bytes);
        MeshData decoded;
        std::string error;
        EXPECT_FALSE(MeshData::Decode(header, bytes.data(), bytes.size(), decoded, error));
        EXPECT_EQ(error, "positions, normals and colors must be finite numbers");
    }
}

TEST_F(PackTest, MusicClipsOfOnePackageMustShareTheirTiming) {
    const fs::path src = dataDir / "src/packages/audio/music/assets";
    fs::create_directories(src);
    // Clips differ in tempo alone. One bar of 4 beats lasts 2 s at 120 bpm, 16000 samples, but 2.4
    // s at 100 bpm, 19200 samples, so loops started together would drift apart. beatsPerBar is
    // left out, and the message expected below shows that it then counts as 4.
    const auto clip = [](int tempo) {
        return json{{"type", "AudioClip"},
                    {"music",
                     {{"frequency", 8000},
                      {"tempo", tempo},
                      {"bars", 1},
                      {"key", "C major"},
                      {"instruments", {{"beep", {{"wave", "sine"}}}}},
                      {"parts", {{{"instrument", "beep"}, {"notes", {{0, "C4", 1}}}}}}}}};
    };
    std::ofstream(src / "a.json") << clip(120).dump();
    std::ofstream(src / "b.json") << clip(120).dump();
    std::ofstream(src / "c.json") << clip(100).dump();
    // The package file sits one level above the assets directory. It is an empty object, so the
    // clips are found as files and not through a list.
    std::ofstream(src / "../package.json") << "{}";
    EXPECT_EQ(pack::PackAll((dataDir / "src").string(), (dataDir / "out").string()), 1);
    EXPECT_TRUE(
        log.Contains("audio/music: assets/c.json: c: music is 1 bars of 4 at 100 bpm in C major, 8000 Hz but "
                     "the package's other music is 1 bars of 4 at 120 bpm in C major, 8000 Hz",
                     LogType::Error));
    // One clip with other timing holds back the whole package, including the two that agree.
    EXPECT_FALSE(fs::exists(dataDir / "out/AssetBundles/Linux/audio/music.pack"));
}

TEST(MeshGeneratorsTest, PrimitivesAreClosedOutwardFacingAndSurviveThePackageLayout) {
    // The second value is the triangle count. A cylinder has 4 per segment, two on the side and
    // one in each cap; with a top radius of 0 the upper cap and half of the side go, leaving 2. A
    // sphere has two per cell of its grid, less one per segment at each pole: 10 * 2 * 6 - 2 * 10
    // = 100. A wedge has three four-sided faces and two triangular ends, 3 * 2 + 2 = 8.
    const std::pair<const char*, size_t> cases[] = {
        {R"({"primitive": "box", "size": [2, 1, 3], "color": [1, 0, 0]})", 12},
        {R"({"primitive": "cylinder", "radius": 1, "height": 2, "segments": 12})", 12 * 4},
        {R"({"primitive": "sphere", "radius": 2, "segments": 10, "rings": 6})", 10 * 2 * 6 - 2 * 10},
        {R"({"primitive": "wedge", "size": [3, 1, 4]})", 8},
        // Stretched: an egg, a tapered limb and an ear stay closed, and their normals follow.
        {R"({"primitive": "sphere", "radius": 1, "segments": 10, "rings": 6, "scale": [0.5, 1, 2], "rotation": [30, 0, 0]})",
         10 * 2 * 6 - 2 * 10},
        {R"({"primitive": "cylinder", "radius": 1, "radiusTop": 0.4, "height": 2, "segments": 12})", 12 * 4},
        {R"({"primitive": "cylinder", "radius": 1, "radiusTop": 0, "height": 2, "segments": 12, "scale": [1, 2, 0.5]})",
         12 * 2},
        // A straight strip of three stretches: four faces each, and two end caps.
        {R"({"primitive": "strip", "width": 2, "height": 0.5, "path": [[0, 0, 0], [0, 1, 0], [0, 3, 0], [0, 6, 0]]})",
         3 * 8 + 4},
    };
    for (const auto& [description, triangles] : cases) {
        SCOPED_TRACE(description);
        MeshData mesh;
        std::string error;
        ASSERT_TRUE(pack::MeshGenerators::Generate(json::parse(description), mesh, error)) << error;
        EXPECT_EQ(mesh.Validate(), "");
        EXPECT_EQ(mesh.indices.size(), triangles * 3);
        // The mean of all vertices serves as the inside point. It lies within a convex body
        // however the vertices are spread, so it need not be the exact centre.
        Vector3 inside(0.0f);
        for (const Vector3& p : mesh.positions) inside += p / static_cast<float>(mesh.positions.size());
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vector3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                          c = mesh.positions[mesh.indices[t + 2]];
            // The cross product points to the side from which the corners run counter-clockwise.
            // It is zero for a triangle without area, so the strict comparisons below also catch
            // degenerate triangles.
            const Vector3 facing = glm::cross(b - a, c - a);
            // Every primitive is convex: outwards is away from any point inside.
            EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f - inside), 0.0f) << "triangle " << t / 3;
            // The stored normal must agree with the winding, or a face would be drawn from one
            // side and lit from the other.
            EXPECT_GT(glm::dot(facing, mesh.normals[mesh.indices[t]]), 0.0f) << "triangle " << t / 3;
        }
        for (const Vector3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);

        json header;
        std::vector<uint8_t> blob;
        mesh.Encode(header, blob);
        MeshData back;
        ASSERT_TRUE(MeshData::Decode(header, blob.data(), blob.size(), back, error)) << error;
        // Exact equality is intended here: a round trip through the package layout may not round
        // any number.
        EXPECT_EQ(back.positions, mesh.positions);
        EXPECT_EQ(back.normals, mesh.normals);
        EXPECT_EQ(back.colors, mesh.colors);
        EXPECT_EQ(back.indices, mesh.indices);
        // Four bytes short must be refused, not read past the end or filled up.
        EXPECT_FALSE(MeshData::Decode(header, blob.data(), blob.size() - 4, back, error));
    }
    MeshData box;
    std::string error;
    // An array of descriptions is merged into one mesh, 2 * 24 = 48 vertices, in the order listed.
    // That is why the front colour is the red of the first box and the back colour the default
    // white of the second.
    ASSERT_TRUE(pack::MeshGenerators::Generate(
        json::parse(R"([{"primitive": "box", "color": [1, 0, 0]}, {"primitive": "box", "center": [0, 2, 0]}])"), box,
        error));
    EXPECT_EQ(box.positions.size(), 48u);
    EXPECT_EQ(box.colors.front(), Color(1, 0, 0, 1));
    EXPECT_EQ(box.colors.back(), Color(1, 1, 1, 1));
    float top = 0;
    for (const Vector3& p : box.positions) top = std::max(top, p.y);
    // The second box is centred at y = 2 and has the default height of 1, so its top is at 2 +
    // 0.5.
    EXPECT_EQ(top, 2.5f);
    EXPECT_FALSE(pack::MeshGenerators::Generate(json::parse(R"({"primitive": "sphere", "rings": 1})"), box, error));
    EXPECT_EQ(error, "\"rings\" must be an integer in 2..128");
    EXPECT_FALSE(
        pack::MeshGenerators::Generate(json::parse(R"({"primitive": "strip", "path": [[0, 0, 0]]})"), box, error));
    // A negative factor would mirror the mesh and turn its triangles inside out, and a zero would
    // flatten it, so both are refused by the same range.
    for (const char* mirrored :
         {R"({"primitive": "box", "scale": [1, -1, 1]})", R"({"primitive": "box", "scale": [0, 1, 1]})"}) {
        EXPECT_FALSE(pack::MeshGenerators::Generate(json::parse(mirrored), box, error)) << mirrored;
        EXPECT_EQ(error, "\"scale\" must be three numbers in 0.001..1000");
    }
}

// A stamped mark is one-sided: it faces where its rotation turns +y, and a square made of a
// turned 4-gon is two triangles.
TEST(MeshGeneratorsTest, ADiscFacesOneWayWithTwoFewerTrianglesThanCorners) {
    // A polygon with n corners splits into n - 2 triangles: 10 corners give 8, and 4 give 2.
    // Turning by 90 degrees about x takes +y to +z, and by -90 degrees to -z.
    const std::tuple<const char*, size_t, Vector3> cases[] = {
        {R"({"primitive": "disc", "radius": 1, "segments": 10})", 8, Vector3(0, 1, 0)},
        {R"({"primitive": "disc", "radius": 1, "segments": 4, "startAngle": 45, "rotation": [90, 0, 0]})", 2,
         Vector3(0, 0, 1)},
        {R"({"primitive": "disc", "radius": 1, "segments": 3, "rotation": [-90, 0, 0], "scale": [1, 1, 2]})", 1,
         Vector3(0, 0, -1)},
    };
    for (const auto& [description, triangles, facing] : cases) {
        SCOPED_TRACE(description);
        MeshData mesh;
        std::string error;
        ASSERT_TRUE(pack::MeshGenerators::Generate(json::parse(description), mesh, error)) << error;
        EXPECT_EQ(mesh.Validate(), "");
        ASSERT_EQ(mesh.indices.size(), triangles * 3);
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vector3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                          c = mesh.positions[mesh.indices[t + 2]];
            // Both vectors have length 1, so the dot product is the cosine of the angle between
            // them; 0.999 allows about 2.5 degrees.
            EXPECT_GT(glm::dot(glm::normalize(glm::cross(b - a, c - a)), facing), 0.999f) << "triangle " << t / 3;
        }
        for (const Vector3& n : mesh.normals) EXPECT_GT(glm::dot(n, facing), 0.999f);
    }
    MeshData square;
    std::string error;
    ASSERT_TRUE(pack::MeshGenerators::Generate(
        json::parse(R"({"primitive": "disc", "radius": 1, "segments": 4, "startAngle": 45})"), square, error));
    // With the start angle at 45 degrees the corners lie at x and z of plus or minus 0.7071, so
    // the square's sides run along the axes. Without it the corners would lie on the axes.
    for (const Vector3& p : square.positions) {
        EXPECT_NEAR(std::fabs(p.x), std::sqrt(0.5f), 1e-5f);
        EXPECT_NEAR(std::fabs(p.z), std::sqrt(0.5f), 1e-5f);
    }
    EXPECT_FALSE(pack::MeshGenerators::Generate(json::parse(R"({"primitive": "disc", "radius": 0})"), square, error));
    EXPECT_EQ(error, "a disc needs a \"radius\"");
    EXPECT_FALSE(pack::MeshGenerators::Generate(json::parse(R"({"primitive": "disc", "segments": 2})"), square, error));
}

// Along a quarter turn the strip's top stays one unbroken surface: every stretch's far edge is the
// next one's near edge, and the cross-section turns with the heading.
TEST(MeshGeneratorsTest, ACurvedStripHasNoCracksAndTurnsWithItsPath) {
    json path = json::array();
    constexpr int k_Points = 10;
    constexpr float k_Radius = 10;
    for (int i = 0; i < k_Points; ++i) {
        // Ten points make nine stretches of 10 degrees each. A point is x, z and heading in
        // degrees, where heading 0 runs along +z: the path starts at (0, 0) and ends at (10, 10)
        // with heading 90, along +x.
        const float a = 0.5f * Mathf::PI * static_cast<float>(i) / (k_Points - 1);
        path.push_back({k_Radius - k_Radius * std::cos(a), k_Radius * std::sin(a), a * 180.0f / Mathf::PI});
    }
    MeshData mesh;
    std::string error;
    ASSERT_TRUE(pack::MeshGenerators::Generate(
        json{{"primitive", "strip"}, {"width", 2}, {"height", 0.2}, {"path", path}}, mesh, error))
        << error;
    EXPECT_EQ(mesh.Validate(), "");
    // Quads go start cap, then top, bottom, right, left per stretch, then the end cap.
    for (int i = 0; i + 1 < k_Points - 1; ++i) {
        // Each quad has 4 vertices of its own. After the start cap, stretch i begins at quad 1 + 4
        // * i, so the tops start at vertex 4, 20, 36 and so on, 16 apart. The loop covers the 8
        // joints between the 9 stretches.
        const size_t top = (1 + static_cast<size_t>(i) * 4) * 4, nextTop = top + 16;
        // Corners 3 and 2 are the far edge of one top, and corners 0 and 1 the near edge of the
        // next. They are separate vertices that must coincide, so a change in corner order breaks
        // this check even if the surface has no gap.
        EXPECT_NEAR(glm::distance(mesh.positions[top + 3], mesh.positions[nextTop + 0]), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(glm::distance(mesh.positions[top + 2], mesh.positions[nextTop + 1]), 0.0f, 1e-5f) << i;
        EXPECT_GT(mesh.normals[top].y, 0.99f);
    }
    // The caps are lit as the top, so that one showing through a joint reads as road: their
    // normals point nearly straight up (the table above checks they stay on the outer side).
    for (const size_t cap : {size_t{0}, mesh.positions.size() - 4}) EXPECT_GT(mesh.normals[cap].y, 0.99f) << cap;
    // At the end of the turn the road runs along +x, so its width lies along z.
    const Vector3 endRight = mesh.positions[mesh.positions.size() - 4],
                  endLeft = mesh.positions[mesh.positions.size() - 1];
    // The first and last corners of the end cap lie on opposite sides at the same height, so their
    // distance is the full width of 2. A cross-section that kept its starting direction would
    // differ in x instead.
    EXPECT_NEAR(std::fabs(endRight.z - endLeft.z), 2.0f, 1e-4f);
    EXPECT_NEAR(endRight.x, endLeft.x, 1e-4f);
}

}  // namespace
}  // namespace trilane::test
