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

    // f(building) for every building burning now, in the registry's order,
    // with no list made: the fire pointer and the rivals read it every step.
    // f must not light or put out fires.
    template <class F>
    void ForEachBuildingOnFire(F&& f) const {
        _buildingsOnFireDictionary.ForEach([&f](int, const Ref<BuildingFireController>& b) {
            if (BuildingFireController* building = b.get()) f(*building);
        });
    }
    // The same as a fresh list, which the caller may keep or change.
    std::vector<BuildingFireController*> BuildingsOnFire() const;

    void OnCreated() override;

private:
    void IgniteCandidate(int index);

    std::vector<Ref<BuildingFireController>> _fireBuildingsOnStart;
    SlotMap<Ref<BuildingFireController>> _buildingsOnFireDictionary;
    bool _isFireStarting = false;
};

}  // namespace brigade
