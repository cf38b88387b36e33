#pragma once
// The accessory tab: for each character in the database that has accessories, a header with
// its name (from headerPrefab), then one row per accessory in the character's order. Owning is
// by compound name ("Character:Accessory"), so two characters may share an accessory name. An
// accessory is only sold for a character the player owns: the others show "Locked".
#include <string>

#include "game/shop/ShopList.h"

namespace trilane {

class Character;
class CharacterAccessories;

class ShopAccessoriesList : public ShopList {
    TRILANE_COMPONENT(ShopAccessoriesList)
public:
    Ref<ShopItemListItem> headerPrefab;  // a section header; only its nameText is used

    void Fields(FieldVisitor& v) override;
    void Populate() override;
    void RefreshButton(ShopItemListItem& itm, const std::string& characterName, const std::string& compoundName);
    // Pays for accessory `index` of the character and records its compound name, then
    // re-evaluates every row. False when nothing was bought: unknown, already owned, its
    // character not owned or a balance short.
    bool Buy(const std::string& characterName, int index);

    static std::string CompoundName(const std::string& characterName, const std::string& accessoryName) {
        return characterName + ":" + accessoryName;
    }

private:
    void AddHeader(const std::string& characterName);
};

}  // namespace trilane
