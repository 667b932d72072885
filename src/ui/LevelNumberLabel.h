#pragma once
#include "platform/core/Component.h"

namespace brigade {

class CanvasGroup;
class Text;

// "Level 3" under the clock at the level's start: shown from the first
// frame for SHOW_TIME seconds, then faded away, so the player knows where
// they are without the caption staying in the way of play.
class LevelNumberLabel : public Component {
public:
    static constexpr float SHOW_TIME = 2;
    static constexpr float FADE_TIME = 0.3f;

    // Authored: the caption, and the group holding it and its backing.
    Text* text = nullptr;
    CanvasGroup* group = nullptr;

    LevelNumberLabel();

    void OnStart() override;
    void Hide();
};

}  // namespace brigade
