#pragma once
// The host of the full-screen cross-promotion carousel, kept alive across scene loads: it opens
// FullSizeAd (the full-screen ScrolRectSnapLoop's object) by itself 5 s after the app starts,
// once per launch. A second host destroys itself at once.
//
// The carousel never covers a run: when the 5 s are up during a run (or its game-over screen),
// it waits until the player is back on a menu. With no app to promote (the shipped list) it never
// opens. Main thread only.
#include <memory>

#include "game/services/CrossPromotionDataBase.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace trilane {

class ShowCrossPromInt final : public Component {
    TRILANE_COMPONENT(ShowCrossPromInt)
public:
    static constexpr float k_ShowDelay = 5.0f;  // seconds after the host is created

    // The one live host, or null.
    static ShowCrossPromInt* Instance() { return s_Instance.get(); }

    Ref<Canvas> _canasScale;  // the host's canvas
    // The canvas's size in its own units: the full-screen carousel's panel takes this size, so a
    // card covers the screen.
    Vector2 _cScale{0.0f};
    Ref<GameObject> FullSizeAd;  // dormant until it opens
    // Its close button (bound to CloseAd in the scene), for players that press it as a finger
    // would, such as the bot.
    Ref<Button> CloseButton;
    // The list the carousel shows; the host loads it from its package when it starts.
    std::shared_ptr<CrossPromotionDataBase> CrossPromoData;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Asks for showad in 5 s.
    void ShowCrossPromInterstitial();
    // Opens FullSizeAd, unless it has opened before in this launch: at once when the list is in
    // and no run is on, else as soon as both hold.
    void showad();
    // Bound to the close button.
    void CloseAd();

    bool hasShown() const { return m_Shown; }

private:
    void TryShow();
    static bool RunInProgress();

    static Ref<ShowCrossPromInt> s_Instance;
    bool m_Waiting = false;
    bool m_Shown = false;
};

}  // namespace trilane
