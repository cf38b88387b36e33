#pragma once
// The shop scene as the game builds it, over small packed content: "Cat" (owned from the start,
// free) and "Dog" (500 coins and 5 premium), each with a free "Hat" and a "Scarf" for 50 coins
// and 2 premium, "Bird" without accessories (100 coins), the free theme "Day" and "Night" (300
// coins and 3 premium), and the power-ups Magnet (750 coins) and Life (2000 coins and 5 premium).
#include <nlohmann/json.hpp>
#include <string>

#include "game/character/DatabaseFixture.h"
#include "game/hooks/RunServices.h"
#include "game/progress/PlayerData.h"
#include "game/shop/ShopUI.h"
#include "game/track/CoinMagnet.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/ExtraLife.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/ui/EventSystem.h"
#include "scenes/ShopScene.h"

namespace trilane::test {

class ShopTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        Screen::SetResolution(1080, 1920);
        WritePackage("characters/cat", Priced(CharacterPackage("Cat"), 0, 0));
        WritePackage("characters/dog", Priced(CharacterPackage("Dog"), 500, 5));
        nlohmann::json bird = Priced(CharacterPackage("Bird"), 100, 0);
        bird["objects"]["character"]["components"][0]["fields"]["accessories"] = nlohmann::json::array();
        bird["objects"]["character"].erase("children");
        WritePackage("characters/bird", bird);
        WritePackage("themes/day", ThemePackage("Day"));
        nlohmann::json night = ThemePackage("Night");
        night["assets"]["themeData"]["fields"]["cost"] = 300;
        night["assets"]["themeData"]["fields"]["premiumCost"] = 3;
        WritePackage("themes/night", night);
        Pack();
        m_Powerups = std::make_shared<ConsumableDatabase>();
        m_Powerups->AddTemplate(Powerup<CoinMagnet>("Magnet"));
        m_Powerups->AddTemplate(Powerup<ExtraLife>("Life"));
        m_Powerups->Load();
        PlayerData::Create();
        data().characters = {"Cat"};
        data().themes = {"Day"};
        if (!SceneManager::IsRegistered(ShopUI::k_SceneName))
            SceneManager::Register(ShopUI::k_SceneName, BuildShopScene);
    }

    static nlohmann::json Priced(nlohmann::json package, int cost, int premium) {
        auto& character = package["objects"]["character"];
        character["components"][0]["fields"]["cost"] = cost;
        character["components"][0]["fields"]["premiumCost"] = premium;
        // The shared package names both accessories "Hat": the second becomes the "Scarf", and
        // costs both currencies while the hat is free.
        if (character.contains("children")) {
            character["children"][1]["components"][0]["fields"]["accessoryName"] = "Scarf";
            character["children"][1]["components"][0]["fields"]["cost"] = 50;
            character["children"][1]["components"][0]["fields"]["premiumCost"] = 2;
        }
        return package;
    }
    template <class T>
    static std::unique_ptr<GameObject> Powerup(const char* name) {
        auto object = GameObject::CreateTemplate(name);
        object->AddComponent<T>();
        return object;
    }

    PlayerData& data() { return *PlayerData::instance(); }

    // Opens the shop on its own, as from the loadout, and waits for the databases.
    ShopUI* Open() {
        SceneManager::LoadSceneImmediate(ShopUI::k_SceneName, LoadSceneMode::Additive);
        Frames(1);
        FramesUntilLoaded();
        Frames(1);
        return ShopUI::Instance();
    }
    static ShopItemListItem* Row(const ShopList& list, const std::string& key) {
        for (const auto& row : list.rows())
            if (row && row->itemKey == key) return row.get();
        return nullptr;
    }
    static bool Buyable(const ShopItemListItem& row) { return row.buyButton->IsInteractable(); }
    static std::string ButtonText(const ShopItemListItem& row) {
        return row.buyButton->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text;
    }

    std::shared_ptr<ConsumableDatabase> m_Powerups;
};

}  // namespace trilane::test
