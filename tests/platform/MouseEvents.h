#pragma once
// Mouse events as SDL hands them to WindowEvents: the left button, positions in window points
// from the top-left corner (pixels, with the null window the tests use).
#include <SDL.h>

namespace trilane::test {

inline SDL_Event MouseEvent(Uint32 type, int x, int yFromTop) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = yFromTop;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = yFromTop;
    }
    return e;
}

}  // namespace trilane::test
