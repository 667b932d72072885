#pragma once
#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace brigade {

// Plays one clip on its object, advanced every frame with scaled time after
// all other per-frame work. A clip that does not loop stops at its end and
// leaves its last values in place.
class Animation : public Component {
public:
    AnimationClip clip;
    // Start the clip whenever the component becomes active and enabled.
    bool playAutomatically = true;

    // From the start, unless the clip is already playing: code that asks for
    // the clip every step keeps it running instead of pinning it to its start.
    void Play();
    // Stops and rewinds; the values last applied stay.
    void Stop();
    bool isPlaying() const { return _playing; }
    // Seconds since the clip started.
    float time() const { return _time; }

    // Advances by `deltaTime` seconds and applies the clip.
    void Advance(float deltaTime);

    void OnEnabled() override;
    void OnLateFrame() override;

private:
    bool _playing = false;
    float _time = 0;
};

}  // namespace brigade
