/*
 * Draws the opening fires from the candidates that enrolled, and keeps the burning buildings by
 * id. Lighting goes through the building's own SpawnFire, which reports back through
 * AddFireBuilding, so opening fires and later ones reach the registry the same way.
 */
#include "fires/CityFirestController.h"

#include <algorithm>

#include "fires/BuildingFireController.h"
#include "platform/core/Random.h"

namespace brigade {

void CityFirestController::OnCreated() { instance = this; }

void CityFirestController::AddStartFireBuilding(BuildingFireController& building) {
    // A building switched off and on again is still one candidate.
    if (std::find(_fireBuildingsOnStart.begin(), _fireBuildingsOnStart.end(), &building) != _fireBuildingsOnStart.end())
        return;
    _fireBuildingsOnStart.emplace_back(building);
}

void CityFirestController::FireOnStart() {
    if (_isFireStarting) return;
    // Every candidate calls this from its OnStart; the flag lets the first call draw for all, so
    // candidates must have enrolled by then.
    _isFireStarting = true;
    const int candidates = static_cast<int>(_fireBuildingsOnStart.size());
    // Five wanted with three candidates becomes three; with none the loop never runs, so no draw
    // is made from an empty range.
    firesOnStartCount = std::min(firesOnStartCount, candidates);
    for (int i = 0; i < firesOnStartCount; ++i) IgniteCandidate(Random::Range(0, candidates));
}

void CityFirestController::IgniteCandidate(int index) {
    BuildingFireController* drawn = _fireBuildingsOnStart[static_cast<std::size_t>(index)].get();
    if (!drawn || drawn->FireEnable()) {
        std::vector<BuildingFireController*> unlit;
        for (const Ref<BuildingFireController>& c : _fireBuildingsOnStart)
            if (c && !c->FireEnable()) unlit.push_back(c.get());
        // With nothing left to light, this draw is dropped and the level opens with fewer fires.
        if (unlit.empty()) return;
        drawn = unlit[static_cast<std::size_t>(Random::Range(0, static_cast<int>(unlit.size())))];
    }
    drawn->SpawnFire();
}

void CityFirestController::AddFireBuilding(int id, BuildingFireController& building) {
    _buildingsOnFireDictionary.Add(id, Ref<BuildingFireController>(building));
}

void CityFirestController::RemoveFireBuilding(int id) { _buildingsOnFireDictionary.Remove(id); }

std::vector<BuildingFireController*> CityFirestController::BuildingsOnFire() const {
    std::vector<BuildingFireController*> list;
    list.reserve(static_cast<std::size_t>(_buildingsOnFireDictionary.Count()));
    ForEachBuildingOnFire([&list](BuildingFireController& building) { list.push_back(&building); });
    return list;
}

}  // namespace brigade
