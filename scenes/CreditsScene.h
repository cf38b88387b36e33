#pragma once
// The credits scene "credits", opened from the title: who made the game and the free software
// it is built with, under their licences, and a way back to the title. The music plays on.
namespace trilane {

class Scene;

inline constexpr const char* k_CreditsSceneName = "credits";

void BuildCreditsScene(Scene& scene);

}  // namespace trilane
