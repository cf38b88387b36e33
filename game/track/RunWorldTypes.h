#pragma once
// Registers the run's world with the package registries: the track manager, the obstacle kinds,
// the runner's controller and collision body, and the "RestartRunning" animator behaviour.
namespace trilane {

void RegisterRunWorldTypes();

}  // namespace trilane
