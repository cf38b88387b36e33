#pragma once
namespace trilane {
// Registers the track's content types with the package registries: the data asset "ThemeData"
// and the components TrackSegment, Coin and WorldCurver.
void RegisterThemeTypes();
}  // namespace trilane
