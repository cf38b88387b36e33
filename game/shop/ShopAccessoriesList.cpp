/*
 * Builds the accessory rows and sells from them. Populate walks the character database, captures a
 * map key and a slot index in each row's buy handler, and leaves painting to RefreshButton, which
 * AddRow runs at once and Refresh runs again later. Buy resolves the same key and index back to
 * the accessory, so the order of a character's accessories must not change while rows are on
 * screen. Ownership is read from PlayerData at each step and is not stored in the rows.
 */
#include "game/shop/ShopAccessoriesList.h"

#include "game/character/Character.h"
#include "game/character/CharacterAccessories.h"
#include "game/character/CharacterDatabase.h"
#include "game/progress/PlayerData.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace trilane {
namespace {

// Gives null for an unknown character and for an index outside the list: with three accessories, 0
// to 2 are looked up, while -1 and 3 give null. An empty slot gives null too, so callers need just
// one test. The pointer is borrowed from the character and must not be kept.
const CharacterAccessories* AccessoryOf(const std::string& characterName, int index) {
    const Character* c = CharacterDatabase::GetCharacter(characterName);
    if (!c || index < 0 || static_cast<size_t>(index) >= c->accessories.size()) return nullptr;
    return c->accessories[static_cast<size_t>(index)].get();
}

}  // namespace

void ShopAccessoriesList::Fields(FieldVisitor& v) {
    // The base call visits prefabItem and listRoot; without it Populate would lack the row
    // template and the parent.
    ShopList::Fields(v);
    v("headerPrefab", headerPrefab);
}

void ShopAccessoriesList::Populate() {
    ClearRows();
    const ShopItemListItem* prefab = prefabItem.get();
    const auto* characters = CharacterDatabase::dictionary();
    if (!prefab || !characters) return;
    Ref<ShopAccessoriesList> self = this;
    for (const auto& [name, ref] : *characters) {
        const Character* c = ref.get();
        if (!c || c->accessories.empty()) continue;
        // Comes after the check for an empty list, so a character without accessories gets no
        // header either.
        AddHeader(c->characterName);
        for (size_t i = 0; i < c->accessories.size(); ++i) {
            const CharacterAccessories* accessory = c->accessories[i].get();
            if (!accessory) continue;
            const std::string compound = CompoundName(name, accessory->accessoryName);
            // The index is the slot in the character's own list and not the row number. With slots
            // A, empty, B the rows carry 0 and 2, which is what AccessoryOf expects when Buy runs.
            const int index = static_cast<int>(i);
            AddRow(
                *prefab, compound, accessory->accessoryName, accessory->accessoryIcon, accessory->cost,
                accessory->premiumCost,
                [self, name = name, index] {
                    if (self) self->Buy(name, index);
                },
                [self, name = name, compound](ShopItemListItem& item) {
                    if (self) self->RefreshButton(item, name, compound);
                });
        }
    }
}

void ShopAccessoriesList::AddHeader(const std::string& characterName) {
    const ShopItemListItem* header = headerPrefab.get();
    Transform* root = listRoot ? listRoot->transform() : nullptr;
    if (!header || !root) return;
    ShopItemListItem* row = Instantiate(*header, root);
    if (!row) return;
    row->gameObject()->SetActive(true);
    if (Text* label = row->nameText.get()) label->text = characterName;
}

void ShopAccessoriesList::RefreshButton(ShopItemListItem& itm, const std::string& characterName,
                                        const std::string& compoundName) {
    const PlayerData* data = PlayerData::instance();
    const bool owned = data && PlayerData::Owns(data->characterAccessories, compoundName);
    const bool wearable = data && PlayerData::Owns(data->characters, characterName);
    RefreshOwnable(itm, owned);
    // Has to follow RefreshOwnable, which has just set the caption to "BUY" and may have enabled
    // the button because the balances suffice. An accessory already owned keeps "Owned", even if
    // its character is not among the owned ones.
    if (!owned && !wearable) {
        if (Button* button = itm.buyButton.get()) button->interactable = false;
        itm.SetButtonText(ShopItemListItem::k_LockedText);
    }
}

bool ShopAccessoriesList::Buy(const std::string& characterName, int index) {
    const CharacterAccessories* accessory = AccessoryOf(characterName, index);
    const PlayerData* data = PlayerData::instance();
    if (!accessory || !data) {
        Debug::LogError("Shop: accessory " + std::to_string(index) + " of \"" + characterName + "\" is not for sale");
        return false;
    }
    const std::string compound = CompoundName(characterName, accessory->accessoryName);
    if (!PlayerData::Owns(data->characters, characterName)) {
        Debug::LogWarning("Shop: \"" + compound + "\" is for a character the player does not own; nothing is bought");
        return false;
    }
    const bool bought = PurchaseOnce(compound, accessory->cost, accessory->premiumCost, data->characterAccessories,
                                     [&compound](PlayerData& player) { player.AddAccessory(compound); });
    // Re-evaluating in place is enough here: the set of rows and headers stays the same, and just
    // balances and ownership have changed.
    if (bought) Refresh();
    return bought;
}

}  // namespace trilane
