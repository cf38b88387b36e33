#pragma once
// The power-up tab: one row per kind the consumable database has a template for, in the order
// of the kinds, with how many the player holds. Power-ups can be bought any number of times.
#include <array>

#include "game/character/Consumable.h"
#include "game/shop/ShopList.h"

namespace trilane {

class ShopItemList : public ShopList {
    TRILANE_COMPONENT(ShopItemList)
public:
    // Every kind, in ascending order of value.
    static const std::array<Consumable::ConsumableType, static_cast<size_t>(Consumable::ConsumableType::MAX_COUNT)>
        s_ConsumablesTypes;

    void Populate() override;
    // Count, then coin and premium affordability.
    void RefreshButton(ShopItemListItem& itemList, Consumable::ConsumableType type);
    // Pays for one more of the kind, adds it to the stock and re-evaluates every row. False when
    // nothing was bought (no template, a balance short).
    bool Buy(Consumable::ConsumableType type);
};

}  // namespace trilane
