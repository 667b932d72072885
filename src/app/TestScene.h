#pragma once

namespace brigade {

class Scene;

// A street corner with a few buildings, trees and people, shown while a
// level has nothing to draw (no city loaded), so the window is never blank.
class TestScene {
public:
    static void Build(Scene& scene);
};

}  // namespace brigade
