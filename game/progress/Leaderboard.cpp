/*
 * Fills an on-screen list with stored scores and slots the player's own row in among them.
 * Populate first moves the player's row to the end, then PlacePlayer moves it to its rank, and
 * FillRows writes the stored scores into the other rows in sibling order. That order matters,
 * because a row's position among its siblings gives its rank.
 */
#include "game/progress/Leaderboard.h"

#include <charconv>
#include <string>

#include "game/progress/PlayerData.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace trilane {
namespace {

void SetText(Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void Leaderboard::Fields(FieldVisitor& v) {
    v("entriesRoot", entriesRoot);
    v("entriesCount", entriesCount);
    v("playerEntry", playerEntry);
    v("forcePlayerDisplay", forcePlayerDisplay);
    v("displayPlayer", displayPlayer);
    v("emptyNotice", emptyNotice);
}

void Leaderboard::Open() {
    gameObject()->SetActive(true);
    Populate();
}

void Leaderboard::Close() { gameObject()->SetActive(false); }

// Leading digits are enough: "120 m" reads as 120. Empty text, text that starts with a space and a
// number too big for 32 bits all give 0.
int32_t Leaderboard::PlayerScore() const {
    const Text* text = playerEntry && playerEntry->score ? playerEntry->score.get() : nullptr;
    if (!text) return 0;
    int32_t value = 0;
    const std::string& s = text->text;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    return result.ec == std::errc() ? value : 0;
}

void Leaderboard::Populate() {
    m_Place = -1;
    Transform* root = entriesRoot ? entriesRoot->transform() : nullptr;
    HighscoreUI* player = playerEntry.get();
    const PlayerData* data = PlayerData::instance();
    if (!root || !player || !data) return;
    const int tableSize = static_cast<int>(data->highscores.size());

    Transform* playerRow = player->transform();
    if (playerRow->parent() != root) {
        Debug::LogError("Leaderboard: the player's row is not one of the rows");
        return;
    }
    // With the player's row last, the stored rows take the positions from 0 up, whatever an
    // earlier call left behind.
    playerRow->SetAsLastSibling();
    for (int i = 0; i < root->childCount() && i < entriesCount; ++i) root->GetChild(i)->gameObject()->SetActive(true);

    const bool placed = PlacePlayer();
    // A row pushed past the end is kept (and filled) only when the player's row is forced in
    // and there are enough scores to fill it; otherwise the last child goes.
    const bool keepLast = forcePlayerDisplay && tableSize >= entriesCount;
    // The last child is the row pushed out when the player is placed, and the player's own row
    // when not. The player's row is a child, so the index is never below 0.
    if (!keepLast) root->GetChild(root->childCount() - 1)->gameObject()->SetActive(false);
    FillRows(root, tableSize, keepLast && placed);

    if (forcePlayerDisplay) player->gameObject()->SetActive(true);
    SetText(player->number.get(), std::to_string(m_Place + 1));
    if (GameObject* notice = emptyNotice.get()) {
        bool anyRow = false;
        for (int i = 0; i < root->childCount() && !anyRow; ++i) anyRow = root->GetChild(i)->gameObject()->activeSelf();
        notice->SetActive(!anyRow);
    }
}

bool Leaderboard::PlacePlayer() {
    if (!displayPlayer) return false;
    m_Place = PlayerData::instance()->GetScorePlace(PlayerScore());
    if (m_Place < 0 || m_Place >= entriesCount) return false;
    playerEntry->gameObject()->SetActive(true);
    playerEntry->transform()->SetSiblingIndex(m_Place);
    return true;
}

// The player's row takes a position but no table entry, so i and k drift apart by one after it.
// With the player at index 3, the child at 4 shows table[3] with number 5.
void Leaderboard::FillRows(Transform* root, int tableSize, bool fillPushedRow) {
    const auto& table = PlayerData::instance()->highscores;
    const int end = fillPushedRow ? entriesCount + 1 : entriesCount;
    int k = 0;
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* child = root->GetChild(i)->gameObject();
        auto* row = child->GetComponent<HighscoreUI>();
        if (row == playerEntry.get()) continue;
        // Rows past the list (scene spares) never show old text.
        if (i >= end || !row || k >= tableSize) {
            if (i >= entriesCount || row) child->SetActive(false);
            continue;
        }
        child->SetActive(true);
        SetText(row->playerName.get(), table[static_cast<size_t>(k)].name);
        SetText(row->number.get(), std::to_string(i + 1));
        SetText(row->score.get(), std::to_string(table[static_cast<size_t>(k)].score));
        ++k;
    }
}

}  // namespace trilane
