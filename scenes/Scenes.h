#pragma once
// Registers the game's scenes ("main", and later "title" and "shop") with the SceneManager.
namespace trilane {

void RegisterScenes();
// The scene the program opens with.
const char* FirstSceneName();

}  // namespace trilane
