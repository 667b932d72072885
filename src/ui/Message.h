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

    // Authored: the text element.
    TextMesh* messageText = nullptr;

    void SetText(const std::string& text, const Vector3& position);

    void OnDisabled() override;

private:
    Tween _scaleTween;
    Tween _moveTween;
};

}  // namespace brigade
