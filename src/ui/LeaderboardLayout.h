#pragma once

namespace brigade {

class FinishLeaderBoardController;
class GameObject;
class LeaderboardController;
class Transform;

// The authored look of both boards, as object trees on a canvas, at the
// 1080 x 1920 reference. Call them while a scene or template is being built,
// so that the controllers and rows see their fields when they are created.
class LeaderboardLayout {
public:
    static constexpr int FINISH_ROW_COUNT = 5;

    // The live board in the top-left corner of an overlay canvas: three rows
    // and, below a gap, the player's own row.
    static LeaderboardController& BuildLive(Transform& canvas);

    // The end-of-level table: its rows top to bottom in `area` (a rect in a
    // menu), under a heading. The controller goes on `host`, which must be
    // active from the level's start: it collects the teams' results while
    // the menus are still hidden.
    static FinishLeaderBoardController& BuildFinish(GameObject& host, Transform& area, int rowCount = FINISH_ROW_COUNT);
};

}  // namespace brigade
