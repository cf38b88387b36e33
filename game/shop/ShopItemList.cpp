/*
 * Sells consumables, which can be bought repeatedly, so this tab uses Purchase and RefreshPrices
 * directly and skips the ownership variants. Rows are made from the database's templates, and a
 * purchase refreshes them in place so that the held count and the price colours follow.
 */
#include "game/shop/ShopItemList.h"

#include <string>

#include "game/progress/PlayerData.h"
#include "game/track/ConsumableDatabase.h"
#include "platform/core/Debug.h"

namespace trilane {
namespace {

using Type = Consumable::ConsumableType;

// Relies on the enum's values running from 0 up to MAX_COUNT without gaps, because each array
// position is cast straight to a kind.
constexpr auto AllKinds() {
    std::array<Type, static_cast<size_t>(Type::MAX_COUNT)> kinds{};
    for (size_t i = 0; i < kinds.size(); ++i) kinds[i] = static_cast<Type>(i);
    return kinds;
}

}  // namespace

const std::array<Type, static_cast<size_t>(Type::MAX_COUNT)> ShopItemList::s_ConsumablesTypes = AllKinds();

void ShopItemList::Populate() {
    ClearRows();
    const ShopItemListItem* prefab = prefabItem.get();
    if (!prefab) return;
    Ref<ShopItemList> self = this;
    for (Type type : s_ConsumablesTypes) {
        const Consumable* c = ConsumableDatabase::GetConsumbale(type);
        // A kind without a template is skipped, so row positions need not match enum values; the
        // handlers therefore capture the kind itself.
        if (!c) continue;
        const std::string name = c->GetConsumableName();
        ShopItemListItem* row = AddRow(
            *prefab, name, name, c->icon, c->GetPrice(), c->GetPremiumCost(),
            [self, type] {
                if (self) self->Buy(type);
            },
            [self, type](ShopItemListItem& item) {
                if (self) self->RefreshButton(item, type);
            });
        // AddRow does not touch the count label, so it is switched on here. The row is null when
        // there is no listRoot.
        if (row && row->countText) row->countText->gameObject()->SetActive(true);
    }
}

void ShopItemList::RefreshButton(ShopItemListItem& itemList, Type type) {
    const PlayerData* data = PlayerData::instance();
    if (Text* count = itemList.countText.get()) count->text = std::to_string(data ? data->HeldCount(type) : 0);
    // Uses the prices ShowPrices stored in the row, which are already raised to at least zero.
    RefreshPrices(itemList, itemList.cost, itemList.premiumCost);
}

bool ShopItemList::Buy(Type type) {
    const Consumable* c = ConsumableDatabase::GetConsumbale(type);
    if (!c) {
        Debug::LogError("Shop: no power-up of type " + std::to_string(static_cast<int>(type)) + " is for sale");
        return false;
    }
    // Add saves, so the purchase is written once.
    const bool bought = Purchase(
        c->GetConsumableName(), c->GetPrice(), c->GetPremiumCost(), [type](PlayerData& data) { data.Add(type); },
        Recording::Saves);
    if (bought) Refresh();
    return bought;
}

}  // namespace trilane
