#pragma once
// Registers the power-up components and the "ConsumableDatabase" data asset with the package
// registries (their interface views register with the flow's types). Called once from RegisterGameTypes.
namespace trilane {

void RegisterConsumableTypes();

}  // namespace trilane
