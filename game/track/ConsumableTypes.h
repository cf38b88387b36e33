#pragma once
// Registers the power-up components, their interface views and the "ConsumableDatabase" data
// asset with the package registries. Called once from RegisterGameTypes.
namespace trilane {

void RegisterConsumableTypes();

}  // namespace trilane
