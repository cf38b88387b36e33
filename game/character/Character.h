#pragma once
// The root component of a playable character template, loaded from a "characters/..." package.
#include <memory>
#include <string>
#include <vector>

#include "game/character/CharacterAccessories.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace trilane {

class Character : public Component {
    TRILANE_COMPONENT(Character)
public:
    std::string characterName;                           // unique; key in the database, the owned list and the shop
    int cost = 0;                                        // coins
    int premiumCost = 0;                                 // premium currency
    std::vector<Ref<CharacterAccessories>> accessories;  // child objects, in display order
    Ref<Animator> animator;
    std::shared_ptr<Sprite> icon;
    std::shared_ptr<AudioClip> jumpSound, hitSound, deathSound;

    void Fields(FieldVisitor& v) override;

    // Shows the accessory at index accessory (the player's used accessory) and hides the others;
    // -1 hides all.
    void SetupAccesory(int accessory);
};

}  // namespace trilane
