#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace brigade {

class FinishLeaderboardRow;

// The end-of-level table. During the level it collects every team's name,
// score, fires and colour by the captain's object identifier; on the level's
// end it fills its rows once: standing teams by score, then defeated ones
// with a skull, and the player in the last row when standing teams fill the
// table without it.
class FinishLeaderBoardController : public Component {
public:
    // The most recently created one.
    static inline Ref<FinishLeaderBoardController> instance;

    // Authored, top to bottom.
    std::vector<FinishLeaderboardRow*> rows;

    void OnCreated() override;
    void OnDestroyed() override;

    // The first name given for an identifier stays; the last score and fire count do.
    void AddScore(ObjectId objectId, const std::string& name, int score);
    void AddFire(ObjectId objectId, const std::string& name, int fire);
    // The first colour given stays.
    void AddColor(ObjectId objectId, const Color& color);
    void EnemyDead(ObjectId objectId);
    // Runs on the level's end, once.
    void CalculateBoard();
    // The player's true rank among the standing teams, ranked as the table
    // ranks them (also when the table shows the player in its last row);
    // 0 when the player was defeated or never recorded.
    int PlayerPlace() const;

    // What the table shows for fires: the true count from 3 on; for 0 to 2,
    // a random count from score / 100 to score / 100 + 5.
    static int CalculateFinishFireCount(int fireCountCurrent, int score);

    struct Standing {
        ObjectId id;
        int score;
    };

private:
    // Living teams by score (stable), defeated ones in slot order.
    void SplitTeams(std::vector<Standing>& living, std::vector<Standing>& dead) const;
    // Entries in the order their identifiers were first given; never removed.
    template <class V>
    using IdMap = std::vector<std::pair<ObjectId, V>>;
    void Show(FinishLeaderboardRow& row, ObjectId objectId, int place, bool isDead) const;

    IdMap<std::string> _membersNames;
    IdMap<int> _membersScore;
    IdMap<int> _membersFires;
    IdMap<Color> _colors;
    std::vector<ObjectId> _deadMembers;
};

}  // namespace brigade
