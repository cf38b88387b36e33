#pragma once
// The keys the game reads as buttons. Escape is the desktop's Escape key and the phone's back
// button alike: the game pauses (or goes back) on it.
namespace trilane {

enum class KeyCode { Escape = 0, Count };

}  // namespace trilane
