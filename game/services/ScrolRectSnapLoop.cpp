/*
 * Builds a strip of cards with matching dots, then moves the strip each frame towards the card
 * numbered minButtonNum. On enable, populate fills Page and PageIndicators, and StartIn sizes the
 * per-card arrays and places the strip; Update relies on both. While TargetNearestBtn is set, as
 * after a drag, Update picks minButtonNum by distance; arrows, dots and install buttons set it
 * themselves and clear the flag. Card k, dot k and the stored index share one numbering.
 */
#include "game/services/ScrolRectSnapLoop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/services/AnalyticsManager.h"
#include "game/services/CrossPromoItem.h"
#include "game/services/ShowCrossPromInt.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"

namespace trilane {
namespace {

// Dots without their pictures (a package that lacks them) still tell the shown card apart.
const Color k_SelectedDotColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color k_UnselectedDotColor{1.0f, 1.0f, 1.0f, 0.4f};

}  // namespace

// The per-card arrays and _pageLength are not visited, since StartIn sets them from Page. Page
// itself is visited, and populate makes nothing if it is already filled.
void ScrolRectSnapLoop::Fields(FieldVisitor& v) {
    v("CrossPromoData", CrossPromoData);
    v("AdItem", AdItem);
    v("Panel", Panel);
    v("Page", Page);
    v("PageIndicators", PageIndicators);
    v("IndicatorHolder", IndicatorHolder);
    v("indicator", indicator);
    v("centre", centre);
    v("startPage", startPage);
    v("isdraging", isdraging);
    v("minButtonNum", minButtonNum);
    v("space", space);
    v("LerpSpeed", LerpSpeed);
    v("TargetNearestBtn", TargetNearestBtn);
    v("FullScreenAd", FullScreenAd);
    v("CloseBtn", CloseBtn);
    v("loopValue", loopValue);
    v("indicatorSpacing", indicatorSpacing);
}

void ScrolRectSnapLoop::OnEnable() {
    if (GameObject* close = CloseBtn.get()) close->SetActive(false);
    // populate must run before StartIn, which takes the card count and spacing from Page.
    populate();
    StartIn();
    // A reveal still pending from an earlier opening would come too soon: reopened 1.5 s after the
    // first opening, the button would appear after 0.5 s instead of 2 s.
    CancelInvoke("CloseFulScreenAd");
    Invoke("CloseFulScreenAd", k_CloseButtonDelay, [this] { CloseFulScreenAd(); });
}

void ScrolRectSnapLoop::Update() {
    // distance and distReposition have one entry per card only after StartIn, so nothing may index
    // them while Page and _pageLength disagree.
    if (_pageLength == 0 || Page.size() != static_cast<size_t>(_pageLength) || !Panel) return;
    // Wrapping comes first so that the easing below aims at a card's new place. Going on from the
    // last card to card 0 then moves one card to the right instead of back across the whole strip.
    Reposition();
    if (TargetNearestBtn) minButtonNum = NearestCard();
    // During a drag the strip is left to the finger; easing it here as well would pull against the
    // drag.
    if (!isdraging)
        if (RectTransform* shown = Page[static_cast<size_t>(minButtonNum)].get()) LerpTobtn(-shown->anchoredPosition.x);
    SetPageSelection(minButtonNum);
    StoreShownCard();
}

// Measures each card's signed distance from the centre and moves a card that is too far off by one
// whole strip length. With four cards 605 apart, the strip is 2420 long; if card 3 is centred at
// 1815, card 0 is 1815 to its left, beyond a loopValue of 1210, and goes from 0 to 2420, just
// right of card 3.
void ScrolRectSnapLoop::Reposition() {
    const float centreX = centre ? centre->position().x : 0.0f;
    const float stripLength = static_cast<float>(_pageDistance) * static_cast<float>(_pageLength);
    for (size_t i = 0; i < Page.size(); ++i) {
        RectTransform* card = Page[i].get();
        if (!card) continue;
        distReposition[i] = centreX - card->position().x;
        distance[i] = std::fabs(distReposition[i]);
        if (distReposition[i] > loopValue)
            card->anchoredPosition.x += stripLength;
        else if (distReposition[i] < -loopValue)
            card->anchoredPosition.x -= stripLength;
    }
}

// Needs the distances Reposition has just measured and at least one card. On a tie the higher
// index wins: distances 300, 300 and 900 give card 1.
int ScrolRectSnapLoop::NearestCard() const {
    int nearest = 0;
    for (int i = 1; i < _pageLength; ++i)
        if (distance[static_cast<size_t>(i)] <= distance[static_cast<size_t>(nearest)]) nearest = i;
    return nearest;
}

void ScrolRectSnapLoop::StoreShownCard() {
    // Update calls this every frame, so the comparison keeps the setting from being written unless
    // the card has changed.
    if (minButtonNum == m_StoredPage) return;
    m_StoredPage = minButtonNum;
    PlayerPrefs::SetInt(k_StartKey, minButtonNum);
}

void ScrolRectSnapLoop::Next() {
    if (_pageLength == 0) return;
    minButtonNum = minButtonNum + 1 >= _pageLength ? 0 : minButtonNum + 1;
    // With the flag left set, the next Update would pick the card still nearest the centre and
    // undo the step.
    TargetNearestBtn = false;
    MessageSent = false;
}

void ScrolRectSnapLoop::Pre() {
    if (_pageLength == 0) return;
    minButtonNum = minButtonNum - 1 < 0 ? _pageLength - 1 : minButtonNum - 1;
    TargetNearestBtn = false;
    MessageSent = false;
}

void ScrolRectSnapLoop::GotoBtn(int btnIdx) {
    // Unlike Next and Pre, which wrap round, an index outside the cards is refused and the current
    // choice stays.
    if (btnIdx < 0 || btnIdx >= _pageLength) {
        Debug::LogError("ScrolRectSnapLoop: there is no card " + std::to_string(btnIdx) + " to go to");
        return;
    }
    minButtonNum = btnIdx;
    TargetNearestBtn = false;
    MessageSent = false;
}

void ScrolRectSnapLoop::BeginDrag() {
    isdraging = true;
    MessageSent = false;
    // Gives the choice back to the nearest card, so the dots follow the finger and the strip
    // settles there once the drag ends.
    TargetNearestBtn = true;
}

void ScrolRectSnapLoop::EndDrag() { isdraging = false; }

void ScrolRectSnapLoop::ClickOnInstalBtn() { Next(); }

void ScrolRectSnapLoop::CloseFulScreenAd() {
    if (GameObject* close = CloseBtn.get()) close->SetActive(FullScreenAd);
}

void ScrolRectSnapLoop::populate() {
    // Cards are made once and kept for later openings. If no card was made, Page is still empty
    // and the next enable tries again.
    if (!Page.empty() || !Panel || !AdItem) return;
    ShowCrossPromInt* host = ShowCrossPromInt::Instance();
    if (FullScreenAd) {
        if (host) {
            // The panel takes the host's canvas size before its width is read below, because
            // loopValue and the card size both derive from it.
            Panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, host->_cScale.x);
            Panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, host->_cScale.y);
        }
        loopValue = 3.0f * Panel->rect().width;
    } else {
        loopValue = k_EmbeddedLoopValue;
    }
    // Sizes are cut to whole units, so a panel 720.8 wide gives cards 720 wide.
    _pagewidth = static_cast<int>(Panel->rect().width);
    _pageHeight = static_cast<int>(Panel->rect().height);
    Debug::Log("width" + std::to_string(_pagewidth) + ":height" + std::to_string(_pageHeight));
    if (!CrossPromoData) return;
    const std::vector<const CrossPromotionDataBase::AppDetail*> apps = CrossPromoData->ShownApps();
    for (size_t k = 0; k < apps.size(); ++k) {
        MakeDot(static_cast<int>(k), static_cast<int>(apps.size()));
        MakeCard(*apps[k], static_cast<int>(k));
    }
}

void ScrolRectSnapLoop::MakeDot(int k, int count) {
    if (!indicator || !IndicatorHolder) return;
    GameObject* dot = Instantiate(*indicator->gameObject(), IndicatorHolder->transform());
    dot->SetActive(true);
    RectTransform* rect = UI::RectOf(dot);
    // Centres the row of dots on the holder: with a spacing of 60, three dots lie at -60, 0 and
    // 60, and four at -90, -30, 30 and 90.
    rect->anchoredPosition.x = (static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f) * indicatorSpacing;
    PageIndicators.emplace_back(rect);
    if (auto* button = dot->GetComponent<Button>()) {
        // The listener keeps a Ref and tests it at each press, instead of relying on a raw pointer
        // to the carousel.
        Ref<ScrolRectSnapLoop> self = this;
        button->onClick.AddListener([self, k] {
            if (self) self->GotoBtn(k);
        });
    }
}

void ScrolRectSnapLoop::MakeCard(const CrossPromotionDataBase::AppDetail& app, int k) {
    GameObject* object = Instantiate(*AdItem->gameObject(), Panel->transform());
    object->SetActive(true);
    RectTransform* card = UI::RectOf(object);
    card->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(_pagewidth));
    card->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(_pageHeight));
    // Cards start side by side in index order: 600 wide with a space of 5, card 2 starts at 1210.
    card->anchoredPosition.x = static_cast<float>(k * (_pagewidth + space));
    // The card joins Page before the check for its CrossPromoItem, so a template without one still
    // yields a card and the numbering keeps matching the dots.
    Page.emplace_back(card);
    auto* item = object->GetComponent<CrossPromoItem>();
    if (!item) return;
    if (Text* name = item->Appname.get()) name->text = app.AppName;
    item->AppPackage = app.AppPackage;
    // Without its picture the card shows the name alone, on the card's own colour.
    if (Image* picture = item->AdImag.get()) {
        picture->sprite = app.AdImag;
        picture->SetEnabled(app.AdImag != nullptr);
    }
    if (Button* install = item->DownloadAppbtn.get()) {
        Ref<ScrolRectSnapLoop> self = this;
        install->onClick.AddListener([self] {
            AnalyticsManager::Send(&AnalyticsManager::More_Games);
            if (self) self->ClickOnInstalBtn();
        });
    }
}

void ScrolRectSnapLoop::StartIn() {
    if (Page.empty() || !Panel) return;
    _pageLength = static_cast<int>(Page.size());
    distance.assign(Page.size(), 0.0f);
    distReposition.assign(Page.size(), 0.0f);
    if (_pageLength >= 2 && Page[0] && Page[1])
        _pageDistance = static_cast<int>(std::fabs(Page[1]->anchoredPosition.x - Page[0]->anchoredPosition.x));
    // A card wrapped only past half the strip would leave a gap at the strip's end, and the card
    // after the last one would lie behind the first instead of beside the last.
    const float halfStrip = 0.5f * static_cast<float>(_pageDistance) * static_cast<float>(_pageLength);
    // With cards 605 apart, four cards give a half strip of 1210, which replaces an embedded 1500.
    // A single card leaves _pageDistance at 0, so loopValue stays as it is and a wrap moves the
    // card by nothing.
    if (halfStrip > 0.0f) loopValue = std::min(loopValue, halfStrip);
    startPage = PlayerPrefs::GetInt(k_StartKey, 0);
    if (startPage < 0 || startPage >= _pageLength) {
        Debug::LogWarning("ScrolRectSnapLoop: the stored card " + std::to_string(startPage) + " is not one of the " +
                          std::to_string(_pageLength) + " cards; showing the first");
        startPage = 0;
    }
    // The start card counts as already stored, so the first Update does not write the setting
    // while that card stays the shown one.
    m_StoredPage = startPage;
    minButtonNum = startPage;
    TargetNearestBtn = true;
    MessageSent = false;
    // A drag cut off by closing the carousel never ended.
    isdraging = false;
    // No dot has index -1, so the SetPageSelection call below repaints the dots even if the same
    // card was marked before.
    m_SelectedDot = -1;
    // Cards wrapped while the carousel was last open are no longer at k * (width + space).
    RectTransform* shown = Page[static_cast<size_t>(startPage)].get();
    // The strip moves opposite to the card: a card at 1210 is brought to the panel's rest position
    // by a panel x of -1210.
    Panel->anchoredPosition.x = shown ? -shown->anchoredPosition.x : 0.0f;
    SetPageSelection(startPage);
}

void ScrolRectSnapLoop::LerpTobtn(float position) {
    const float x = Panel->anchoredPosition.x;
    // Without the clamp a long frame would overshoot: at a LerpSpeed of 10, a 0.2 s frame gives 2,
    // which is cut to 1 and lands on the target. A 0.02 s frame covers a fifth of the remaining
    // way, from 0 to -120 for a target of -600.
    const float t = std::clamp(Time::deltaTime() * LerpSpeed, 0.0f, 1.0f);
    float newX = x + (position - x) * t;
    // Each step covers only a fraction of what is left, so the last few units are closed in one go
    // to bring the strip to rest.
    if (std::fabs(newX - position) <= k_SnapDistance) newX = position;
    if (std::fabs(std::fabs(newX) - std::fabs(position)) <= 1.0f && !MessageSent) {
        MessageSent = true;
        SetPageSelection(minButtonNum);
    }
    Panel->anchoredPosition.x = newX;
}

void ScrolRectSnapLoop::SetPageSelection(int aPageIndex) {
    // Update calls this each frame; the early return limits the walk over the dots to real
    // changes.
    if (aPageIndex == m_SelectedDot) return;
    m_SelectedDot = aPageIndex;
    for (size_t i = 0; i < PageIndicators.size(); ++i) {
        RectTransform* dot = PageIndicators[i].get();
        Image* image = dot ? dot->gameObject()->GetComponent<Image>() : nullptr;
        if (!image) continue;
        const bool selected = static_cast<int>(i) == aPageIndex;
        std::shared_ptr<Sprite> picture =
            CrossPromoData ? (selected ? CrossPromoData->Selected : CrossPromoData->Unselected) : nullptr;
        if (picture) {
            image->sprite = std::move(picture);
            // Full white removes the fainter tint a dot may have from a time without pictures,
            // which would otherwise dim its sprite.
            image->color = Color(1, 1, 1, 1);
            image->SetNativeSize();
        } else {
            image->color = selected ? k_SelectedDotColor : k_UnselectedDotColor;
        }
    }
}

}  // namespace trilane
