#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace brigade {

class Scene;

// A fingerprint of a running game, equal for two runs exactly when they
// went the same way: FNV-1a over every character's role and position,
// every captain's score and team size, every fire, the level counters and
// what both boards show. Floats go in by bit pattern, so the smallest drift
// shows.
class StateHash {
public:
    static std::uint64_t Of(const Scene& scene);
    // What the live board and the end-of-level board show, one line a
    // visible row, top to bottom: "live 1. YOU 120", "finish 1st YOU 120 3"
    // (a defeated team's row says "dead" in place of its place).
    static std::vector<std::string> BoardRows(const Scene& scene);
    // Sixteen hex digits.
    static std::string Text(std::uint64_t hash);
};

}  // namespace brigade
