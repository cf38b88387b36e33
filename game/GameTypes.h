#pragma once
// Registers every component and data-asset type of the game (and of the engine layer) with the
// package registries, so that content packages can name them. Call once at start-up, and in the
// packer before it checks content. Each subsystem keeps its own list.
namespace trilane {

void RegisterGameTypes();

}  // namespace trilane
