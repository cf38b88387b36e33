#pragma once
// The music player as the scenes set it up: four looping stems routed to the "Music" group, and
// the mixer's authored levels. Whichever scene comes first builds it (the title, or "main" when
// it is opened directly); it survives scene loads, and a scene built while it plays builds none
// of its own, so the music and the levels carry on unchanged.
namespace trilane {

void BuildMusicPlayer();

}  // namespace trilane
