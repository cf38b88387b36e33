#pragma once
// One row of a shop tab (also a section header in the accessories tab): the item's icon, name,
// coin price, premium price on its own badge, how many are held and the buy button. The lists
// fill and re-evaluate rows; a row only carries what it shows, plus what it sells, so that
// whoever reads the screen (the bot, tests) can tell the rows apart without parsing labels.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trilane {

class ShopItemListItem : public Component {
    TRILANE_COMPONENT(ShopItemListItem)
public:
    static constexpr const char* k_BuyText = "BUY";
    static constexpr const char* k_OwnedText = "Owned";
    // An accessory of a character the player does not own yet.
    static constexpr const char* k_LockedText = "Locked";

    Ref<Image> icon;
    Ref<Text> nameText;
    Ref<Text> pricetext;
    Ref<Text> premiumText;  // its parent is the premium badge, hidden for items without a premium price
    Ref<Button> buyButton;  // its first child carries the button's label
    Ref<Image> PanelImag;   // the row's background
    Ref<Text> countText;    // how many are held (power-ups only)
    // Backgrounds of a row that can still be bought and of an owned one; without sprites the
    // panel takes the matching colour.
    std::shared_ptr<Sprite> buyButtonSprite;
    std::shared_ptr<Sprite> disabledButtonSprite;
    Color buyColor{0.85f, 0.87f, 0.92f, 1.0f};
    Color ownedColor{0.6f, 0.62f, 0.68f, 1.0f};

    // What the row sells: its key (a power-up's name, a character's or theme's name, an
    // accessory's compound name) and its prices. Empty for a header.
    std::string itemKey;
    int cost = 0;
    int premiumCost = 0;

    void Fields(FieldVisitor& v) override;

    // Background and button label of a row still for sale (owned false) or owned.
    void ShowForSale(bool forSale);
    // The buy button's label: the text of its first child; does nothing without one.
    void SetButtonText(const char* caption);
    // The premium badge is shown only for a positive premium price.
    void ShowPrices(int coins, int premium);
};

}  // namespace trilane
