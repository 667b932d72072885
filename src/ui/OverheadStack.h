#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace brigade {

class Camera;
class TextMesh;
class Transform;

// The widgets over one leader (flag, name, team size, triangle, fire bar)
// seen as one block on the screen. In a close fight the blocks of two
// leaders overlap and one team size is drawn over the other, though the
// sizes are what decides the fight. So every frame, once everything has
// moved, the blocks on the screen are laid out from the lowest up, and a
// block that would overlap one laid out below it is raised along the
// camera's up just clear of it. The raise eases in and out, so widgets glide
// apart rather than jump. It only moves what is drawn: no rule reads where
// the widgets are.
//
// Blocks whose team size is hidden (a defeated rival) or that lie behind the
// camera take no room.
class OverheadStack : public Component {
public:
    // Room left between two blocks, in the stack's own units.
    static constexpr float GAP = 0.12f;
    // How fast the raise follows its goal: the share of the way gone per second.
    static constexpr float EASE_RATE = 14;
    // Half the advance of a bold glyph, in line heights: a label's half width
    // is about its character count times its line height times this.
    static constexpr float HALF_GLYPH_ADVANCE = 0.33f;

    // Authored, in the stack's own units from its origin: how low and how high
    // its widgets reach, how far right the fire bar reaches while shown, and
    // the labels whose widths tell the block's width.
    float bottom = 0;
    float top = 1;
    float fireBarReach = 0;
    TextMesh* nameText = nullptr;
    TextMesh* countText = nullptr;
    Transform* fireBar = nullptr;

    // How far the block is raised now, and how far it is heading.
    float Raise() const { return _raise; }
    float TargetRaise() const { return _target; }

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    struct Block {
        OverheadStack* stack;
        float left, right, bottom, height, gap, pixelsPerUnit;
    };
    static void LayOut(const Camera& camera);
    bool Measure(const Camera& camera, Block& block);
    Vector3 BasePosition() const;

    // Every enabled stack; laid out by the first of them each frame.
    static inline std::vector<OverheadStack*> _live;
    static inline std::vector<Block> _blocks, _placed;
    Vector3 _baseLocal;
    float _target = 0;
    float _raise = 0;
};

}  // namespace brigade
