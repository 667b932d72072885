#pragma once
#include <vector>

#include "fires/SlotMap.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

class BuildingFireController;

// Lights the opening fires of a level and keeps the registry of the
// buildings burning right now, which rival captains and the fire pointer
// read to find fires. Must be created before the level's buildings, which
// register as opening-fire candidates as soon as they are enabled.
class CityFirestController : public Component {
public:
    static inline Ref<CityFirestController> instance;

    // Authored: how many opening fires the level wants. Overwritten with the
    // number actually drawn.
    int firesOnStartCount = 0;

    void AddStartFireBuilding(BuildingFireController& building);
    // Only the first call acts. A draw that lands on a candidate already
    // burning is drawn again among the candidates not burning yet, so the
    // level gets the number of opening fires it asks for and no building
    // ever burns twice over.
    void FireOnStart();
    void AddFireBuilding(int id, BuildingFireController& building);
    // An id that is not registered is ignored.
    void RemoveFireBuilding(int id);

    // A fresh list in the registry's order on every read; the caller may
    // keep or change it.
    std::vector<BuildingFireController*> BuildingsOnFire() const;

    void OnCreated() override;

private:
    void IgniteCandidate(int index);

    std::vector<Ref<BuildingFireController>> _fireBuildingsOnStart;
    SlotMap<Ref<BuildingFireController>> _buildingsOnFireDictionary;
    bool _isFireStarting = false;
};

}  // namespace brigade
