/*
 * Turns the character database into shop rows and handles their purchase. A tap runs Buy with the
 * row's database key, PurchaseOnce takes the payment and records the name, and a successful
 * purchase builds the whole tab again through Populate.
 */
#include "game/shop/ShopCharacterList.h"

#include "game/character/Character.h"
#include "game/character/CharacterDatabase.h"
#include "game/progress/PlayerData.h"
#include "platform/core/Debug.h"

namespace trilane {

void ShopCharacterList::Populate() {
    ClearRows();
    const ShopItemListItem* prefab = prefabItem.get();
    const auto* characters = CharacterDatabase::dictionary();
    if (!prefab || !characters) return;
    Ref<ShopCharacterList> self = this;
    for (const auto& [name, ref] : *characters) {
        const Character* c = ref.get();
        if (!c) continue;
        // The handlers copy the key, since the loop's reference to it ends with the iteration and
        // they run much later.
        AddRow(
            *prefab, name, c->characterName, c->icon, c->cost, c->premiumCost,
            [self, name = name] {
                if (self) self->Buy(name);
            },
            [self, name = name](ShopItemListItem& item) {
                // Looked up by key on each refresh, so the row holds no pointer to a Character; if
                // the entry is gone, the row simply keeps its last look.
                const Character* live = CharacterDatabase::GetCharacter(name);
                if (self && live) self->RefreshButton(item, *live);
            });
    }
}

void ShopCharacterList::RefreshButton(ShopItemListItem& itm, const Character& c) {
    const PlayerData* data = PlayerData::instance();
    RefreshOwnable(itm, data && PlayerData::Owns(data->characters, c.characterName));
}

bool ShopCharacterList::Buy(const std::string& characterName) {
    const Character* c = CharacterDatabase::GetCharacter(characterName);
    const PlayerData* data = PlayerData::instance();
    if (!c || !data) {
        Debug::LogError("Shop: no character \"" + characterName + "\" is for sale");
        return false;
    }
    // The lambda may capture the name by reference because Purchase calls it before returning and
    // does not store it.
    const bool bought = PurchaseOnce(characterName, c->cost, c->premiumCost, data->characters,
                                     [&characterName](PlayerData& player) { player.AddCharacter(characterName); });
    if (bought) Populate();
    return bought;
}

}  // namespace trilane
