/*
 * Writes one team's result into the row's widgets and keeps the name, which the finish board reads
 * back to learn whether the player got a row.
 */
#include "ui/FinishLeaderboardRow.h"

#include <fmt/format.h>

#include "flow/Constants.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/TextContrast.h"

namespace brigade {

void FinishLeaderboardRow::SetPlace(const std::string& name, int place, int score, int fires, bool isDead,
                                    const Color& color) {
    _name = name;
    bool isPlayer = name == Constants::PLAYER_NAME;
    Color textColor = isPlayer ? Color::white() : TextContrast::Readable(color, textBackdrop);
    placeText->SetText(fmt::format("{}{}", place, placePostfix));
    nameText->SetText(name);
    scoreText->SetText(fmt::format("{}", score));
    firesText->SetText(fmt::format("{}", fires));
    // The place number is left out and keeps the colour it already has.
    for (Text* text : {nameText, scoreText, firesText}) text->SetColor(textColor);
    // Exactly one of skull and place number is enabled.
    skull->SetEnabled(isDead);
    placeText->SetEnabled(!isDead);
    rowImage->SetColor(isPlayer ? PLAYER_ROW_COLOR : ROW_COLOR);
}

}  // namespace brigade
