#include "scenes/ShopScene.h"

#include "game/flow/CoroutineHandler.h"
#include "game/flow/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HideNative.h"
#include "game/shop/ShopUI.h"
#include "game/track/ConsumableDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/PackagePictures.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

// Canvas units (1080 wide, at least 1920 high), as on the loadout.
constexpr float k_Margin = 40.0f;
constexpr float k_TopMargin = 60.0f;
constexpr float k_BalanceWidth = 420.0f;
constexpr float k_BalanceHeight = 110.0f;
constexpr float k_TabsTop = k_TopMargin + k_BalanceHeight + 30.0f;
constexpr float k_TabHeight = 110.0f;
constexpr float k_ListTop = k_TabsTop + k_TabHeight + 30.0f;
constexpr float k_BottomHeight = 150.0f;
// The bottom row stands above the band a banner may cover.
constexpr float k_ListBottom = k_BannerBand + k_BottomHeight + 30.0f;
constexpr float k_RowWidth = k_CanvasWidth - 2 * k_Margin;
constexpr float k_RowHeight = 190.0f;
constexpr float k_HeaderHeight = 90.0f;
constexpr float k_RowIcon = 150.0f;
constexpr float k_CurrencyIcon = 56.0f;
// Opaque: the loadout's names and preview must not show through between the rows.
const Color k_Background{0.05f, 0.06f, 0.12f, 1.0f};
const Color k_DarkText{0.08f, 0.1f, 0.18f, 1.0f};
const Color k_BadgeColor{0.0f, 0.0f, 0.0f, 0.1f};
const Color k_OfferColor{0.9f, 0.6f, 0.1f, 1.0f};

// The tab's rows are copied before the interface pictures may have arrived: once they are in, the
// open tab is built again so that its coins and gems show the pictures.
class ShopPicturesWatch final : public Component {
    TRILANE_COMPONENT(ShopPicturesWatch)
public:
    Ref<PackagePictures> pictures;
    Ref<ShopUI> shop;
    void Fields(FieldVisitor& v) override {
        v("pictures", pictures);
        v("shop", shop);
    }
    void Update() override {
        PackagePictures* p = pictures.get();
        if (!p || !p->loaded()) return;
        if (ShopUI* ui = shop.get())
            if (ShopList* open = ui->openList()) open->Populate();
        SetEnabled(false);
    }
};

// Row text: dark, without the shadow the white read-outs need over the world.
Text* DarkLabel(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
                TextAnchor alignment) {
    Text* text = Label(name, parent, anchor, position, size, fontSize, alignment);
    text->color = k_DarkText;
    text->shadowColor = Color(0.0f);
    return text;
}

// A price on the row: the currency's picture and the amount beside it.
Text* Price(const char* name, Transform* parent, Vector2 position, Color placeholder, const char* picture,
            PackagePictures& pictures) {
    Image* icon = Panel(name, parent, {0, 0.5f}, position, {k_CurrencyIcon, k_CurrencyIcon}, placeholder);
    icon->raycastTarget = false;
    pictures.Add(icon, picture);
    return DarkLabel("Amount", icon->transform(), {1, 0.5f}, {170, 0}, {160, 64}, 48, TextAnchor::MiddleLeft);
}

GameObject* Templates(Transform* root) {
    GameObject* holder = UI::CreateObject("Templates", root);
    holder->SetActive(false);
    return holder;
}

ShopItemListItem* BuildRowTemplate(Transform* holder, PackagePictures& pictures) {
    Image* panel = Panel("ShopRow", holder, {0.5f, 1}, {0, 0}, {k_RowWidth, k_RowHeight}, Color(1.0f));
    panel->raycastTarget = false;
    auto* row = panel->gameObject()->AddComponent<ShopItemListItem>();
    row->PanelImag = panel;
    Transform* t = panel->transform();
    row->icon = Icon("Icon", t, {0, 0.5f}, {20, 0}, k_RowIcon);
    const float textLeft = 20 + k_RowIcon + 25;
    row->nameText = DarkLabel("Name", t, {0, 1}, {textLeft, -18}, {470, 80}, 56, TextAnchor::MiddleLeft);
    Text* coins = Price("Coins", t, {textLeft, -40}, Palette::k_Coin, "CoinIcon", pictures);
    row->pricetext = coins;
    // The badge is the premium price's parent: hiding it hides the gem with the amount.
    Image* badge = Panel("PremiumBadge", t, {0, 0.5f}, {textLeft + 240, -40}, {230, 76}, k_BadgeColor);
    badge->raycastTarget = false;
    Image* gem = Icon("Gem", badge->transform(), {0, 0.5f}, {10, 0}, k_CurrencyIcon);
    gem->preserveAspect = false;
    gem->color = Palette::k_Premium;
    pictures.Add(gem, "PremiumIcon");
    row->premiumText = DarkLabel("Amount", badge->transform(), {0, 0.5f}, {10 + k_CurrencyIcon + 10, 0}, {140, 64}, 48,
                                 TextAnchor::MiddleLeft);
    Text* count = DarkLabel("Count", t, {1, 1}, {-290, -18}, {90, 80}, 56, TextAnchor::MiddleRight);
    DarkLabel("Caption", count->transform(), {0, 0.5f}, {-110, 0}, {110, 60}, 30, TextAnchor::MiddleRight)->text =
        "HELD";
    count->gameObject()->SetActive(false);  // power-ups show it
    row->countText = count;
    row->buyButton =
        TextButton("Buy", t, {1, 0.5f}, {-20, 0}, {240, 120}, ShopItemListItem::k_BuyText, 52, Palette::k_Go);
    return row;
}

ShopItemListItem* BuildHeaderTemplate(Transform* holder) {
    GameObject* object = UI::CreateObject("ShopHeader", holder);
    UI::Pin(object, {0.5f, 1}, {0, 0}, {k_RowWidth, k_HeaderHeight});
    auto* header = object->AddComponent<ShopItemListItem>();
    header->nameText = Label("Name", object->transform(), {0, 0}, {10, 0}, {k_RowWidth - 20, k_HeaderHeight}, 56,
                             TextAnchor::LowerLeft);
    return header;
}

// A tab: a scroll view over the list area whose content stacks the rows.
template <class List>
List* BuildTab(const char* name, Transform* root, ShopItemListItem* row) {
    GameObject* view = UI::CreateObject(name, root);
    UI::Stretch(*UI::RectOf(view), k_Margin, k_ListBottom, k_Margin, k_ListTop);
    view->AddComponent<RectMask2D>();
    // Drags land on the view between and beside the rows too.
    view->AddComponent<Image>()->color = Color(0.0f);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = UI::CreateObject("Content", view->transform());
    RectTransform* rect = UI::Pin(content, {0.5f, 1}, {0, 0}, {k_RowWidth, 0});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 20;
    layout->resizeToContents = true;
    layout->childAlignment = TextAnchor::UpperCenter;
    scroll->content = rect;
    auto* list = view->AddComponent<List>();
    list->prefabItem = row;
    list->listRoot = rect;
    view->SetActive(false);
    return list;
}

void BuildTabButtons(ShopUI& shop, Transform* root) {
    GameObject* row = UI::CreateObject("Tabs", root);
    UI::Pin(row, {0.5f, 1}, {0, -k_TabsTop}, {k_RowWidth, k_TabHeight});
    auto* grid = row->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2((k_RowWidth - 3 * 12) / 4, k_TabHeight);
    grid->spacing = Vector2(12, 0);
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    const struct {
        const char* name;
        const char* caption;
        void (ShopUI::*open)();
        Ref<Button> ShopUI::*field;
    } tabs[] = {
        {"PowerupsTab", "POWER-UPS", &ShopUI::OpenItemList, &ShopUI::itemTab},
        {"CharactersTab", "CHARACTERS", &ShopUI::OpenCharacterList, &ShopUI::characterTab},
        {"AccessoriesTab", "ACCESSORIES", &ShopUI::OpenAccessoriesList, &ShopUI::accessoriesTab},
        {"ThemesTab", "THEMES", &ShopUI::OpenThemeList, &ShopUI::themeTab},
    };
    Ref<ShopUI> owner = &shop;
    for (const auto& tab : tabs) {
        // The rounded face runs wider than the plain one: "ACCESSORIES" must still fit its tab.
        Button* button =
            TextButton(tab.name, row->transform(), {0, 1}, {0, 0}, grid->cellSize, tab.caption, 34, shop.tabColor);
        button->onClick.AddListener([owner, open = tab.open] {
            if (owner) (owner.get()->*open)();
        });
        shop.*tab.field = button;
    }
}

// The offer and the close button in one centred row; the offer is hidden without an ad service
// and the close button then stands alone in the middle.
void BuildBottomRow(ShopUI& shop, Transform* root) {
    GameObject* row = UI::CreateObject("BottomRow", root);
    UI::Pin(row, {0.5f, 0}, {0, k_BannerBand}, {k_RowWidth, k_BottomHeight});
    auto* grid = row->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2(480, k_BottomHeight);
    grid->spacing = Vector2(40, 0);
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::MiddleCenter;
    Ref<ShopUI> owner = &shop;
    Button* ad =
        TextButton("AdCoins", row->transform(), {0, 1}, {0, 0}, grid->cellSize, "+100 coins", 60, k_OfferColor);
    ad->onClick.AddListener([owner] {
        AnalyticsManager::Send(&AnalyticsManager::Add_Coins_Button);
        if (owner) owner->ShowRewardedAd();
    });
    ad->gameObject()->SetActive(false);
    shop.adButton = ad;
    Button* close = TextButton("Close", row->transform(), {0, 1}, {0, 0}, grid->cellSize, "CLOSE", 64);
    close->onClick.AddListener([owner] {
        if (owner) owner->CloseScene();
    });
    shop.closeButton = close;
}

std::shared_ptr<ConsumableDatabase> PowerupDatabase() {
    // Over the game scene the game's own database serves; a shop started alone fills its own.
    if (GameManager* manager = GameManager::instance())
        if (manager->m_ConsumableDatabase) return manager->m_ConsumableDatabase;
    auto database = std::make_shared<ConsumableDatabase>();
    if (!ConsumableDatabase::loaded())
        CoroutineHandler::StartStaticCoroutine(ConsumableDatabase::FillFromPackage(database));
    return database;
}

}  // namespace

void BuildShopScene(Scene&) {
    LifecycleBatch batch;
    // Over the loadout and the game-over screen.
    Canvas* canvas = UI::CreateCanvas("ShopCanvas", 2);
    Transform* root = canvas->transform();
    GameObject* background = UI::CreateObject("Background", root);
    UI::CoverScreen(*UI::RectOf(background));
    background->AddComponent<Image>()->color = k_Background;

    // The loadout's native ad would lie over the rows.
    canvas->gameObject()->AddComponent<HideNative>();
    auto* shop = canvas->gameObject()->AddComponent<ShopUI>();
    shop->consumableDatabase = PowerupDatabase();
    PackagePictures& pictures = PackagePictures::On(*canvas->gameObject());
    shop->coinCounter = BalancePill("Coins", root, {0, 1}, {k_Margin, -k_TopMargin}, {k_BalanceWidth, k_BalanceHeight},
                                    Palette::k_Coin, "CoinIcon", pictures);
    shop->premiumCounter = BalancePill("Premium", root, {1, 1}, {-k_Margin, -k_TopMargin},
                                       {k_BalanceWidth, k_BalanceHeight}, Palette::k_Premium, "PremiumIcon", pictures);
    Label("Title", root, {0.5f, 1}, {0, -k_TopMargin}, {200, k_BalanceHeight}, 56)->text = "SHOP";
    BuildTabButtons(*shop, root);

    Transform* holder = Templates(root)->transform();
    ShopItemListItem* row = BuildRowTemplate(holder, pictures);
    shop->itemList = BuildTab<ShopItemList>("PowerupList", root, row);
    shop->characterList = BuildTab<ShopCharacterList>("CharacterList", root, row);
    shop->themeList = BuildTab<ShopThemeList>("ThemeList", root, row);
    ShopAccessoriesList* accessories = BuildTab<ShopAccessoriesList>("AccessoryList", root, row);
    accessories->headerPrefab = BuildHeaderTemplate(holder);
    shop->accessoriesList = accessories;
    BuildBottomRow(*shop, root);

    auto* watch = canvas->gameObject()->AddComponent<ShopPicturesWatch>();
    watch->pictures = &pictures;
    watch->shop = shop;
}

}  // namespace trilane
