/*
 * Fills the texts of both result menus when the level-end event fires, and moves the single finish
 * board under the menu on screen. ShowResults records the best score before it writes the lines,
 * because both sets of lines need to know whether the record was just beaten. The subscription
 * lasts from OnCreated to OnDestroyed, while OnLateFrame follows the menu controller's current
 * menu on its own.
 */
#include "ui/LevelResults.h"

#include <fmt/format.h>

#include "flow/EventController.h"
#include "flow/GameData.h"
#include "flow/LevelsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "ui/FinishLeaderBoardController.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"
#include "ui/ResultTexts.h"
#include "ui/TextContrast.h"

namespace brigade {

std::string LevelResults::BestTag(int city) { return fmt::format("{}{}", BEST_SCORE_TAG, city); }

LevelResults::Best LevelResults::RecordBest(int city, int score) {
    const std::string tag = BestTag(city);
    const int stored = Settings::GetInt(tag, 0);
    // A tie keeps the record and does not count as new: 120 against a stored 120 returns {120,
    // false}, 121 returns {121, true}.
    if (score > stored) {
        Settings::SetInt(tag, score);
        return {score, true};
    }
    return {stored, false};
}

void LevelResults::OnCreated() { EventController::LevelEnd.Subscribe(this, &LevelResults::ShowResults); }

void LevelResults::OnDestroyed() { EventController::LevelEnd.Unsubscribe(this, &LevelResults::ShowResults); }

void LevelResults::ShowResults() {
    // Without this a second event would compare the score with the record it has just stored, and
    // a new best would turn into an ordinary one.
    if (_shown) return;
    _shown = true;
    const int score = GameData::Score();
    // With no levels controller the record is kept under city 0.
    const int city = LevelsController::Instance ? LevelsController::Instance->CurrentTemplateNumber() : 0;
    const Best best = RecordBest(city, score);

    const FinishLeaderBoardController* board = FinishLeaderBoardController::instance.get();
    // 0 stands for no board; the title then takes placeColor, as it does for any place but the
    // first.
    const int place = board ? board->PlayerPlace() : 0;
    if (placeTitle) {
        placeTitle->SetText(ResultTexts::PlaceTitle(place));
        placeTitle->SetColor(place == 1 ? winColor : placeColor);
    }
    ShowLines(levelEnd, score, best);
    ShowLines(gameOver, score, best);

    const PlayerController* player = PlayerController::instance.get();
    if (knockedOutBy) {
        const bool known = player && !player->KnockedOutByName().empty();
        knockedOutBy->SetText(known ? ResultTexts::KnockedOutBy(player->KnockedOutByName()) : std::string());
        if (known) knockedOutBy->SetColor(TextContrast::Readable(player->KnockedOutByColor(), panelColor));
    }
    if (kills) kills->SetText(fmt::format("Kills: {}", GameData::Kills()));
    if (fires) fires->SetText(fmt::format("Fires: {}", GameData::PlayerFireCompleteCount()));
}

void LevelResults::ShowLines(const MenuLines& lines, int score, const Best& best) const {
    if (lines.score) lines.score->SetText(ResultTexts::ScoreCaption(score));
    if (lines.level) lines.level->SetText(ResultTexts::LevelCaption(LevelsController::CurrentLevel()));
    if (lines.best) {
        lines.best->SetText(best.isNew ? ResultTexts::NEW_BEST : ResultTexts::BestCaption(best.score));
        lines.best->SetColor(best.isNew ? newBestColor : bestColor);
    }
}

void LevelResults::OnLateFrame() {
    // The finish board belongs to whichever results menu is showing.
    const MenuController* menus = MenuController::instance.get();
    const Menu* shown = menus ? menus->currentMenu.get() : nullptr;
    if (!finishBoard || !shown) return;
    // Any current menu other than game over selects the level-end area.
    Transform* area = shown->menuType == MenuTypes::GameOver ? gameOverBoardArea : levelEndBoardArea;
    // The parent check limits the move to frames where the area has changed.
    if (area && finishBoard->parent() != area) finishBoard->SetParent(area, false);
}

}  // namespace brigade
