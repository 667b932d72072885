/*
 * Keeps the blocks of nearby leaders apart on the screen by raising some of them. In the late
 * frame the first stack in the shared _live list measures, sorts and places all the blocks and
 * writes a target raise into each stack; every stack then eases towards its own target. Measuring
 * starts from the unraised base position, so a raise never feeds back into the next layout. A
 * stack updated before the first one follows the target of the frame before.
 */
#include "ui/OverheadStack.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/core/Drawing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/TextMesh.h"

namespace brigade {

namespace {
float HalfWidth(const TextMesh* label) {
    if (!label || !label->isActiveAndEnabled()) return 0;
    return static_cast<float>(label->text().size()) * label->lineHeight * OverheadStack::HALF_GLYPH_ADVANCE;
}
}  // namespace

void OverheadStack::OnStart() { _baseLocal = transform().localPosition(); }

void OverheadStack::OnEnabled() {
    _live.push_back(this);
    // Room for every live stack is set aside here, so the pushes in LayOut need not allocate.
    _blocks.reserve(_live.size());
    _placed.reserve(_live.size());
}

// When the first stack leaves, the next one in the list takes over the layout.
void OverheadStack::OnDisabled() { std::erase(_live, this); }

// The authored place carried along by the parent, without the current raise.
Vector3 OverheadStack::BasePosition() const {
    const Transform* parent = transform().parent();
    return parent ? parent->TransformPoint(_baseLocal) : _baseLocal;
}

bool OverheadStack::Measure(const Camera& camera, Block& block) {
    if (!countText || !countText->isActiveAndEnabled()) return false;
    const Vector3 base = BasePosition();
    const Vector3 at = camera.WorldToScreenPoint(base);
    if (at.z <= 0) return false;
    const float unit = transform().lossyScale().y;
    // Projecting a point one stack unit along the camera's up gives the pixels per unit, by which
    // LayOut turns a raise in pixels back into units.
    const float pixelsPerUnit = camera.WorldToScreenPoint(base + camera.transform().up() * unit).y - at.y;
    // Negated so that NaN is rejected along with zero and below; LayOut divides by this value.
    if (!(pixelsPerUnit > 0)) return false;
    const float half = std::max(HalfWidth(nameText), HalfWidth(countText));
    const bool barShown = fireBar && fireBar->gameObject().activeInHierarchy();
    block = {this,
             at.x - half * pixelsPerUnit,
             at.x + std::max(half, barShown ? fireBarReach : 0.0f) * pixelsPerUnit,
             at.y + bottom * pixelsPerUnit,
             (top - bottom) * pixelsPerUnit,
             GAP * pixelsPerUnit,
             pixelsPerUnit};
    return true;
}

void OverheadStack::LayOut(const Camera& camera) {
    // Scratch kept from frame to frame, so laying out allocates nothing once
    // it has seen as many blocks.
    std::vector<Block>& blocks = _blocks;
    blocks.clear();
    for (OverheadStack* stack : _live) {
        Block block{};
        // Reset before measuring, so a stack that takes no room glides back to its base.
        stack->_target = 0;
        if (stack->Measure(camera, block)) blocks.push_back(block);
    }
    // Lowest on the screen first; ties by identity, so every run lays out alike.
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
        return a.bottom != b.bottom ? a.bottom < b.bottom : a.stack->GetInstanceID() < b.stack->GetInstanceID();
    });
    std::vector<Block>& placed = _placed;
    placed.clear();
    for (Block block : blocks) {
        const float start = block.bottom;
        // Each raise clears one block below; it may run into another, so go
        // round until none overlaps. Every pass raises past one more block.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Block& below : placed) {
                const bool across = block.left < below.right && below.left < block.right;
                const float clear = below.bottom + below.height + std::max(block.gap, below.gap);
                // With a placed block at 100, 40 high, and gaps of 5, a block at 120 that crosses
                // it sideways moves to 145. Sitting exactly at that height is no overlap, which
                // lets the loop end.
                if (across && block.bottom < clear && block.bottom + block.height > below.bottom - block.gap) {
                    block.bottom = clear;
                    moved = true;
                }
            }
        }
        block.stack->_target = (block.bottom - start) / block.pixelsPerUnit;
        placed.push_back(block);
    }
}

void OverheadStack::OnLateFrame() {
    // Headless there is no screen to lay the blocks out on.
    if (!Drawing::on()) return Component::OnLateFrame();
    Camera* camera = Camera::main();
    if (!camera) return;
    if (!_live.empty() && _live.front() == this) LayOut(*camera);
    // The exponential makes the easing independent of the frame rate: two half steps cover the
    // same way as one whole step. At 60 frames per second the share is about 0.21. Unscaled time
    // keeps the glide going when game time is slowed or stopped.
    const float share = 1 - std::exp(-EASE_RATE * Time::unscaledDeltaTime());
    _raise += (_target - _raise) * share;
    const float unit = transform().lossyScale().y;
    transform().SetPosition(BasePosition() + camera->transform().up() * (_raise * unit));
}

}  // namespace brigade
