#pragma once
// Showcase-scene link between the mover and the model's legacy animation: both are found when
// it starts, for scene controls that want them; it drives nothing itself.
#include "game/character/PlayMove.h"
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace trilane {

class PlayerAnimation : public Component {
    TRILANE_COMPONENT(PlayerAnimation)
public:
    Ref<PlayMove> playerMove;   // the PlayMove on this object
    Ref<Animation> _animation;  // the first legacy animation among the children

    void Start() override {
        playerMove = GetComponent<PlayMove>();
        _animation = gameObject()->GetComponentInChildren<Animation>();
    }
};

}  // namespace trilane
