/*
 * Holds the row handling and the payment path that the shop tabs share. A tab's Populate calls
 * ClearRows and then AddRow for each item; AddRow stores a callback that Refresh replays whenever
 * balances or ownership change. The refresh helpers only paint what the player could buy, while
 * Purchase checks the balances again before it takes anything. PlayerData is fetched afresh on
 * each call, so no balance is cached here.
 */
#include "game/shop/ShopList.h"

#include <algorithm>

#include "game/progress/PlayerData.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace trilane {
namespace {

void ColourPrice(Text* price, bool affordable) {
    if (price) price->color = affordable ? ShopList::k_AffordableColor : ShopList::k_UnaffordableColor;
}

void ReportSpent(const std::string& itemName, int amount, const char* type, int newBalance) {
    // A free part of a price produces no event, so an item costing only coins is reported once.
    if (amount <= 0) return;
    Analytics::CustomEvent("currency_spent", {{"item_name", itemName},
                                              {"amount", static_cast<int32_t>(amount)},
                                              {"type", std::string(type)},
                                              {"new_balance", static_cast<int32_t>(newBalance)}});
}

}  // namespace

void ShopList::Fields(FieldVisitor& v) {
    v("prefabItem", prefabItem);
    v("listRoot", listRoot);
}

void ShopList::Open() {
    gameObject()->SetActive(true);
    Populate();
}

void ShopList::Close() {
    gameObject()->SetActive(false);
    // Without callbacks, Refresh does nothing on a closed tab; Open repaints it by rebuilding.
    m_RefreshCallback.clear();
}

void ShopList::Refresh() {
    // By index: a callback that ends in a rebuild shortens the list under the loop.
    for (size_t i = 0; i < m_RefreshCallback.size(); ++i) m_RefreshCallback[i]();
}

void ShopList::ClearRows() {
    m_RefreshCallback.clear();
    m_Rows.clear();
    Transform* root = listRoot ? listRoot->transform() : nullptr;
    if (!root) return;
    // Walks the children of listRoot and not m_Rows, because section headers are children too but
    // are never entered in m_Rows. Anything else placed under listRoot is removed as well.
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* row = root->GetChild(i)->gameObject();
        // Hidden at once so that the layout and the hit test forget it before it is destroyed.
        row->SetActive(false);
        Destroy(row);
    }
}

ShopItemListItem* ShopList::AddRow(const ShopItemListItem& prefab, const std::string& key, const std::string& name,
                                   const std::shared_ptr<Sprite>& icon, int cost, int premiumCost,
                                   std::function<void()> onBuy, std::function<void(ShopItemListItem&)> refresh) {
    Transform* root = listRoot ? listRoot->transform() : nullptr;
    if (!root) return nullptr;
    ShopItemListItem* row = Instantiate(prefab, root);
    if (!row) return nullptr;
    row->gameObject()->SetActive(true);
    row->itemKey = key;
    row->ShowForSale(true);
    if (Text* label = row->nameText.get()) label->text = name;
    // Must come before the first callback run below, which may read the stored prices. Negative
    // prices become zero, as in Purchase, so the price shown is the price charged.
    row->ShowPrices(std::max(cost, 0), std::max(premiumCost, 0));
    if (Image* picture = row->icon.get()) {
        picture->sprite = icon;
        picture->SetEnabled(icon != nullptr);
    }
    if (Button* button = row->buyButton.get()) button->onClick.AddListener(std::move(onBuy));
    Ref<ShopItemListItem> ref = row;
    // Asks the reference for the row on every run, so a callback that outlives its row does
    // nothing.
    RefreshCallback callback = [ref, refresh = std::move(refresh)] {
        if (ShopItemListItem* live = ref.get()) refresh(*live);
    };
    callback();
    m_RefreshCallback.push_back(std::move(callback));
    m_Rows.push_back(ref);
    return row;
}

bool ShopList::RefreshPrices(ShopItemListItem& row, int cost, int premiumCost, bool available) {
    const PlayerData* data = PlayerData::instance();
    // An exact balance is enough. With 300 coins against a price of 500 and no premium price, the
    // coin price turns red and the button is disabled. Without player data both prices count as
    // unaffordable, even at zero.
    const bool coinsOk = data && data->coins >= cost;
    const bool premiumOk = data && data->premium >= premiumCost;
    ColourPrice(row.pricetext.get(), coinsOk);
    ColourPrice(row.premiumText.get(), premiumOk);
    const bool buyable = coinsOk && premiumOk && available;
    if (Button* button = row.buyButton.get()) button->interactable = buyable;
    return buyable;
}

void ShopList::RefreshOwnable(ShopItemListItem& row, bool owned) {
    // Passing !owned disables the button of an owned item however rich the player is. The colours
    // set here are then overridden for owned items, so the order matters.
    RefreshPrices(row, row.cost, row.premiumCost, !owned);
    // What the player owns costs them nothing more, so its price is not a warning.
    if (owned) {
        ColourPrice(row.pricetext.get(), true);
        ColourPrice(row.premiumText.get(), true);
    }
    row.ShowForSale(!owned);
}

bool ShopList::Purchase(const std::string& itemName, int cost, int premiumCost,
                        const std::function<void(PlayerData&)>& record, Recording recording) {
    PlayerData* data = PlayerData::instance();
    if (!data) {
        Debug::LogError("Shop: \"" + itemName + "\" cannot be bought before the player data exists");
        return false;
    }
    // A negative price would otherwise add to the balance when subtracted.
    cost = std::max(cost, 0);
    premiumCost = std::max(premiumCost, 0);
    if (!data->CanAfford(cost, premiumCost)) {
        Debug::LogWarning("Shop: \"" + itemName + "\" costs " + std::to_string(cost) + " coins and " +
                          std::to_string(premiumCost) + " premium; the player has " + std::to_string(data->coins) +
                          " and " + std::to_string(data->premium) + ", so nothing is bought");
        return false;
    }
    data->coins -= cost;
    data->premium -= premiumCost;
    // Runs after the subtraction, so a record function that saves by itself writes the new
    // balances along with the item. With 1000 coins and a price of 300, the saved balance and the
    // reported one are both 700.
    record(*data);
    if (recording == Recording::Unsaved) data->Save();
    ReportSpent(itemName, cost, "soft", data->coins);
    ReportSpent(itemName, premiumCost, "hard", data->premium);
    return true;
}

bool ShopList::PurchaseOnce(const std::string& itemName, int cost, int premiumCost,
                            const std::vector<std::string>& owned, const std::function<void(PlayerData&)>& record) {
    // The list is the player's own, read before record adds the name, so a second tap on the same
    // item ends here without charging.
    if (PlayerData::Owns(owned, itemName)) {
        Debug::LogWarning("Shop: \"" + itemName + "\" is owned already; it is not sold twice");
        return false;
    }
    return Purchase(itemName, cost, premiumCost, record);
}

}  // namespace trilane
