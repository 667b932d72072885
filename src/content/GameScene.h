#pragma once

namespace brigade {

class Engine;

// The recipe of the one game scene: which singletons exist, in which order.
class GameScene {
public:
    static constexpr int INDEX = 0;
    // Registers the content loaders and the scene recipe with the engine.
    static void Install(Engine& engine);
    static void Build();
};

}  // namespace brigade
