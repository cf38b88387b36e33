/*
 * Offers the database's themes as rows and sells each at most once. Populate ties a row to its
 * theme by key, Buy pays through PurchaseOnce, and success rebuilds the rows so the bought theme
 * is painted as owned.
 */
#include "game/shop/ShopThemeList.h"

#include "game/progress/PlayerData.h"
#include "game/track/ThemeData.h"
#include "game/track/ThemeDatabase.h"
#include "platform/core/Debug.h"

namespace trilane {

void ShopThemeList::Populate() {
    ClearRows();
    const ShopItemListItem* prefab = prefabItem.get();
    const auto* themes = ThemeDatabase::dictionnary();
    if (!prefab || !themes) return;
    Ref<ShopThemeList> self = this;
    for (const auto& [name, theme] : *themes) {
        // An entry without a theme object gets no row.
        if (!theme) continue;
        AddRow(
            *prefab, name, theme->themeName, theme->themeIcon, theme->cost, theme->premiumCost,
            [self, name = name] {
                if (self) self->Buy(name);
            },
            [self, name = name](ShopItemListItem& item) {
                // Fetched again on each refresh; the shared pointer keeps the theme alive while
                // RefreshButton reads it.
                const std::shared_ptr<ThemeData> live = ThemeDatabase::GetThemeData(name);
                if (self && live) self->RefreshButton(item, *live);
            });
    }
}

void ShopThemeList::RefreshButton(ShopItemListItem& itm, const ThemeData& theme) {
    const PlayerData* data = PlayerData::instance();
    RefreshOwnable(itm, data && PlayerData::Owns(data->themes, theme.themeName));
}

bool ShopThemeList::Buy(const std::string& themeName) {
    // Null for an unknown key, which together with absent player data ends in the logged refusal
    // below, before any price is read.
    const std::shared_ptr<ThemeData> theme = ThemeDatabase::GetThemeData(themeName);
    const PlayerData* data = PlayerData::instance();
    if (!theme || !data) {
        Debug::LogError("Shop: no theme \"" + themeName + "\" is for sale");
        return false;
    }
    const bool bought = PurchaseOnce(themeName, theme->cost, theme->premiumCost, data->themes,
                                     [&themeName](PlayerData& player) { player.AddTheme(themeName); });
    // Discards the rows, including the one whose button started this call, and creates new ones,
    // so pointers to old rows must not be used afterwards.
    if (bought) Populate();
    return bought;
}

}  // namespace trilane
