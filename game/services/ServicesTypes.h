#pragma once
// Registers the services' content types with the package registries: the data asset
// "CrossPromotionDataBase" and the cross-promotion components. Called once from
// RegisterGameTypes.
namespace trilane {

void RegisterServicesTypes();

}  // namespace trilane
