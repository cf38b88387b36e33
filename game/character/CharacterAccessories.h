#pragma once
// A wearable accessory of a character, a child object of the character template. The player owns
// it under the key "<character name>:<accessoryName>".
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace trilane {

class CharacterAccessories : public Component {
    TRILANE_COMPONENT(CharacterAccessories)
public:
    std::string accessoryName;  // display name
    int cost = 0;               // coins
    int premiumCost = 0;        // premium currency
    std::shared_ptr<Sprite> accessoryIcon;

    void Fields(FieldVisitor& v) override {
        v("accessoryName", accessoryName);
        v("cost", cost);
        v("premiumCost", premiumCost);
        v("accessoryIcon", accessoryIcon);
    }
};

}  // namespace trilane
