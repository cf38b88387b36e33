/*
 * Picks the Character component off a loaded template as the registry's entry; a null template
 * passes through quietly as a null entry.
 */
#include "game/character/CharacterDatabase.h"

#include "platform/core/Debug.h"

namespace trilane {

CharacterPackages::Entry CharacterPackages::Take(const AssetBundleRequest& done, const std::string& package) {
    GameObject* tmpl = done.gameObject();
    Character* character = tmpl ? tmpl->GetComponent<Character>() : nullptr;
    if (tmpl && !character)
        Debug::LogWarning("CharacterDatabase: the \"character\" of " + package + " has no Character; skipped");
    return Entry(character);
}

}  // namespace trilane
