#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Material.h"

namespace brigade {

class Transform;

// Everything other components instantiate or paint with: object templates,
// team colours and the walk destinations of wandering characters. Readers
// go through `instance` and never keep copies of their own, so one authored
// object decides the look of the whole level.
class SceneResources : public Component {
public:
    static inline Ref<SceneResources> instance;

    // Authored.
    ObjectTemplate fire;
    ObjectTemplate smoke;
    ObjectTemplate enemyCompass;
    ObjectTemplate _confetti;
    ObjectTemplate crown;
    ObjectTemplate _mob;
    ObjectTemplate enemy;
    // Authored entries come first; the children of "InterestsPoints" are
    // appended before the first frame.
    std::vector<Ref<Transform>> walkTargets;
    std::vector<Material> enemyRandomColors;
    Material playerColor;
    Material freeMobColor;
    ObjectTemplate _scoreMessage;
    ObjectTemplate _smile;
    ObjectTemplate _drops;

    const ObjectTemplate& Fire() const { return fire; }
    const ObjectTemplate& Smoke() const { return smoke; }
    const ObjectTemplate& EnemyCompass() const { return enemyCompass; }
    const ObjectTemplate& Confetti() const { return _confetti; }
    const ObjectTemplate& Crown() const { return crown; }
    const ObjectTemplate& Mob() const { return _mob; }
    const ObjectTemplate& Enemy() const { return enemy; }
    const std::vector<Ref<Transform>>& WalkTargets() const { return walkTargets; }
    const Material& PlayerColor() const { return playerColor; }
    const Material& FreeMobColor() const { return freeMobColor; }
    const ObjectTemplate& ScoreMessage() const { return _scoreMessage; }
    const ObjectTemplate& RescueSmile() const { return _smile; }
    const ObjectTemplate& Drops() const { return _drops; }

    // One of the rival colours, drawn uniformly on every call, so two rival
    // teams may share a colour. An empty material when none is authored.
    Material GetRandomEnenmyColor() const;

    void OnCreated() override;
    void OnStart() override;
};

}  // namespace brigade
