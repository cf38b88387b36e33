/*
 * Each type that is read by fields names them in Fields, and a template can be dumped back through
 * the same list, so the strings must match the packed content. SetUp registers the types before a
 * test loads anything and points base at the folder that a later Pack call fills. TearDown
 * unregisters them and puts back the mesh entry that was displaced.
 */
#pragma once
// Component and asset types for the asset-bundle tests, registered for the life of a fixture, and
// a fixture that packs tests/data/packages/content into the test's data folder.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/EngineTestSupport.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/MeshData.h"
#include "tools/trilane-pack/Packer.h"

namespace trilane::test {

class TestCollider : public Component {
    TRILANE_COMPONENT(TestCollider)
public:
    // Stays at ones when the content gives no usable size; the bad-content test relies on that.
    Vector3 size{1.0f};
    bool isTrigger = false;
    void Fields(FieldVisitor& v) override {
        v("size", size);
        v("isTrigger", isTrigger);
    }
};

class TestAccessory : public Component {
    TRILANE_COMPONENT(TestAccessory)
public:
    std::string accessoryName;
    int cost = 0;
    void Fields(FieldVisitor& v) override {
        v("accessoryName", accessoryName);
        v("cost", cost);
    }
};

// Has no Fields, because the loader registered in SetUp decodes the mesh from the package's blob.
class TestMesh : public Asset {
public:
    MeshData data;
};

class TestCharacter : public Component {
    TRILANE_COMPONENT(TestCharacter)
public:
    std::string characterName;
    int cost = 0;
    int premiumCost = 0;
    // Points inside the character's own hierarchy, so instantiating moves it to the copy; coin
    // leads to another template and stays there.
    Ref<Transform> body;
    std::vector<Ref<TestAccessory>> accessories;
    Ref<GameObject> coin;
    std::shared_ptr<TestMesh> mesh;
    Color tint{1.0f};
    void Fields(FieldVisitor& v) override {
        v("characterName", characterName);
        v("cost", cost);
        v("premiumCost", premiumCost);
        v("body", body);
        v("accessories", accessories);
        v("coin", coin);
        v("mesh", mesh);
        v("tint", tint);
    }
};

class TestSegment : public Component {
    TRILANE_COMPONENT(TestSegment)
public:
    Ref<Transform> pathParent;
    std::vector<float> obstaclePositions;
    void Fields(FieldVisitor& v) override {
        v("pathParent", pathParent);
        v("obstaclePositions", obstaclePositions);
    }
};

// Neither a component nor an asset, so it needs no registration; its Fields is reached through the
// vector in TestTheme.
struct TestZone {
    int length = 0;
    std::vector<Ref<TestSegment>> prefabList;
    void Fields(FieldVisitor& v) {
        v("length", length);
        v("prefabList", prefabList);
    }
};

class TestTheme : public Asset {
public:
    std::string themeName;
    int cost = 0;
    std::vector<TestZone> zones;
    Ref<GameObject> collectiblePrefab;
    std::shared_ptr<TestMesh> skyMesh;
    Color fogColor{0.0f};
    void Fields(FieldVisitor& v) {
        v("themeName", themeName);
        v("cost", cost);
        v("zones", zones);
        v("collectiblePrefab", collectiblePrefab);
        v("skyMesh", skyMesh);
        v("fogColor", fogColor);
    }
};

inline std::string PackFixture() { return std::string(TRILANE_TEST_DATA) + "/packages/content"; }

class AssetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ComponentRegistry::Register<TestCollider>();
        ComponentRegistry::Register<TestAccessory>();
        ComponentRegistry::Register<TestCharacter>();
        ComponentRegistry::Register<TestSegment>();
        AssetRegistry::RegisterData<TestTheme>("TestTheme");
        // Keeps a copy of the entry, since the Register call below takes its place.
        if (const AssetRegistry::Entry* mesh = AssetRegistry::Find(MeshData::k_AssetType)) m_SavedMesh = *mesh;
        AssetRegistry::Register<TestMesh>(MeshData::k_AssetType, [](AssetLoadContext& c) -> std::shared_ptr<Asset> {
            auto mesh = std::make_shared<TestMesh>();
            std::string error;
            // A failed decode is reported through the load context and yields null, not a
            // half-filled mesh.
            if (MeshData::Decode(c.data(), c.blob().data(), c.blob().size(), mesh->data, error)) return mesh;
            c.Error(error);
            return nullptr;
        });
        // dataDir comes from the base fixture, so EngineTest::SetUp has to run first.
        outDir = dataDir / "out";
        base = (outDir / "AssetBundles" / "Linux").string() + "/";
    }
    void TearDown() override {
        // Must name each component registered in SetUp; one left out would stay registered for
        // later tests.
        for (const char* name : {"TestCollider", "TestAccessory", "TestCharacter", "TestSegment"})
            ComponentRegistry::Unregister(name);
        AssetRegistry::Unregister("TestTheme");
        if (m_SavedMesh)
            AssetRegistry::Add(*m_SavedMesh);
        else
            AssetRegistry::Unregister(MeshData::k_AssetType);
        EngineTest::TearDown();
    }
    // Reads outDir at the time of the call, so a test can redirect it first, and then has to
    // change base as well.
    void Pack() { ASSERT_EQ(pack::PackAll(PackFixture(), outDir.string()), 0); }

    std::filesystem::path outDir;
    std::string base;

private:
    // Empty when no mesh type was registered before SetUp; TearDown then just unregisters the
    // test's own.
    std::optional<AssetRegistry::Entry> m_SavedMesh;
};

}  // namespace trilane::test
