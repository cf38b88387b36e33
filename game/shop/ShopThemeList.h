#pragma once
// The theme tab: one row per theme in the theme database, in the database's order (by name);
// none while the database has not been created. Owned themes show "Owned".
#include <string>

#include "game/shop/ShopList.h"

namespace trilane {

class ThemeData;

class ShopThemeList : public ShopList {
    TRILANE_COMPONENT(ShopThemeList)
public:
    void Populate() override;
    void RefreshButton(ShopItemListItem& itm, const ThemeData& theme);
    // Pays for the theme and adds it to the owned ones, then rebuilds the tab. False when
    // nothing was bought: unknown, already owned or a balance short.
    bool Buy(const std::string& themeName);
};

}  // namespace trilane
