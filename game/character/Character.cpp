/*
 * Names the fields a template is filled from and switches accessory objects on or off by index.
 */
#include "game/character/Character.h"

#include "platform/core/GameObject.h"

namespace trilane {

void Character::Fields(FieldVisitor& v) {
    v("characterName", characterName);
    v("cost", cost);
    v("premiumCost", premiumCost);
    v("accessories", accessories);
    v("animator", animator);
    v("icon", icon);
    v("jumpSound", jumpSound);
    v("hitSound", hitSound);
    v("deathSound", deathSound);
}

// Null entries are skipped; an index that matches none, such as one past the end, hides them all.
void Character::SetupAccesory(int accessory) {
    for (size_t i = 0; i < accessories.size(); ++i)
        if (CharacterAccessories* a = accessories[i].get())
            a->gameObject()->SetActive(static_cast<int>(i) == accessory);
}

}  // namespace trilane
