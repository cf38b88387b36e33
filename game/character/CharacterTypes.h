#pragma once
namespace trilane {
// Registers the character's components (Character, CharacterAccessories, the camera and showcase helpers)
// CharacterPose, and its animator-state behaviour RandomAnimation with the package registries.
void RegisterCharacterTypes();
}  // namespace trilane
