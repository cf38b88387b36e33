#pragma once
// Registers the flow's components that content packages name: the power-up views of the run
// screen and the loadout. Called once from RegisterGameTypes.
namespace trilane {

void RegisterFlowTypes();

}  // namespace trilane
