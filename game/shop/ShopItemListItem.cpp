/*
 * Paints one shop row from values its list passes in; it makes no decision about ownership or
 * balances itself. The widget references that the painting methods use are tested first, so a
 * prefab may leave some of them out.
 */
#include "game/shop/ShopItemListItem.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace trilane {

void ShopItemListItem::Fields(FieldVisitor& v) {
    v("icon", icon);
    v("nameText", nameText);
    v("pricetext", pricetext);
    v("premiumText", premiumText);
    v("buyButton", buyButton);
    v("PanelImag", PanelImag);
    v("countText", countText);
    v("buyButtonSprite", buyButtonSprite);
    v("disabledButtonSprite", disabledButtonSprite);
    v("buyColor", buyColor);
    v("ownedColor", ownedColor);
}

void ShopItemListItem::ShowForSale(bool forSale) {
    if (Image* panel = PanelImag.get()) {
        panel->sprite = forSale ? buyButtonSprite : disabledButtonSprite;
        panel->color = forSale ? buyColor : ownedColor;
    }
    // Overwrites whatever caption the button had, so a caller that wants another one, such as
    // "Locked", must set it afterwards.
    SetButtonText(forSale ? k_BuyText : k_OwnedText);
}

void ShopItemListItem::SetButtonText(const char* caption) {
    Button* button = buyButton.get();
    if (!button || button->transform()->childCount() == 0) return;
    if (auto* label = button->transform()->GetChild(0)->gameObject()->GetComponent<Text>()) label->text = caption;
}

void ShopItemListItem::ShowPrices(int coins, int premium) {
    // Kept as numbers because later refreshes compare them with the balances.
    cost = coins;
    premiumCost = premium;
    if (Text* price = pricetext.get()) price->text = std::to_string(coins);
    Text* gems = premiumText.get();
    if (!gems) return;
    Transform* badge = gems->transform()->parent();
    // With prices 500 and 0 the coin text reads "500" and the badge is hidden, its old text left
    // untouched.
    if (badge) badge->gameObject()->SetActive(premium > 0);
    if (premium > 0) gems->text = std::to_string(premium);
}

}  // namespace trilane
