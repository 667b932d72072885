/*
 * Records each team's results by identifier while the level runs, then ranks them when LevelEnd is
 * raised. AddScore, AddFire, AddColor and EnemyDead only store what they are given. SplitTeams
 * joins the scores with the list of the defeated, and both CalculateBoard and PlayerPlace rank
 * from its result, so the table and the reported place agree. The score map decides who is ranked:
 * a team with only a name, fires or colour gets no standing.
 */
#include "ui/FinishLeaderBoardController.h"

#include <algorithm>

#include "flow/Constants.h"
#include "flow/EventController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "ui/FinishLeaderboardRow.h"

namespace brigade {

namespace {

// Linear search. The pointer leads into the vector, so it holds only until the next entry is
// added; null means the identifier has no entry.
template <class V>
const V* Find(const std::vector<std::pair<ObjectId, V>>& map, ObjectId id) {
    for (const auto& [key, value] : map)
        if (key == id) return &value;
    return nullptr;
}

template <class V>
void SetFirst(std::vector<std::pair<ObjectId, V>>& map, ObjectId id, const V& value) {
    if (!Find(map, id)) map.emplace_back(id, value);
}

template <class V>
void SetLast(std::vector<std::pair<ObjectId, V>>& map, ObjectId id, const V& value) {
    for (auto& [key, stored] : map) {
        if (key == id) {
            stored = value;
            return;
        }
    }
    map.emplace_back(id, value);
}

// A missing value costs a warning, not the row: the team is still shown, with the fallback in that
// place.
template <class V>
V Recorded(const std::vector<std::pair<ObjectId, V>>& map, ObjectId id, const V& fallback, const char* what) {
    if (const V* v = Find(map, id)) return *v;
    Log::Warning("finish board: team {} has no {} recorded", id.value(), what);
    return fallback;
}

void SortByScore(std::vector<FinishLeaderBoardController::Standing>& teams) {
    using Standing = FinishLeaderBoardController::Standing;
    // Stable, so teams with equal scores keep the order in which their first scores arrived.
    std::stable_sort(teams.begin(), teams.end(),
                     [](const Standing& a, const Standing& b) { return a.score > b.score; });
}

}  // namespace

void FinishLeaderBoardController::OnCreated() {
    instance = this;
    // Rows start hidden and CalculateBoard activates the ones it fills, so a table with more rows
    // than teams shows no blanks.
    for (FinishLeaderboardRow* row : rows) row->gameObject().SetActive(false);
    EventController::LevelEnd.Subscribe(this, &FinishLeaderBoardController::CalculateBoard);
}

void FinishLeaderBoardController::OnDestroyed() {
    // The hub outlives the level; a board of an earlier level must never be filled.
    EventController::LevelEnd.Unsubscribe(this, &FinishLeaderBoardController::CalculateBoard);
}

void FinishLeaderBoardController::AddScore(ObjectId objectId, const std::string& name, int score) {
    SetFirst(_membersNames, objectId, name);
    SetLast(_membersScore, objectId, score);
}

void FinishLeaderBoardController::AddFire(ObjectId objectId, const std::string& name, int fire) {
    SetFirst(_membersNames, objectId, name);
    SetLast(_membersFires, objectId, fire);
}

void FinishLeaderBoardController::AddColor(ObjectId objectId, const Color& color) {
    SetFirst(_colors, objectId, color);
}

void FinishLeaderBoardController::EnemyDead(ObjectId objectId) { _deadMembers.push_back(objectId); }

int FinishLeaderBoardController::CalculateFinishFireCount(int fireCountCurrent, int score) {
    if (fireCountCurrent > 2) return fireCountCurrent;
    // With 1 fire and a score of 450, base is 4 and the result lies between 4 and 9. Each call
    // draws anew and nothing stores the number.
    int base = score / 100;
    return Random::Range(base, base + 6);
}

void FinishLeaderBoardController::Show(FinishLeaderboardRow& row, ObjectId objectId, int place, bool isDead) const {
    int score = Recorded(_membersScore, objectId, 0, "score");
    int fires = Recorded(_membersFires, objectId, 0, "fire count");
    row.SetPlace(Recorded(_membersNames, objectId, std::string(), "name"), place, score,
                 CalculateFinishFireCount(fires, score), isDead, Recorded(_colors, objectId, Color::white(), "colour"));
}

void FinishLeaderBoardController::SplitTeams(std::vector<Standing>& living, std::vector<Standing>& dead) const {
    for (const auto& [id, score] : _membersScore) {
        // A linear search is enough to tell the defeated, and an identifier reported dead twice
        // still gives one standing.
        bool defeated = std::find(_deadMembers.begin(), _deadMembers.end(), id) != _deadMembers.end();
        (defeated ? dead : living).push_back({id, score});
    }
    // The defeated stay unsorted here: PlayerPlace ignores them, and CalculateBoard sorts them
    // only when rows are left over.
    SortByScore(living);
}

int FinishLeaderBoardController::PlayerPlace() const {
    std::vector<Standing> living, dead;
    SplitTeams(living, dead);
    for (std::size_t i = 0; i < living.size(); ++i) {
        const std::string* name = Find(_membersNames, living[i].id);
        // The index counts from 0 and places from 1, so the player at index 2 is third.
        if (name && *name == Constants::PLAYER_NAME) return static_cast<int>(i) + 1;
    }
    return 0;
}

void FinishLeaderBoardController::CalculateBoard() {
    std::vector<Standing> living, dead;
    SplitTeams(living, dead);

    const std::size_t rowCount = rows.size();
    std::size_t filled = 0;
    bool playerShown = false;
    for (; filled < living.size() && filled < rowCount; ++filled) {
        rows[filled]->gameObject().SetActive(true);
        Show(*rows[filled], living[filled].id, static_cast<int>(filled) + 1, false);
        // Show has just stored the name in the row, so reading it back tells whether this team was
        // the player.
        playerShown |= rows[filled]->Name() == Constants::PLAYER_NAME;
    }

    if (!playerShown && rowCount > 0) {
        // The last row's own place, not the player's rank; the row is not
        // activated here (it already is when standing teams filled the table).
        auto player = std::find_if(_membersNames.begin(), _membersNames.end(),
                                   [](const auto& entry) { return entry.second == Constants::PLAYER_NAME; });
        if (player != _membersNames.end()) Show(*rows[rowCount - 1], player->first, static_cast<int>(rowCount), false);
    }

    if (filled < rowCount) {
        // Defeated teams continue from where the standing ones stopped: with 3 standing, 2
        // defeated and 5 rows, they take places 4 and 5, whatever their scores.
        SortByScore(dead);
        for (std::size_t i = 0; i < dead.size() && filled < rowCount; ++i, ++filled) {
            rows[filled]->gameObject().SetActive(true);
            Show(*rows[filled], dead[i].id, static_cast<int>(filled) + 1, true);
        }
    }

    // The table is filled once; a second run would also draw new random fire counts.
    EventController::LevelEnd.Unsubscribe(this, &FinishLeaderBoardController::CalculateBoard);
}

}  // namespace brigade
