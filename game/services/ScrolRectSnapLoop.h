#pragma once
// The cross-promotion carousel: one card per app of CrossPromoData on a strip (Panel) that loops
// endlessly both ways, snaps to the card nearest `centre`, shows a page dot per card and
// remembers the card last shown under the stored setting "START" across launches. It is either
// embedded in a menu or the full-screen variant (FullScreenAd) hosted by ShowCrossPromInt, whose
// close button (CloseBtn) appears 2 s after the carousel opens.
//
// The scene binds Next/Pre to arrows, GotoBtn to the dots (populate does that) and
// BeginDrag/EndDrag to a ScrollRect that moves Panel (horizontal, unrestricted, no inertia).
//
// Positions are canvas units. A card's x is its anchoredPosition.x in Panel (card 0 starts at 0,
// each next one _pagewidth + space further right); Panel's x is its anchoredPosition.x.
//
// Per frame (Update, only while there are cards): one pass over the cards, no allocation; the
// stored setting is written only when the card shown changes.
#include <memory>
#include <vector>

#include "game/services/CrossPromotionDataBase.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace trilane {

class ScrolRectSnapLoop final : public Component {
    TRILANE_COMPONENT(ScrolRectSnapLoop)
public:
    static constexpr const char* k_StartKey = "START";
    // Distance from the centre at which an embedded carousel's card wraps; the full-screen one
    // wraps at three panel widths. Either is brought down to half the strip (see StartIn).
    static constexpr float k_EmbeddedLoopValue = 1500.0f;
    static constexpr float k_CloseButtonDelay = 2.0f;  // seconds
    static constexpr float k_SnapDistance = 5.0f;      // the strip lands on a card this near

    std::shared_ptr<CrossPromotionDataBase> CrossPromoData;
    Ref<RectTransform> AdItem;  // dormant card template carrying a CrossPromoItem
    Ref<RectTransform> Panel;   // the moving strip; its size is a card's size
    std::vector<Ref<RectTransform>> Page;
    std::vector<Ref<RectTransform>> PageIndicators;
    Ref<RectTransform> IndicatorHolder;
    Ref<RectTransform> indicator;  // dormant dot template carrying an Image and a Button
    Ref<RectTransform> centre;
    int startPage = 1;
    std::vector<float> distance;
    std::vector<float> distReposition;
    bool isdraging = false;
    int _pageDistance = 0;
    int minButtonNum = 0;
    int _pageLength = 0;
    int _pagewidth = 0;
    int _pageHeight = 0;
    int space = 5;
    bool MessageSent = false;
    float LerpSpeed = 1;  // fraction of the way to the target per second of frame time
    bool TargetNearestBtn = true;
    bool FullScreenAd = false;
    Ref<GameObject> CloseBtn;
    float loopValue = 0;
    float indicatorSpacing = 60;  // between neighbouring dots' centres

    void Fields(FieldVisitor& v) override;
    // Hides the close button, makes the cards (once), shows the stored card and reveals the
    // close button 2 s later.
    void OnEnable() override;
    void Update() override;

    void Next();
    void Pre();
    void GotoBtn(int btnIdx);
    void BeginDrag();
    void EndDrag();
    // Bound to each card's install button beside the card's own store link: moves on a card.
    void ClickOnInstalBtn();
    // Shows CloseBtn when this is the full-screen variant.
    void CloseFulScreenAd();
    // Makes a dot and a card per app the database shows; nothing when cards exist already.
    void populate();
    // Sizes the per-card arrays and places the strip on the stored card ("START"; a stored
    // index that is no card is logged and card 0 shown).
    void StartIn();
    void LerpTobtn(float position);
    void SetPageSelection(int aPageIndex);

private:
    void MakeCard(const CrossPromotionDataBase::AppDetail& app, int k);
    void MakeDot(int k, int count);
    void Reposition();
    int NearestCard() const;
    void StoreShownCard();

    int m_StoredPage = -1;   // the value of "START" as this carousel last read or wrote it
    int m_SelectedDot = -1;  // the dot SetPageSelection last marked
};

}  // namespace trilane
