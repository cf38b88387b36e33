#pragma once
// The process-wide registry of playable characters, loaded once from the "characters/..."
// packages. Each entry is the Character on a dormant template owned by its package (Instantiate
// copies it for a run or a preview). Absent (dictionary() null) until loading starts; loading;
// loaded. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "game/character/Character.h"
#include "platform/core/Routine.h"

namespace trilane {

class CharacterDatabase {
public:
    // Loaded characters by characterName; null until loading starts. While loading, it holds
    // the characters read so far.
    static const std::map<std::string, Ref<Character>>* dictionary();
    // True once every package has been read.
    static bool loaded();
    // The character named type, or null (unknown name, or loading has not started).
    static Character* GetCharacter(const std::string& type);
    // False once every package has been read and none holds a character named type; true while it
    // may still come (loading has not started or not finished).
    static bool MayHave(const std::string& type);
    // Loads the template "character" of each package in order, waiting for each; templates
    // without a Character are skipped. A second call (even with other packages) finishes at once.
    // Start it on a routine owner (CoroutineHandler::StartStaticCoroutine); it resumes on later
    // frames.
    static Routine LoadDatabase(std::vector<std::string> packages);

    // Forgets the registry so that a fresh engine can load again (tests).
    static void Reset();
};

}  // namespace trilane
