#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace brigade {

class GameObject;
class Image;
class Text;
class Transform;

// Small helpers for laying out screens in code at the 1080 x 1920
// reference. Every object gets a RectTransform; `anchor` is both anchors and
// the pivot, so a rect anchored at the top centre hangs from it.
namespace UiBuilder {

struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};
};

inline constexpr Vector2 TOP_CENTRE{0.5f, 1};
inline constexpr Vector2 TOP_RIGHT{1, 1};
inline constexpr Vector2 BOTTOM_CENTRE{0.5f, 0};
inline constexpr Vector2 CENTRE{0.5f, 0.5f};
inline constexpr Vector2 LEFT_MIDDLE{0, 0.5f};
inline constexpr Vector2 RIGHT_MIDDLE{1, 0.5f};

GameObject& Area(const std::string& name, Transform& parent, const Place& place);
// A rect as large as its parent.
GameObject& Fill(const std::string& name, Transform& parent);
Text& Label(const std::string& name, Transform& parent, const Place& place, const std::string& text, int fontSize,
            const Color& color);
// A sprite from resources/UI tinted with `color`; an empty sprite name
// draws a plain rectangle.
Image& Picture(const std::string& name, Transform& parent, const Place& place, const std::string& sprite,
               const Color& color);

}  // namespace UiBuilder
}  // namespace brigade
