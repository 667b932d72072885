#pragma once

namespace brigade {

// Where a fill starts: the edge a horizontal (Left, Right) or vertical
// (Bottom, Top) fill grows from, or the direction from the centre in which a
// radial fill's slice begins.
enum class FillOrigin { Bottom, Right, Top, Left };

}  // namespace brigade
