#pragma once
// The process-wide registry of playable characters, loaded once from the "characters/..."
// packages. Each entry is the Character on a dormant template owned by its package (Instantiate
// copies it for a run or a preview). Absent (dictionary() null) until loading starts; loading;
// loaded. Main thread only.
#include <string>

#include "game/character/Character.h"
#include "game/character/PackageDatabase.h"

namespace trilane {

// How a character package yields its entry: the Character of its template "character".
struct CharacterPackages {
    using Entry = Ref<Character>;
    using Loaded = GameObject;
    static constexpr const char* k_Database = "CharacterDatabase";
    static constexpr const char* k_Asset = "character";
    static constexpr const char* k_One = "character";
    static constexpr const char* k_Many = "characters";
    // Null for a package without the template, or (logged) one whose template has no Character.
    static Entry Take(const AssetBundleRequest& done, const std::string& package);
    static const std::string& NameOf(const Entry& entry) { return entry->characterName; }
};

// LoadDatabase, loaded, MayHave and Reset come from PackageDatabase.
class CharacterDatabase : public PackageDatabase<CharacterPackages> {
public:
    // Loaded characters by characterName; null until loading starts. While loading, it holds
    // the characters read so far.
    static const Map* dictionary() { return entries(); }
    // The character named type, or null (unknown name, or loading has not started).
    static Character* GetCharacter(const std::string& type) { return Find(type).get(); }
};

}  // namespace trilane
