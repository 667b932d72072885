/*
 * Reads three boolean animator parameters through GetBool on every call and keeps no state, so a
 * changed flag shows in the next pose asked for.
 */
#include "render/FigureAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/graphics/CharacterFigure.h"
#include "render/CharacterPose.h"

namespace brigade {

namespace {
// Asking HasParameter first makes a flag the controller lacks read as false.
bool Flag(const Animator& animator, const char* name) { return animator.HasParameter(name) && animator.GetBool(name); }
}  // namespace

FigurePose FigureAnimation::PoseOf(const CharacterFigure& figure) {
    const Animator* animator = figure.gameObject().GetComponentInParent<Animator>();
    if (!animator || !animator->controller()) return figure.pose;
    return CharacterPose::FromFlags(Flag(*animator, "isFly"), Flag(*animator, "isRun"), Flag(*animator, "isWalk"));
}

}  // namespace brigade
