/*
 * Turns places, level indexes, scores and names into display strings, with PlaceTitle relying on
 * Ordinal for places after the first.
 */
#include "ui/ResultTexts.h"

#include <fmt/format.h>

namespace brigade {

std::string ResultTexts::Ordinal(int n) {
    const int lastTwo = n % 100;
    const char* suffix = "th";
    // 11 to 13 keep "th" whatever their last digit: 112 leaves 12 and skips the switch, while 122
    // leaves 22 and becomes "122nd".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return fmt::format("{}{}", n, suffix);
}

std::string ResultTexts::PlaceTitle(int place) {
    if (place <= 0) return "Level complete!";
    if (place == 1) return "1st place!";
    return Ordinal(place) + " place";
}

std::string ResultTexts::LevelCaption(int levelIndex) { return fmt::format("Level {}", levelIndex + 1); }

std::string ResultTexts::BestCaption(int best) { return fmt::format("Best: {}", best); }

std::string ResultTexts::ScoreCaption(int score) { return fmt::format("Score: {}", score); }

std::string ResultTexts::KnockedOutBy(const std::string& name) { return "Knocked out by " + name; }

}  // namespace brigade
