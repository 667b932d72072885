#pragma once

namespace brigade {

// Counters of the level being played. Process-wide: they outlive the scene
// reload that starts each level, and the game flow controller resets all but
// CurrentLevel when a level starts. Plain accessors: no events, no display.
class GameData {
public:
    GameData() = delete;

    static int CurrentLevel() { return _currentLevel; }
    static void SetCurrentLevel(int v) { _currentLevel = v; }
    static int Score() { return _score; }
    static void SetScore(int v) { _score = v; }
    static int PlayerFireCompleteCount() { return _playerFireCompleteCount; }
    static void SetPlayerFireCompleteCount(int v) { _playerFireCompleteCount = v; }
    static int Kills() { return _kills; }
    static void SetKills(int v) { _kills = v; }
    static int FireCount() { return _fireCount; }
    static void SetFireCount(int v) { _fireCount = v; }
    static bool FireBoost() { return _fireBoost; }
    static void SetFireBoost(bool v) { _fireBoost = v; }

private:
    static inline int _currentLevel = 0;
    static inline int _score = 0;
    static inline int _playerFireCompleteCount = 0;
    static inline int _kills = 0;
    static inline int _fireCount = 0;
    static inline bool _fireBoost = false;
};

}  // namespace brigade
