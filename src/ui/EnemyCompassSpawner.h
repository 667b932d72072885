#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

class EnemyCompas;
class EnemyController;
class Material;
class Transform;

// Makes one pointer per rival captain and rations them: at most
// MAX_VISIBLE_COMPASSES show at once, the rest wait hidden in creation
// order. A destroyed visible pointer hands its place to the first waiting
// one, or frees it for a captain that arrives later.
class EnemyCompassSpawner : public Component {
public:
    static constexpr int MAX_VISIBLE_COMPASSES = 7;
    static inline Ref<EnemyCompassSpawner> instance;

    // Authored: the UI parent of every rival pointer.
    Transform* compasesContainer = nullptr;

    // Pointers visible now.
    int currentActiveCompassesCount = 0;

    void CreateCompass(Transform& enemyTransform, EnemyController& enemyController, const Material& color);
    int WaitingCount() const { return static_cast<int>(_disactiveCompasses.size()); }

    void OnCreated() override;

private:
    void CompassDestroing(EnemyCompas& compass);

    std::vector<Ref<EnemyCompas>> _disactiveCompasses;
};

}  // namespace brigade
