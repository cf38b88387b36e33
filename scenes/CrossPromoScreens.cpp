#include "scenes/CrossPromoScreens.h"

#include <memory>

#include "game/services/CrossPromoItem.h"
#include "game/services/MoreGamesButton.h"
#include "game/services/ScrolRectSnapLoop.h"
#include "game/services/ShowCrossPromInt.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

// Canvas units (1080 wide).
const Color k_CardColor{0.16f, 0.2f, 0.34f, 1.0f};
const Color k_FullScreenColor{0.07f, 0.08f, 0.14f, 1.0f};
constexpr int k_HostSortingOrder = 20;  // over every screen and popup, the save notice included
// Snaps most of the way to a card in about a quarter of a second.
constexpr float k_LerpSpeed = 10.0f;

// What a card looks like at one size of carousel.
struct CardLook {
    float picture;    // side of the square picture
    float pictureY;   // its centre, fraction of the card's height from the bottom
    int nameSize;     // font size of the app's name
    float nameY;      // the name's centre, fraction of the height
    Vector2 install;  // size of the install button
    float installY;   // its centre, fraction of the height
};
constexpr CardLook k_EmbeddedLook{440, 0.64f, 64, 0.3f, {460, 130}, 0.12f};
constexpr CardLook k_FullScreenLook{720, 0.6f, 96, 0.33f, {640, 170}, 0.2f};

GameObject* Child(const char* name, Transform* parent, Vector2 anchor, Vector2 size) {
    GameObject* object = UI::CreateObject(name, parent);
    UI::Pin(object, anchor, {0, 0}, size);
    return object;
}

// The dormant card template: its background, picture, name and install button.
RectTransform* BuildCardTemplate(Transform* parent, Vector2 size, const CardLook& look) {
    GameObject* card = Child("AdItem", parent, {0.5f, 0.5f}, size);
    card->AddComponent<Image>()->color = k_CardColor;
    auto* item = card->AddComponent<CrossPromoItem>();
    Transform* t = card->transform();

    GameObject* picture = Child("AdImag", t, {0.5f, look.pictureY}, {look.picture, look.picture});
    auto* image = picture->AddComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    item->AdImag = image;

    GameObject* name = Child("Appname", t, {0.5f, look.nameY}, {size.x - 40, look.nameSize * 1.6f});
    item->Appname = AddCaption(name, nullptr, look.nameSize);

    item->DownloadAppbtn = TextButton("DownloadAppbtn", t, {0.5f, look.installY}, {0, 0}, look.install, "INSTALL",
                                      static_cast<int>(look.install.y * 0.45f), Palette::k_Go);
    card->SetActive(false);
    return UI::RectOf(card);
}

RectTransform* BuildDotTemplate(Transform* parent) {
    GameObject* dot = Child("indicator", parent, {0.5f, 0.5f}, {32, 32});
    auto* image = dot->AddComponent<Image>();
    dot->AddComponent<Button>()->targetGraphic = image;
    dot->SetActive(false);
    return UI::RectOf(dot);
}

// The visible window onto the strip: it clips the cards beside the shown one and catches drags.
RectTransform* BuildViewport(ScrolRectSnapLoop& loop, Transform* area, Vector2 anchor, Vector2 size) {
    GameObject* view = Child("Viewport", area, anchor, size);
    view->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    view->AddComponent<RectMask2D>();
    loop.centre = UI::RectOf(Child("centre", view->transform(), {0.5f, 0.5f}, {0, 0}));
    loop.Panel = UI::RectOf(Child("Strip", view->transform(), {0.5f, 0.5f}, size));
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = loop.Panel;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    Ref<ScrolRectSnapLoop> owner = &loop;
    scroll->onBeginDrag.AddListener([owner] {
        if (owner) owner->BeginDrag();
    });
    scroll->onEndDrag.AddListener([owner] {
        if (owner) owner->EndDrag();
    });
    return UI::RectOf(view);
}

void BuildArrows(ScrolRectSnapLoop& loop, Transform* area, float y, float inset, float size) {
    Ref<ScrolRectSnapLoop> owner = &loop;
    const int fontSize = static_cast<int>(size * 0.6f);
    Arrows(area,
           [owner](int dir) {
               if (!owner) return;
               if (dir < 0)
                   owner->Pre();
               else
                   owner->Next();
           },
           {{size, size}, fontSize, "Pre", "Next", y, inset});
}

// The carousel on owner (shown and hidden with it), laid out in area: the strip of cardSize
// cards at viewAnchor, the dots at dotsY (fraction of area's height) and arrows at the sides.
ScrolRectSnapLoop* BuildCarousel(GameObject& owner, Transform* area, Vector2 viewAnchor, Vector2 cardSize, float dotsY,
                                 const CardLook& look, bool fullScreen, std::shared_ptr<CrossPromotionDataBase> data) {
    auto* loop = owner.AddComponent<ScrolRectSnapLoop>();
    loop->CrossPromoData = std::move(data);
    loop->FullScreenAd = fullScreen;
    loop->LerpSpeed = k_LerpSpeed;
    BuildViewport(*loop, area, viewAnchor, cardSize);
    loop->AdItem = BuildCardTemplate(area, cardSize, look);
    loop->IndicatorHolder = UI::RectOf(Child("IndicatorHolder", area, {0.5f, dotsY}, {cardSize.x, 60}));
    loop->indicator = BuildDotTemplate(area);
    return loop;
}

}  // namespace

MoreGamesButton* BuildMoreGames(GameObject& owner, Transform* canvasRoot, Vector2 anchor, Vector2 position,
                                Vector2 size) {
    constexpr float k_Padding = 40.0f, k_TitleHeight = 120.0f, k_CloseHeight = 130.0f;
    const Vector2 panelSize{1000, 1560};
    const Vector2 cardSize{760, 1060};
    auto* buttons = owner.AddComponent<MoreGamesButton>();
    Ref<MoreGamesButton> self = buttons;
    buttons->button = TextButton("MoreGames", canvasRoot, anchor, position, size, "MORE GAMES", 40);
    buttons->button->onClick.AddListener([self] {
        if (self) self->Open();
    });
    // After the button, so that its shade covers the button too.
    GameObject* popup = Popup("MoreGamesPopup", canvasRoot, panelSize, "MORE GAMES", k_TitleHeight, k_Padding);
    Transform* panel = popup->transform()->GetChild(0);
    buttons->CrossPromoData = std::make_shared<CrossPromotionDataBase>();
    ScrolRectSnapLoop* loop =
        BuildCarousel(*popup, panel, {0.5f, 0.55f}, cardSize, 0.17f, k_EmbeddedLook, false, buttons->CrossPromoData);
    BuildArrows(*loop, panel, 0.55f, 10, 100);
    TextButton("Close", panel, {0.5f, 0}, {0, k_Padding}, {500, k_CloseHeight}, "CLOSE", 56)
        ->onClick.AddListener([self] {
            if (self) self->Close();
        });
    popup->SetActive(false);
    buttons->carousel = popup;
    return buttons;
}

void BuildCrossPromoHost() {
    if (ShowCrossPromInt::Instance()) return;
    LifecycleBatch batch;
    Canvas* canvas = UI::CreateCanvas("CrossPromoHost", k_HostSortingOrder);
    auto* host = canvas->gameObject()->AddComponent<ShowCrossPromInt>();
    host->_canasScale = canvas;
    host->CrossPromoData = std::make_shared<CrossPromotionDataBase>();

    GameObject* ad = UI::CreateObject("FullSizeAd", canvas->transform());
    UI::CoverScreen(*UI::RectOf(ad));
    ad->AddComponent<Image>()->color = k_FullScreenColor;
    const Vector2 cardSize = canvas->size();
    ScrolRectSnapLoop* loop = BuildCarousel(*ad, ad->transform(), {0.5f, 0.5f}, cardSize, 0.08f, k_FullScreenLook, true,
                                            host->CrossPromoData);
    BuildArrows(*loop, ad->transform(), 0.6f, 20, 120);
    // Over the cards, so the player knows what the page is before reading a card.
    Label("Heading", ad->transform(), {0.5f, 1}, {0, -60}, {760, 130}, 80)->text = "MORE GAMES";
    Ref<ShowCrossPromInt> owner = host;
    Button* close = TextButton("CloseBtn", ad->transform(), {1, 1}, {-40, -60}, {130, 130}, "X", 64);
    close->onClick.AddListener([owner] {
        if (owner) owner->CloseAd();
    });
    loop->CloseBtn = close->gameObject();
    host->CloseButton = close;
    ad->SetActive(false);
    host->FullSizeAd = ad;
}

}  // namespace trilane
