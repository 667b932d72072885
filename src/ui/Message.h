#pragma once
#include <string>

#include "platform/animation/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace brigade {

class TextMesh;

// One floating score text of the effects pool: it pops up large where the
// score was earned, shrinks while it drifts up and to the right, and goes
// back to the pool by deactivating itself.
class Message : public Component {
public:
    static constexpr float START_SCALE = 4.0f;
    static constexpr float END_SCALE = 0.3f;
    static constexpr float SCALE_SECONDS = 0.9f;
    static constexpr float MOVE_SECONDS = 0.8f;
    static constexpr Vector3 DRIFT{5, 15, 0};

    // With up to CROWD_FREE texts afloat each shows at its authored size and
    // opacity; every further one makes the next text smaller and fainter, down
    // to CROWD_SMALLEST and CROWD_FAINTEST, so that a flood of them in a
    // fight stays a sparkle rather than a wall.
    static constexpr int CROWD_FREE = 3;
    static constexpr float CROWD_STEP = 0.07f;
    static constexpr float CROWD_SMALLEST = 0.45f;
    static constexpr float CROWD_FAINTEST = 0.4f;

    // Authored: the text element.
    TextMesh* messageText = nullptr;

    // Size and opacity for a showing while `afloat` texts (this one
    // included) are up; call before SetText.
    void SetCrowd(int afloat);
    void SetText(const std::string& text, const Vector3& position);

    void OnDisabled() override;

private:
    // The element's authored line height and opacity, taken at the first showing.
    float _restLineHeight = -1;
    float _restAlpha = 1;
    Tween _scaleTween;
    Tween _moveTween;
};

}  // namespace brigade
