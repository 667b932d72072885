#pragma once
#include "platform/core/Event.h"
#include "platform/core/Transform.h"

namespace brigade {

// Game-wide events. Static: they live for the whole process, across the
// scene reload that starts every level, so every subscriber unsubscribes
// when it is destroyed.
class EventController {
public:
    EventController() = delete;

    static inline Event<> LevelEnd;
    static inline Event<> LevelStart;
    static inline Event<> Finish;
    static inline Event<> PlayerScoreChange;
    static inline Event<> CharacterOnField;
    static inline Event<int, Transform&> FireOnBuildingStartEvent;
    static inline Event<int> FireOnBuildingStopEvent;

    static void PlayerScoreChange_Call() { PlayerScoreChange.Raise(); }
    static void LevelStart_Call() { LevelStart.Raise(); }
    static void LevelEnd_Call() { LevelEnd.Raise(); }
    static void Finish_Call() { Finish.Raise(); }
    static void CharacterOnField_Call() { CharacterOnField.Raise(); }
    static void FireOnBuildingStartEvent_Call(int buildingId, Transform& buildingTransform) {
        FireOnBuildingStartEvent.Raise(buildingId, buildingTransform);
    }
    static void FireOnBuildingStopEvent_Call(int buildingId) { FireOnBuildingStopEvent.Raise(buildingId); }
};

}  // namespace brigade
