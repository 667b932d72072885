#pragma once
#include <string>

namespace brigade {

// The words of the menus and the HUD's level caption, in one place so the
// screens say the same thing the same way.
class ResultTexts {
public:
    ResultTexts() = delete;

    static constexpr const char* NEW_BEST = "New best!";

    // English ordinals: 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st, 102nd, 111th.
    static std::string Ordinal(int n);
    // The level-end title: "1st place!" for a win, "2nd place", "5th place"
    // otherwise; without a place (0) the level is simply complete.
    static std::string PlaceTitle(int place);
    // Levels are counted from 1 on screen: index 2 reads "Level 3".
    static std::string LevelCaption(int levelIndex);
    static std::string BestCaption(int best);
    static std::string ScoreCaption(int score);
    static std::string KnockedOutBy(const std::string& name);
};

}  // namespace brigade
