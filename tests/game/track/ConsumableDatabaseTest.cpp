/*
 * Checks how templates held by a ConsumableDatabase turn into a lookup by type. A database
 * instance has its own list of templates, but Load fills one table that the static GetConsumbale
 * reads, so instances affect one another and these tests count on starting with that table empty.
 * Templates get into the list through AddTemplate, by direct insertion, or through the
 * FillFromPackage coroutine, which needs frames to run. The table does not keep a template alive:
 * the lookup gives null once the template's game object is gone.
 */
#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/GameTypes.h"
#include "game/flow/CoroutineHandler.h"
#include "game/track/CoinMagnet.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/ExtraLife.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/GameObject.h"

namespace trilane::test {
namespace {

using Type = Consumable::ConsumableType;

class ConsumableDatabaseTest : public GameTest {
protected:
    template <class T>
    static Consumable* Add(ConsumableDatabase& db, const char* name) {
        auto go = GameObject::CreateTemplate(name);
        Consumable* c = go->AddComponent<T>();
        // Moving the unique_ptr changes the owner, not the address of the object, so c can still
        // be compared with lookup results afterwards.
        db.AddTemplate(std::move(go));
        return c;
    }
};

TEST_F(ConsumableDatabaseTest, LoadMapsEachTemplateByItsTypeAndNoneIsNull) {
    ConsumableDatabase db;
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::COIN_MAG), nullptr);  // before any Load
    Consumable* magnet = Add<CoinMagnet>(db, "Magnet");
    Consumable* life = Add<ExtraLife>(db, "Life");
    db.Load();
    EXPECT_TRUE(ConsumableDatabase::loaded());
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::COIN_MAG), magnet);
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::EXTRALIFE), life);
    // Two of these types had no template added. NONE and MAX_COUNT must give null as well, so
    // callers can pass them without checking first.
    for (Type missing : {Type::NONE, Type::SCORE_MULTIPLAYER, Type::INVINCIBILITY, Type::MAX_COUNT})
        EXPECT_EQ(ConsumableDatabase::GetConsumbale(missing), nullptr) << static_cast<int>(missing);
}

TEST_F(ConsumableDatabaseTest, ASecondLoadChangesNothingEvenFromAnotherDatabase) {
    ConsumableDatabase first;
    Consumable* magnet = Add<CoinMagnet>(first, "Magnet");
    first.Load();

    Add<ExtraLife>(first, "Life");
    first.Load();
    ConsumableDatabase second;
    Add<CoinMagnet>(second, "OtherMagnet");
    second.Load();

    // A rebuilt table would show up in one of two ways: OtherMagnet in place of the first magnet,
    // or a template found for EXTRALIFE.
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::COIN_MAG), magnet);
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::EXTRALIFE), nullptr);
}

TEST_F(ConsumableDatabaseTest, EmptySlotsAndDuplicatesAreLoggedAndTheFirstTemplateKept) {
    ConsumableDatabase db;
    Consumable* magnet = Add<CoinMagnet>(db, "Magnet");
    db.consumbales.emplace_back();  // an unset slot
    Add<CoinMagnet>(db, "MagnetAgain");
    db.AddTemplate(GameObject::CreateTemplate("NotAPowerup"));
    db.Load();
    // The three entries are Magnet, the unset slot at index 1 and MagnetAgain. The object without
    // a Consumable is logged and gets no slot, while the duplicate stays in the list and is left
    // out of the table.
    EXPECT_EQ(db.consumbales.size(), 3u);
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::COIN_MAG), magnet);
    EXPECT_TRUE(log.Contains("consumbales[1] is empty", LogType::Warning));
    EXPECT_TRUE(log.Contains("a second Magnet template (\"MagnetAgain\") is ignored", LogType::Warning));
    EXPECT_TRUE(log.Contains("template \"NotAPowerup\" has no Consumable", LogType::Error));
}

TEST_F(ConsumableDatabaseTest, ADestroyedTemplateReadsAsMissing) {
    ConsumableDatabase db;
    auto go = GameObject::CreateTemplate("Magnet");
    db.consumbales.emplace_back(go->AddComponent<CoinMagnet>());
    db.Load();
    ASSERT_NE(ConsumableDatabase::GetConsumbale(Type::COIN_MAG), nullptr);
    // go is the sole owner here, because the list was given just the component pointer; resetting
    // it destroys the template while the table still has its entry.
    go.reset();
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::COIN_MAG), nullptr);
}

TEST_F(ConsumableDatabaseTest, TheShippedPackageFillsADatabaseHandedOutEarlyWithEachKind) {
    RegisterGameTypes();
    auto init = AssetBundles::Initialize(std::string(TRILANE_STREAMING_ASSETS) + "/AssetBundles/Linux/");
    Frames(2);
    ASSERT_TRUE(init->isDone());
    auto db = std::make_shared<ConsumableDatabase>();
    db->Load();  // start-up, before the package is in: an empty table
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::COIN_MAG), nullptr);

    CoroutineHandler::StartStaticCoroutine(ConsumableDatabase::FillFromPackage(db));
    // Stops at the first frame that brings templates in. If none arrive within ten frames the size
    // check below fails, so a broken load cannot hang the test.
    for (int i = 0; i < 10 && db->consumbales.empty(); ++i) Frames(1);
    EXPECT_EQ(db->consumbales.size(), 4u);
    const struct {
        Type type;
        const char* name;
        int price, premium;
    } kinds[] = {{Type::COIN_MAG, "Magnet", 750, 0},
                 {Type::SCORE_MULTIPLAYER, "x2", 750, 0},
                 {Type::INVINCIBILITY, "Invincible", 1500, 5},
                 {Type::EXTRALIFE, "Life", 2000, 5}};
    for (const auto& k : kinds) {
        const Consumable* c = ConsumableDatabase::GetConsumbale(k.type);
        ASSERT_NE(c, nullptr) << k.name;
        EXPECT_EQ(c->GetConsumableName(), k.name);
        EXPECT_EQ(c->GetPrice(), k.price) << k.name;
        EXPECT_EQ(c->GetPremiumCost(), k.premium) << k.name;
        EXPECT_GT(c->duration, 0.0f) << k.name;
        EXPECT_NE(c->icon, nullptr) << k.name;
        EXPECT_TRUE(c->canBeSpawned) << k.name;
    }
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Type::NONE), nullptr);
    // This count has to come before the missing-package part, which logs an error on purpose.
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // A package that is not there changes nothing.
    auto other = std::make_shared<ConsumableDatabase>();
    CoroutineHandler::StartStaticCoroutine(ConsumableDatabase::FillFromPackage(other, "powerups/missing"));
    Frames(3);
    EXPECT_TRUE(other->consumbales.empty());
    EXPECT_TRUE(log.Contains("no power-ups loaded from powerups/missing/consumables", LogType::Error));
    EXPECT_NE(ConsumableDatabase::GetConsumbale(Type::COIN_MAG), nullptr);
}

}  // namespace
}  // namespace trilane::test
