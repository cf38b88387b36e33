#pragma once
// A menu's "More games" button and the embedded carousel it opens. The button shows only once the
// app list is in and has an app to show, so a build without other apps (the shipped list) never
// shows it. Put the component on an object that is active from start-up (a state), so the list is
// in before the menu first shows. Main thread only.
#include <memory>

#include "game/services/CrossPromotionDataBase.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace trilane {

class MoreGamesButton final : public Component {
    TRILANE_COMPONENT(MoreGamesButton)
public:
    Ref<Button> button;        // hidden until there is an app to show
    Ref<GameObject> carousel;  // the popup holding the embedded ScrolRectSnapLoop; hidden
    // Shared with the carousel; loaded from its package when this starts, unless loaded already.
    std::shared_ptr<CrossPromotionDataBase> CrossPromoData;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Bound to the button: reports the press to analytics and opens the carousel.
    void Open();
    // Bound to the popup's close button.
    void Close();
    // Shows the button exactly when the loaded list has an app to show.
    void Refresh();

private:
    Routine Load();
};

}  // namespace trilane
