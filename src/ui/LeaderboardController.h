#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace brigade {

class LeaderboardRow;

// The live board: every team on the field ranked by score, three rows for
// the first places and a fourth for the player when it is not among them.
// Teams are known by display name ("YOU" for the player); rival names never
// repeat within a level, so a name is one team.
class LeaderboardController : public Component {
public:
    // The first one created.
    static inline Ref<LeaderboardController> instance;

    // MaxScore changed; every team whose score equals it shows a crown.
    Event<> maxScoreChangedEvent;

    // Authored.
    LeaderboardRow* row1 = nullptr;
    LeaderboardRow* row2 = nullptr;
    LeaderboardRow* row3 = nullptr;
    LeaderboardRow* playerLastRow = nullptr;

    void OnCreated() override;

    // Sets the team's score (adding the team if new), re-ranks and recomputes MaxScore.
    void ChangeScore(const std::string& name, int score);
    // The first colour given for a name stays.
    void AddColor(const std::string& name, const Color& color);
    // Leaves MaxScore as it is until the next score change.
    void RemoveMember(const std::string& name);
    void RefreshList();
    void CalculateMAxScore();

    // Highest score on the field; 0 until some team scores.
    int MaxScore() const { return _maxScore; }
    // Lowest score shown in the top rows, a starting score for a late rival.
    int MinEnemyScoreOnBoard() const { return _minEnemyScoreOnBoard; }

private:
    // _members keeps its entries in slots: a new name takes the slot of the
    // most recently removed one, otherwise a new slot after all others. Slot
    // order decides ties.
    struct Member {
        std::string name;
        int score = 0;
        bool used = false;
    };
    Member* FindMember(const std::string& name);
    // False, after reporting it, when the team has no colour to draw with.
    bool ShowRank(LeaderboardRow& row, std::size_t rank);

    std::vector<Member> _members;
    std::vector<std::size_t> _freeSlots;
    std::vector<const Member*> _ranking;
    std::unordered_map<std::string, Color> _colors;
    int _maxScore = 0;
    int _minEnemyScoreOnBoard = 0;
};

}  // namespace brigade
