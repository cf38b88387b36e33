#pragma once
// The ear of the game: a global pause and a master volume for every AudioSource. While paused,
// sources keep their positions and stay "playing" but make no sound and do not advance (unless
// a source sets ignoreListenerPause). Main thread only.
namespace trilane {

class AudioListener {
public:
    static inline bool pause = false;
    static inline float volume = 1;  // linear, 0..1
};

}  // namespace trilane
