#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace brigade {

class Image;
class Text;

// An on/off switch of the settings panel for one key of the settings store
// (1 on, 0 off, on when never set). A tap flips and stores it at once; the
// parts of the game it governs read the key at their next use.
class SettingToggle : public Component {
public:
    // Authored.
    std::string key;
    std::string title;
    Text* label = nullptr;
    Image* face = nullptr;
    Color onColor = Color::white();
    Color offColor = Color::white();

    bool On() const;
    void Flip();

    void OnEnabled() override;

private:
    // The label says "<title>: on" or "<title>: off" on its colour.
    void Refresh();
};

}  // namespace brigade
