#include "game/character/CharacterDatabase.h"

#include <memory>

#include "game/character/Helpers.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/Debug.h"

namespace trilane {
namespace {

struct Registry {
    std::unique_ptr<std::map<std::string, Ref<Character>>> characters;
    bool loaded = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

const std::map<std::string, Ref<Character>>* CharacterDatabase::dictionary() { return registry().characters.get(); }

bool CharacterDatabase::loaded() { return registry().loaded; }

Character* CharacterDatabase::GetCharacter(const std::string& type) {
    const auto* characters = dictionary();
    if (!characters) return nullptr;
    auto it = characters->find(type);
    return it == characters->end() ? nullptr : it->second.get();
}

bool CharacterDatabase::MayHave(const std::string& type) { return !loaded() || GetCharacter(type) != nullptr; }

Routine CharacterDatabase::LoadDatabase(std::vector<std::string> packages) {
    Registry& r = registry();
    if (r.characters) co_return;
    r.characters = std::make_unique<std::map<std::string, Ref<Character>>>();
    for (const std::string& package : packages) {
        auto request = AssetBundles::LoadAssetAsync<GameObject>(package, "character");
        co_await request;
        if (!r.characters) co_return;  // Reset() during the wait
        GameObject* tmpl = request->gameObject();
        Character* character = tmpl ? tmpl->GetComponent<Character>() : nullptr;
        if (!character) {
            if (tmpl)
                Debug::LogWarning("CharacterDatabase: the \"character\" of " + package + " has no Character; skipped");
            continue;
        }
        if (!r.characters->emplace(character->characterName, character).second)
            Debug::LogError("CharacterDatabase: " + package + " holds the character \"" + character->characterName +
                            "\" again; the first one is kept");
    }
    r.loaded = true;
    Debug::Log("Loaded " + std::to_string(r.characters->size()) +
               (r.characters->size() == 1 ? " character" : " characters") + " from " + Helpers::JoinNames(packages));
}

void CharacterDatabase::Reset() {
    registry().characters.reset();
    registry().loaded = false;
}

}  // namespace trilane
