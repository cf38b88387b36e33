/*
 * Answers whether the player can afford something new by walking the character database and then
 * the themes, stopping at the first hit.
 */
#include "game/flow/ShopOffers.h"

#include <string_view>

#include "game/character/CharacterAccessories.h"
#include "game/character/CharacterDatabase.h"
#include "game/progress/PlayerData.h"
#include "game/track/ThemeDatabase.h"

namespace trilane {
namespace {

bool OwnsAccessory(const PlayerData& data, std::string_view character, std::string_view accessory) {
    for (const std::string& owned : data.characterAccessories) {
        const std::string_view o = owned;
        // An owned accessory is stored as the character's name, a colon and the accessory's name.
        // The size test comes first so that the colon's index lies inside the string: "Cat" with
        // "Hat" needs 7 characters and the colon at index 3. Comparing views avoids building the
        // joined string.
        if (o.size() == character.size() + 1 + accessory.size() && o.substr(0, character.size()) == character &&
            o[character.size()] == ':' && o.substr(character.size() + 1) == accessory)
            return true;
    }
    return false;
}

}  // namespace

bool CanAffordSomethingNew(const PlayerData& data) {
    if (const auto* characters = CharacterDatabase::dictionary())
        for (const auto& [name, ref] : *characters) {
            const Character* c = ref.get();
            if (!c) continue;
            const bool owned = PlayerData::Owns(data.characters, name);
            if (!owned && data.CanAfford(c->cost, c->premiumCost)) return true;
            // Accessories count only for a character already owned, so one that is neither owned
            // nor affordable ends here.
            if (!owned) continue;
            for (const auto& accessory : c->accessories) {
                const CharacterAccessories* a = accessory.get();
                if (a && !OwnsAccessory(data, name, a->accessoryName) && data.CanAfford(a->cost, a->premiumCost))
                    return true;
            }
        }
    if (const auto* themes = ThemeDatabase::dictionnary())
        for (const auto& [name, theme] : *themes)
            if (theme && !PlayerData::Owns(data.themes, name) && data.CanAfford(theme->cost, theme->premiumCost))
                return true;
    return false;
}

}  // namespace trilane
