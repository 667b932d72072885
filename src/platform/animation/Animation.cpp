/*
 * While playing, adds each frame's time to a clock, samples the clip there and applies the pose to
 * the transform.
 */
#include "platform/animation/Animation.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace brigade {

void Animation::Play() {
    // A repeated call does not rewind a running clip.
    if (_playing) return;
    _playing = true;
    _time = 0;
}

void Animation::Stop() {
    _playing = false;
    _time = 0;
}

void Animation::OnEnabled() {
    if (playAutomatically) Play();
}

void Animation::OnLateFrame() { Advance(Time::deltaTime()); }

void Animation::Advance(float deltaTime) {
    if (!_playing) return;
    _time += deltaTime;
    ClipPose pose;
    clip.Sample(_time, pose);
    pose.ApplyTo(transform());
    // The end is tested after the pose is applied, so the frame that reaches the clip's length
    // still shows.
    if (!clip.loop && _time >= clip.length) _playing = false;
}

}  // namespace brigade
