/*
 * Sets the caption for the current level on start and schedules the fade by name, which works
 * because the constructor has registered Hide under that same string.
 */
#include "ui/LevelNumberLabel.h"

#include "flow/LevelsController.h"
#include "platform/animation/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/ResultTexts.h"

namespace brigade {

LevelNumberLabel::LevelNumberLabel() { RegisterCall("Hide", &LevelNumberLabel::Hide); }

void LevelNumberLabel::OnStart() {
    if (text) text->SetText(ResultTexts::LevelCaption(LevelsController::CurrentLevel()));
    Invoke("Hide", SHOW_TIME);
}

void LevelNumberLabel::Hide() {
    if (group) Tween::Fade(*group, 0.0f, FADE_TIME);
}

}  // namespace brigade
