#pragma once
// Fills the native-ad panel (the ad controller's NativeAd object) with the loaded native ad each
// time the panel is enabled: its first picture (a picture-less ad leaves BodyImage as it was),
// icon, ad-choices logo, headline, advertiser and call to action, each part registered with the
// ad; a registration that does not take is tried once more.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trilane {

class NativeAd;

class NativeAdView : public Component {
    TRILANE_COMPONENT(NativeAdView)
public:
    Ref<Image> adIcon, BodyImage, adChoices;
    Ref<Text> adHeadline, adCallToAction, adAdvertiser;
    bool nativeAdLoaded = false;
    std::string bodyText;

    static NativeAdView* Instance();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Display(NativeAd& ad);

private:
    static Ref<NativeAdView> s_Instance;
};

}  // namespace trilane
