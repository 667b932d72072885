/*
 * Keeps scores in reusable slots and redraws the live rows from a ranking rebuilt on each change.
 * ChangeScore stores the score, lets RefreshList rank and draw, then has CalculateMAxScore raise
 * the event if the top value moved; RemoveMember only frees the slot and redraws. A team needs its
 * colour before it reaches the top three, because ShowRank cannot draw it without one.
 */
#include "ui/LeaderboardController.h"

#include <algorithm>

#include "flow/Constants.h"
#include "flow/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/LeaderboardRow.h"
#include "world/SceneResources.h"

namespace brigade {

namespace {
const std::string PLAYER(Constants::PLAYER_NAME);
}  // namespace

void LeaderboardController::OnCreated() {
    if (!instance) instance = this;
}

// The pointer is good only until _members grows, since push_back may move the slots.
LeaderboardController::Member* LeaderboardController::FindMember(const std::string& name) {
    for (Member& m : _members)
        if (m.used && m.name == name) return &m;
    return nullptr;
}

void LeaderboardController::ChangeScore(const std::string& name, int score) {
    if (Member* m = FindMember(name)) {
        m->score = score;
    } else if (!_freeSlots.empty()) {
        _members[_freeSlots.back()] = {name, score, true};
        _freeSlots.pop_back();
    } else {
        _members.push_back({name, score, true});
    }
    RefreshList();
    CalculateMAxScore();
}

void LeaderboardController::AddColor(const std::string& name, const Color& color) { _colors.try_emplace(name, color); }

void LeaderboardController::RemoveMember(const std::string& name) {
    if (Member* m = FindMember(name)) {
        *m = {};
        // The slot is emptied, not erased, so the other teams keep their indices and with them
        // their order in ties.
        _freeSlots.push_back(static_cast<std::size_t>(m - _members.data()));
        RefreshList();
    }
    // Also done for a team that never scored, so the name can be given a new colour later.
    _colors.erase(name);
}

bool LeaderboardController::ShowRank(LeaderboardRow& row, std::size_t rank) {
    const Member& m = *_ranking[rank];
    auto color = _colors.find(m.name);
    if (color == _colors.end()) {
        Log::Error("live board: team \"{}\" has a score but no colour; the board stops at place {}", m.name, rank + 1);
        return false;
    }
    row.SetPlace(m.name, static_cast<int>(rank) + 1, m.score, color->second);
    // Ranks are drawn from the top down, so the last write leaves the score of the lowest row
    // drawn.
    _minEnemyScoreOnBoard = m.score;
    return true;
}

void LeaderboardController::RefreshList() {
    // Rebuilt from nothing each time, as the old pointers may be stale once _members has grown.
    _ranking.clear();
    for (const Member& m : _members)
        if (m.used) _ranking.push_back(&m);
    if (_ranking.empty()) return;
    // Highest first, equal scores in slot order. An insertion sort is stable
    // and, unlike std::stable_sort, needs no buffer: this runs on every point.
    for (std::size_t i = 1; i < _ranking.size(); ++i) {
        const Member* m = _ranking[i];
        std::size_t j = i;
        // Strictly less, so equals never pass each other: slots scoring 5, 9, 5 rank as 9, the
        // first 5, the second 5.
        for (; j > 0 && _ranking[j - 1]->score < m->score; --j) _ranking[j] = _ranking[j - 1];
        _ranking[j] = m;
    }

    if (!ShowRank(*row1, 0)) return;
    LeaderboardRow* lower[] = {row2, row3};
    for (std::size_t rank = 1; rank <= 2; ++rank) {
        LeaderboardRow& row = *lower[rank - 1];
        // Only the first row left empty is hidden; the player's row keeps its state.
        if (_ranking.size() <= rank) {
            row.SetEnable(false);
            return;
        }
        row.SetEnable(true);
        if (!ShowRank(row, rank)) return;
    }

    // Starting at 1 hides the extra row when the player has no slot yet.
    std::size_t place = 1;
    for (std::size_t i = 0; i < _ranking.size(); ++i) {
        if (_ranking[i]->name == PLAYER) {
            place = i + 1;
            break;
        }
    }
    if (place <= 3) {
        playerLastRow->gameObject().SetActive(false);
        return;
    }
    playerLastRow->gameObject().SetActive(true);
    SceneResources* resources = SceneResources::instance.get();
    playerLastRow->SetPlace(PLAYER, static_cast<int>(place), GameData::Score(),
                            resources ? resources->PlayerColor().color() : Color::white());
}

void LeaderboardController::CalculateMAxScore() {
    int best = 0;
    for (const Member& m : _members)
        if (m.used) best = std::max(best, m.score);
    // The maximum can also fall: if a leader with 12 is removed and the best of the rest then
    // reaches 9, it drops to 9 and the event is raised.
    if (best == 0 || best == _maxScore) return;
    _maxScore = best;
    maxScoreChangedEvent.Raise();
}

}  // namespace brigade
