#pragma once
// What the shop would offer the player now, for the loadout's badge on the shop button.
namespace trilane {

class PlayerData;

// Whether the player can pay for a character, a theme or an accessory of an owned character
// that is not owned yet, among what the databases hold now. Power-ups, never owned, do not
// count. Allocates nothing.
bool CanAffordSomethingNew(const PlayerData& data);

}  // namespace trilane
