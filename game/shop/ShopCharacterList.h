#pragma once
// The character tab: one row per character in the character database, in the database's order
// (by name); none while the database has not been created. Owned characters show "Owned".
#include <string>

#include "game/shop/ShopList.h"

namespace trilane {

class Character;

class ShopCharacterList : public ShopList {
    TRILANE_COMPONENT(ShopCharacterList)
public:
    void Populate() override;
    void RefreshButton(ShopItemListItem& itm, const Character& c);
    // Pays for the character and adds it to the owned ones, then rebuilds the tab. False when
    // nothing was bought: unknown, already owned or a balance short.
    bool Buy(const std::string& characterName);
};

}  // namespace trilane
