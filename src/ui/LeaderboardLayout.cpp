#include "ui/LeaderboardLayout.h"

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/FinishLeaderBoardController.h"
#include "ui/FinishLeaderboardRow.h"
#include "ui/LeaderboardController.h"
#include "ui/LeaderboardRow.h"
#include "ui/TextContrast.h"

namespace brigade {

namespace {

constexpr int FONT_SIZE = 40;

// Live board, in reference pixels.
constexpr Vector2 LIVE_MARGIN{24, 24};
constexpr float LIVE_WIDTH = 470;
constexpr float LIVE_ROW_HEIGHT = 62;
constexpr float LIVE_ROW_GAP = 8;
constexpr float PLAYER_ROW_GAP = 22;

// Finish table.
constexpr float HEADING_HEIGHT = 56;
constexpr float FINISH_ROW_HEIGHT = 92;
constexpr float FINISH_ROW_GAP = 12;
constexpr float SKULL_SIZE = 64;
// Column edges as fractions of the row's width.
constexpr float PLACE_END = 0.14f, NAME_END = 0.62f, SCORE_END = 0.82f;

const Color HEADING_COLOR = Color::FromBytes(255, 255, 255, 200);
// Under each live row's own translucent background: the board sits over the
// city, and a sunlit sidewalk behind a row would leave no colour readable on
// it. With this plate the row stays dark over anything.
const Color LIVE_ROW_BACKING = Color::FromBytes(14, 18, 30, 200);

RectTransform& Node(const char* name, Transform& parent) {
    return Scene::Current().CreateGameObject(name, &parent).AddComponent<RectTransform>();
}

// A strip of the parent's width, `top` pixels below its top edge.
RectTransform& Strip(const char* name, Transform& parent, float top, float height) {
    RectTransform& r = Node(name, parent);
    r.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, height});
    return r;
}

// A column between two fractions of the parent's width, inset horizontally.
RectTransform& Column(const char* name, Transform& parent, float from, float to, float inset = 12) {
    RectTransform& r = Node(name, parent);
    r.Set({from, 0}, {to, 1}, {0.5f, 0.5f}, {}, {-2 * inset, 0});
    return r;
}

Text& Label(RectTransform& rect, TextAlignment alignment, int fontSize = FONT_SIZE) {
    Text& text = rect.gameObject().AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.raycastTarget = false;
    return text;
}

Image& Background(GameObject& go, const Color& color) {
    Image& image = go.AddComponent<Image>();
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

LeaderboardRow& LiveRow(const char* name, Transform& board, float top) {
    RectTransform& rect = Strip(name, board, top, LIVE_ROW_HEIGHT);
    auto& row = rect.gameObject().AddComponent<LeaderboardRow>();
    // The first child holds everything the row shows; it is what pulses,
    // about its left edge, so that a pulse never pushes it off the screen.
    RectTransform& container = Node("Container", rect.transform());
    container.Stretch();
    container.pivot = {0, 0.5f};
    Background(container.gameObject(), LIVE_ROW_BACKING);
    RectTransform& background = Node("Background", container.transform());
    background.Stretch();
    row.rowImage = &Background(background.gameObject(), LeaderboardRow::ROW_COLOR);
    row.textBackdrop =
        TextContrast::Over(LeaderboardRow::ROW_COLOR, TextContrast::Over(LIVE_ROW_BACKING, Color::white()));
    row.placePrefix = "#";
    row.nameText = &Label(Column("Name", container.transform(), 0, 0.75f, 18), TextAlignment::MiddleLeft);
    row.scoreText = &Label(Column("Score", container.transform(), 0.75f, 1, 18), TextAlignment::MiddleRight);
    return row;
}

FinishLeaderboardRow& FinishRow(Transform& area, float top) {
    RectTransform& rect = Strip("Row", area, top, FINISH_ROW_HEIGHT);
    auto& row = rect.gameObject().AddComponent<FinishLeaderboardRow>();
    row.rowImage = &Background(rect.gameObject(), FinishLeaderboardRow::ROW_COLOR);
    // Whatever panel the table is laid on, the row is no lighter than over white.
    row.textBackdrop = TextContrast::Over(FinishLeaderboardRow::ROW_COLOR, Color::white());
    row.placePostfix = ".";
    row.placeText = &Label(Column("Place", rect.transform(), 0, PLACE_END), TextAlignment::MiddleCenter);
    RectTransform& skull = Node("Skull", rect.transform());
    skull.Set({PLACE_END / 2, 0.5f}, {PLACE_END / 2, 0.5f}, {0.5f, 0.5f}, {}, {SKULL_SIZE, SKULL_SIZE});
    row.skull = &Background(skull.gameObject(), Color::white());
    row.skull->sprite = Sprite{"Icons/Skull"};
    row.nameText = &Label(Column("Name", rect.transform(), PLACE_END, NAME_END), TextAlignment::MiddleLeft);
    row.scoreText = &Label(Column("Score", rect.transform(), NAME_END, SCORE_END), TextAlignment::MiddleCenter);
    row.firesText = &Label(Column("Fires", rect.transform(), SCORE_END, 1), TextAlignment::MiddleCenter);
    return row;
}

}  // namespace

LeaderboardController& LeaderboardLayout::BuildLive(Transform& canvas) {
    RectTransform& root = Node("LiveBoard", canvas);
    const float height = 4 * LIVE_ROW_HEIGHT + 2 * LIVE_ROW_GAP + PLAYER_ROW_GAP;
    root.Set({0, 1}, {0, 1}, {0, 1}, {LIVE_MARGIN.x, -LIVE_MARGIN.y}, {LIVE_WIDTH, height});
    auto& board = root.gameObject().AddComponent<LeaderboardController>();
    const float step = LIVE_ROW_HEIGHT + LIVE_ROW_GAP;
    board.row1 = &LiveRow("Row1", root.transform(), 0);
    board.row2 = &LiveRow("Row2", root.transform(), step);
    board.row3 = &LiveRow("Row3", root.transform(), 2 * step);
    board.playerLastRow = &LiveRow("PlayerRow", root.transform(), 3 * step - LIVE_ROW_GAP + PLAYER_ROW_GAP);
    // Until enough teams are on the field the lower rows have nothing to show.
    board.row2->transform().GetChild(0).gameObject().SetActive(false);
    board.row3->transform().GetChild(0).gameObject().SetActive(false);
    board.playerLastRow->gameObject().SetActive(false);
    return board;
}

FinishLeaderBoardController& LeaderboardLayout::BuildFinish(GameObject& host, Transform& area, int rowCount) {
    auto& board = host.AddComponent<FinishLeaderBoardController>();
    RectTransform& heading = Strip("Heading", area, 0, HEADING_HEIGHT);
    for (auto [name, from, to, caption] :
         {std::tuple{"Score", NAME_END, SCORE_END, "Score"}, std::tuple{"Fires", SCORE_END, 1.0f, "Fires"}}) {
        Text& text = Label(Column(name, heading.transform(), from, to), TextAlignment::MiddleCenter, 36);
        text.SetText(caption);
        text.SetColor(HEADING_COLOR);
    }
    for (int i = 0; i < rowCount; ++i)
        board.rows.push_back(&FinishRow(area, HEADING_HEIGHT + i * (FINISH_ROW_HEIGHT + FINISH_ROW_GAP)));
    return board;
}

}  // namespace brigade
