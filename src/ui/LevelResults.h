#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace brigade {

class Text;
class Transform;

// What the level-end and game-over menus say about the level just played:
// the title by place, the score, the level number and the best score on
// this city (kept in the settings store, one key per city), and on game over
// who knocked the leader out, the kills and the fires. Everything is taken
// once, on the level's end, so the menus agree with the finish board filled
// at the same moment even if the player's numbers move on afterwards. The
// one finish board sits in whichever of the two menus is shown.
class LevelResults : public Component {
public:
    // Followed by the city's template number: "bestScoreCity3".
    static constexpr const char* BEST_SCORE_TAG = "bestScoreCity";

    struct MenuLines {
        Text* score = nullptr;
        Text* level = nullptr;
        Text* best = nullptr;
    };

    // Authored.
    Text* placeTitle = nullptr;
    MenuLines levelEnd;
    MenuLines gameOver;
    Text* knockedOutBy = nullptr;
    Text* kills = nullptr;
    Text* fires = nullptr;
    Transform* finishBoard = nullptr;
    Transform* levelEndBoardArea = nullptr;
    Transform* gameOverBoardArea = nullptr;
    Color winColor = Color::white();
    Color placeColor = Color::white();
    Color bestColor = Color::white();
    Color newBestColor = Color::white();
    // What the menu panel shows behind its text, so a dark rival colour in
    // "Knocked out by" can be tinted until it reads.
    Color panelColor = Color::black();

    struct Best {
        int score = 0;
        bool isNew = false;
    };
    static std::string BestTag(int city);
    // Stores `score` as the city's best when it beats the stored one (a first
    // score above 0 beats an empty record) and says what the menus show.
    static Best RecordBest(int city, int score);

    bool Shown() const { return _shown; }

    void OnCreated() override;
    void OnDestroyed() override;
    void OnLateFrame() override;
    // On the level's end; a second end (game over right after the time ran out) changes nothing.
    void ShowResults();

private:
    void ShowLines(const MenuLines& lines, int score, const Best& best) const;

    bool _shown = false;
};

}  // namespace brigade
