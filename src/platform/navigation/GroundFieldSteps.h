#pragma once

class rcContext;
struct rcHeightfield;
struct rcCompactHeightfield;

namespace brigade {

// Four steps of Recast's build done for the shape of a level's ground, each
// giving what Recast's own step gives, field for field, for a fraction of
// its work:
// - CoverGround: rasterising a flat ground that covers the whole field
//   clips its two triangles to every cell, only to give every column the
//   same span; the span is worked out once, as the rasteriser works it out,
//   and laid on every column.
// - Compact: a heightfield with at most one span in each column (one flat
//   layer, as a level's ground is) compacts without searching each
//   neighbour column's spans.
// - ErodeOneCell: eroding by one cell takes exactly the spans on the edge of
//   the walkable area (those with a side that has no walkable neighbour):
//   every other span is at least a cell from the edge, so the distance
//   transform Recast runs to measure that is not needed.
// - DistanceField: with one span a column, the distance transform and its
//   blur run on rows of plain cells, each cell's neighbours a fixed step
//   away, instead of looking every neighbour up through its column.
// Compact and DistanceField answer false, having changed nothing, where they
// do not apply or memory runs out; the caller then runs Recast's own step. CoverGround, like
// the rasteriser, answers false only when memory runs out; ErodeOneCell
// always succeeds.
class GroundFieldSteps {
public:
    // rcRasterizeTriangles of a flat rectangle at height `groundY` whose
    // corners are the field's corners (area RC_WALKABLE_AREA), into an
    // empty field.
    static bool CoverGround(rcContext& ctx, rcHeightfield& hf, float groundY, int flagMergeThr);
    // rcBuildCompactHeightfield for a heightfield of one layer.
    static bool Compact(const rcHeightfield& hf, int walkableHeight, int walkableClimb, rcCompactHeightfield& chf);
    // rcErodeWalkableArea with a radius of one cell.
    static bool ErodeOneCell(rcCompactHeightfield& chf);
    // rcBuildDistanceField for a field of one layer.
    static bool DistanceField(rcCompactHeightfield& chf);
};

}  // namespace brigade
