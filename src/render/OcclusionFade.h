#pragma once
#include <cstdint>
#include <unordered_map>

namespace brigade {

// How see-through each shape that stands in front of the leader is drawn.
// A shape that starts to cover the leader fades to FADED over SECONDS and
// comes back the same way once it no longer does. Only the renderer keeps
// this; the game never sees it.
class OcclusionFade {
public:
    static constexpr float FADED = 0.3f;
    static constexpr float SECONDS = 0.15f;

    // A new frame, `deltaTime` seconds after the last one.
    void BeginFrame(float deltaTime);
    // The opacity to draw shape `id` with this frame, given whether it covers the leader now.
    float Opacity(int id, bool covers);
    // Shapes not asked about this frame (off screen, gone) are forgotten.
    void EndFrame();

    std::size_t fadingCount() const { return _entries.size(); }

private:
    struct Entry {
        float opacity = 1;
        std::uint32_t frame = 0;
    };
    // Looked up by id only; the order of the entries never matters.
    std::unordered_map<int, Entry> _entries;
    float _step = 0;
    std::uint32_t _frame = 0;
};

}  // namespace brigade
