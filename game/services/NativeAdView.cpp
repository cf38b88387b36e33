/*
 * Copies a loaded native ad into the panel's images and texts and then registers those objects
 * with the ad. OnEnable fetches the ad from the ad controller and passes it to Display; with no
 * controller or no ad the panel keeps its earlier content. Each part is optional, and a missing
 * one is skipped.
 */
#include "game/services/NativeAdView.h"

#include "game/services/AdController.h"
#include "platform/core/GameObject.h"

namespace trilane {
namespace {

// One retry: the SDK may refuse the first registration while the view is still being laid out.
template <class Register>
void RegisterTwice(Component* part, Register registerPart) {
    // The result of the second attempt is not looked at, so a part refused twice stays filled but
    // unregistered.
    if (!part) return;
    if (!registerPart(*part->gameObject())) registerPart(*part->gameObject());
}

}  // namespace

Ref<NativeAdView> NativeAdView::s_Instance;

NativeAdView* NativeAdView::Instance() { return s_Instance.get(); }

void NativeAdView::Fields(FieldVisitor& v) {
    v("adIcon", adIcon);
    v("BodyImage", BodyImage);
    v("adChoices", adChoices);
    v("adHeadline", adHeadline);
    v("adCallToAction", adCallToAction);
    v("adAdvertiser", adAdvertiser);
}

void NativeAdView::Awake() {
    // The first view to wake keeps the slot while it lives; a later one does not replace it.
    if (!s_Instance) s_Instance = this;
}

void NativeAdView::OnEnable() {
    AdController* ads = AdController::Instance();
    if (ads && ads->nativeAd) Display(*ads->nativeAd);
}

void NativeAdView::Display(NativeAd& ad) {
    const auto images = ad.imageTextures();
    if (Image* body = BodyImage.get(); body && !images.empty()) {
        body->sprite = images.front();
        ad.RegisterImageGameObjects({body->gameObject()});
    }
    if (Image* icon = adIcon.get()) icon->sprite = ad.iconTexture();
    if (Image* choices = adChoices.get()) choices->sprite = ad.adChoicesLogoTexture();
    if (Text* headline = adHeadline.get()) headline->text = ad.headlineText();
    if (Text* advertiser = adAdvertiser.get()) advertiser->text = ad.advertiserText();
    if (Text* action = adCallToAction.get()) action->text = ad.callToActionText();
    // These calls come after the parts are filled, so each object already shows this ad's content
    // when it is registered.
    RegisterTwice(adIcon.get(), [&](GameObject& o) { return ad.RegisterIconImageGameObject(o); });
    RegisterTwice(adChoices.get(), [&](GameObject& o) { return ad.RegisterAdChoicesLogoGameObject(o); });
    RegisterTwice(adHeadline.get(), [&](GameObject& o) { return ad.RegisterHeadlineTextGameObject(o); });
    RegisterTwice(adCallToAction.get(), [&](GameObject& o) { return ad.RegisterCallToActionTextGameObject(o); });
    RegisterTwice(adAdvertiser.get(), [&](GameObject& o) { return ad.RegisterAdvertiserTextGameObject(o); });
}

}  // namespace trilane
