#pragma once

struct rcConfig;
struct rcCompactHeightfield;

namespace brigade {

// Steps of Recast's build done for the shape of a level's ground, each
// giving what Recast's own steps give, field for field, for a fraction of
// their work:
// - LayGround: rasterising a flat ground that covers the whole field clips
//   its two triangles to every cell, only to give every column the same
//   span; compacting that field then searches each column's neighbours for
//   spans it already knows. The span is worked out once, as the rasteriser
//   works it out, and the compact field is written straight from it.
// - ErodeOneCell: eroding by one cell takes exactly the spans on the edge of
//   the walkable area (those with a side that has no walkable neighbour):
//   every other span is at least a cell from the edge, so the distance
//   transform Recast runs to measure that is not needed.
// - DistanceField: with one span a column, the distance transform and its
//   blur run on rows of plain cells, each cell's neighbours a fixed step
//   away, instead of looking every neighbour up through its column.
// LayGround answers false when memory runs out or the ground lies outside
// the field's height; DistanceField, having changed nothing, where a column
// holds two spans or memory runs out (the caller then runs Recast's own
// step); ErodeOneCell always succeeds.
class GroundFieldSteps {
public:
    // rcCreateHeightfield of the field `cfg` describes, rcRasterizeTriangles
    // of a flat rectangle at height `groundY` whose corners are the field's
    // corners (area RC_WALKABLE_AREA), then rcBuildCompactHeightfield with
    // the config's agent height and climb.
    static bool LayGround(const rcConfig& cfg, float groundY, rcCompactHeightfield& chf);
    // rcErodeWalkableArea with a radius of one cell.
    static bool ErodeOneCell(rcCompactHeightfield& chf);
    // rcBuildDistanceField for a field of one layer.
    static bool DistanceField(rcCompactHeightfield& chf);
};

}  // namespace brigade
