#pragma once
// Registers the game's scenes ("title", "main", "credits", "shop") with the SceneManager.
namespace trilane {

void RegisterScenes();
// The scene the program opens with.
const char* FirstSceneName();

}  // namespace trilane
