#pragma once
// The common base of the shop's four tabs. A tab shows rows built from prefabItem under
// listRoot; each row adds its re-evaluation to the tab's refresh callback, so that after a
// purchase every row reflects the new balances and what is owned.
//
// Buying goes through Purchase, which is the one place money leaves the player: it refuses
// (logged, nothing changes) when either balance is short or there is no player data, so neither
// a double tap nor a row painted before the balances changed can take a balance below zero. A
// purchase is saved exactly once, and the spending is reported after the save, one
// "currency_spent" per currency with a positive price, coins first. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/shop/ShopItemListItem.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace trilane {

class PlayerData;

class ShopList : public Component {
public:
    // Price colours: a price the player cannot pay is red.
    static constexpr Color k_AffordableColor{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color k_UnaffordableColor{1.0f, 0.0f, 0.0f, 1.0f};

    using RefreshCallback = std::function<void()>;

    Ref<ShopItemListItem> prefabItem;  // one row, on an inactive object that is copied
    Ref<RectTransform> listRoot;       // parent of the rows

    void Fields(FieldVisitor& v) override;

    // Shows the tab and rebuilds its rows.
    void Open();
    // Hides the tab and drops the refresh callback; the rows stay until the next Populate.
    void Close();
    // Re-evaluates every row built by the last Populate.
    void Refresh();
    // Rebuilds the rows.
    virtual void Populate() = 0;

    // The item rows of the last Populate (headers excluded), top to bottom.
    const std::vector<Ref<ShopItemListItem>>& rows() const { return m_Rows; }

protected:
    enum class Recording { Unsaved, Saves };
    // Destroys every row and drops the callback.
    void ClearRows();
    // A copy of prefab under listRoot (null without one), showing name, icon and prices, with
    // onBuy bound to its button; its re-evaluation refresh is run now and joins the callback.
    ShopItemListItem* AddRow(const ShopItemListItem& prefab, const std::string& key, const std::string& name,
                             const std::shared_ptr<Sprite>& icon, int cost, int premiumCost,
                             std::function<void()> onBuy, std::function<void(ShopItemListItem&)> refresh);
    // Colours both prices by what the player can pay, and makes the button non-interactable
    // when either is short; it becomes interactable again once both are affordable (and
    // `available`). Returns whether the row can be bought now.
    static bool RefreshPrices(ShopItemListItem& row, int cost, int premiumCost, bool available = true);
    // Prices and ownership: an owned item shows "Owned" on a disabled button and the owned panel.
    static void RefreshOwnable(ShopItemListItem& row, bool owned);
    // Takes both prices from the player, has record enter the item, saves once (record may be
    // the one that saves) and reports the spending. False, with a logged reason and nothing
    // changed, when a balance is short or there is no player data.
    static bool Purchase(const std::string& itemName, int cost, int premiumCost,
                         const std::function<void(PlayerData&)>& record, Recording recording = Recording::Unsaved);
    // Purchase of something owned at most once, recorded (unsaved) by record: refused, logged,
    // when it is in owned already.
    static bool PurchaseOnce(const std::string& itemName, int cost, int premiumCost,
                             const std::vector<std::string>& owned, const std::function<void(PlayerData&)>& record);

private:
    std::vector<RefreshCallback> m_RefreshCallback;
    std::vector<Ref<ShopItemListItem>> m_Rows;
};

}  // namespace trilane
