#pragma once
#include "platform/core/Component.h"

namespace brigade {

class Image;
class Text;

// The ring over a leader while its water wears a fire down: the fill shows
// the fire's health against the first health reported, the number roughly
// how many seconds are left at the current water force.
class RadialBarController : public Component {
public:
    // Authored.
    Transform* radialBarCanvas = nullptr;
    Image* radialBar = nullptr;
    Text* timeText = nullptr;

    // Hiding forgets the full-bar reference, so the next fire starts full.
    void SetFireBarEnabled(bool value);
    // maxValue is not used: the first health reported after the bar was
    // hidden is the full bar.
    void UpdateFireBar(float curValue, float maxValue, float speed);

private:
    float _currentFireMaxHealth = 0;
};

}  // namespace brigade
