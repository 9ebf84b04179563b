/*
 * Plays on the character grid through injected pointer input and checks layout, line snapping,
 * highlights, floating text and the colours used for them. The fixture starts the game, waits for
 * a generated board and replaces it with a fixed one, so the tests know the letter in each cell. A
 * drag then runs from the pointer through the grid to the controller, which decides whether the
 * line is a word, and back to the grid as a kept bar or a red flash. Effects that fade are
 * observed by advancing frames. The contrast calculation behind the floating text has a test of
 * its own without the game.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/Random.h"
#include "game/grid/CharacterGrid.h"
#include "game/grid/TextContrast.h"
#include "tests/game/GameFixture.h"

namespace game {
namespace {

// 8 x 8 of 'x' with "cat" in the top row from the left and "dog" down the
// last column from row 2.
Board FixedBoard() {
  Board b;
  b.rowSize = 8;
  b.columnSize = 8;
  b.boardCharacters.assign(8, std::vector<char16_t>(8, u'x'));
  b.boardCharacters[0][0] = u'c';
  b.boardCharacters[0][1] = u'a';
  b.boardCharacters[0][2] = u't';
  b.boardCharacters[2][7] = u'd';
  b.boardCharacters[3][7] = u'o';
  b.boardCharacters[4][7] = u'g';
  b.usedWords = {"cat", "dog"};
  // A placement is the word, its start, then the vertical and the horizontal step. "dog" starts at
  // (2, 7) with steps 1 and 0, so it covers (2, 7), (3, 7) and (4, 7), which must match the
  // letters set above.
  b.wordPlacements = {WordPlacement{"cat", {0, 0}, 0, 1}, WordPlacement{"dog", {2, 7}, 1, 0}};
  return b;
}

// Adds a known board and a few short readers of grid state to the game fixture.
class CharacterGridTest : public gametest::GameFixture {
 protected:
  void ShowFixedBoard() {
    Start();
    controller->SetSelectedMode(0);
    controller->StartCategory(0);
    // The generated board has to arrive before it is replaced. Otherwise it could come in later
    // and take the place of the fixed one.
    WaitForBoard();
    controller->SetActiveBoard(FixedBoard());
    Frames(1);
  }
  [[nodiscard]] Position LastEnd() const {
    auto* c = grid->LastEndCharacter();
    // Position(-1, -1) stands for no end cell, so that tests can compare without checking for
    // null.
    return c ? Position(c->Row, c->Col) : Position(-1, -1);
  }
  engine::Color BarColour(engine::GameObject* o) const { return o->GetComponent<engine::Image>()->color; }
};

TEST_F(CharacterGridTest, CellsAreSquareUpperCaseAndShareOnePitch) {
  ShowFixedBoard();
  // 640 wide, 8 columns, spacing 4 at scale 1 of an 80 cell.
  const float side = 640.0f / (8.0f + 7.0f * 4.0f / 80.0f);
  // The divisor is 8 + 28 / 80 = 8.35 cells, which gives a side of about 76.65 and a scale of
  // about 0.958. The gap shrinks by the same scale to about 3.83, and 8 sides plus 7 gaps make 640
  // again.
  EXPECT_NEAR(grid->CurrentCellSize(), side, 0.01f);
  EXPECT_NEAR(grid->CurrentScale(), side / 80.0f, 1e-4f);
  auto* cell = grid->GetCharacterGridItemByRowCol(0, 1);
  // The board holds a small "a", so the capital is made for display and the board data stays as it
  // is.
  EXPECT_EQ(cell->characterText->GetText(), "A");
  const engine::Vector2 a = CellPoint({0, 0});
  const engine::Vector2 b = CellPoint({0, 1});
  const engine::Vector2 c = CellPoint({1, 0});
  EXPECT_NEAR(b.x - a.x, grid->CellFullWidth(), 0.01f);
  EXPECT_NEAR(c.y - a.y, grid->CellFullHeight(), 0.01f);
  // Each cell owns the square of one pitch around its centre, gap included.
  const float justInside = grid->CellFullWidth() * 0.5f - 0.01f;
  EXPECT_EQ(grid->GetCharacterItemAtPosition({a.x + justInside, a.y}),
            grid->GetCharacterGridItemByRowCol(0, 0));
  // The point moves from 0.01 before the border to 0.01 past it, so the same gap changes owner
  // from the left cell to the right one.
  EXPECT_EQ(grid->GetCharacterItemAtPosition({a.x + justInside + 0.02f, a.y}), cell);
  // One whole pitch left of the first column's centre is outside the grid, and the lookup answers
  // with null instead of the nearest cell.
  EXPECT_EQ(grid->GetCharacterItemAtPosition({a.x - grid->CellFullWidth(), a.y}), nullptr);
}

// Follows one gesture from press to release. The moves are judged while the pointer is down, the
// word after it is up.
TEST_F(CharacterGridTest, DragSnapsKeepsTheLineOffGridAndJudgesItOnRelease) {
  ShowFixedBoard();
  auto& input = m_engine->Input();
  const engine::Vector2 start = CellPoint({0, 0});
  input.InjectPointerDown(start.x, start.y);
  EXPECT_TRUE(grid->IsSelecting());
  struct Step {
    Position over;
    Position expectedEnd;
  };
  const std::vector<Step> steps = {
      {{1, 2}, {1, 1}},  // two right, one down: the diagonal
      {{1, 3}, {0, 3}},  // three right, one down: horizontal
      {{0, 2}, {0, 2}},
  };
  // The steps share one drag, so each end is worked out from the fixed start at (0, 0) and not
  // from the previous end.
  for (const auto& s : steps) {
    const engine::Vector2 p = CellPoint(s.over);
    input.InjectPointerMove(p.x, p.y);
    EXPECT_EQ(LastEnd(), s.expectedEnd) << s.over.row << "," << s.over.col;
  }
  input.InjectPointerMove(start.x - 500, start.y - 500);  // off the grid
  // Off the grid there is no cell under the pointer, and the last valid end is kept.
  EXPECT_EQ(LastEnd(), Position(0, 2));
  // Taken while the bar is still in use for the drag, because the release hides it.
  const engine::Color selecting = BarColour(grid->SelectingHighlight());
  // The release also happens off the grid. The word counts because the kept line from (0, 0) to
  // (0, 2) is judged, not the pointer's place.
  input.InjectPointerUp(start.x - 500, start.y - 500);
  EXPECT_TRUE(controller->IsWordFound("cat"));
  ASSERT_EQ(grid->Highlights().size(), 1u);
  const engine::Color kept = BarColour(grid->Highlights()[0]);
  // The found word keeps the colour the player saw while dragging. Alpha is left out of the
  // comparison.
  EXPECT_EQ(kept.r, selecting.r);
  EXPECT_EQ(kept.g, selecting.g);
  EXPECT_EQ(kept.b, selecting.b);
  EXPECT_FALSE(grid->SelectingHighlight()->ActiveSelf());
  EXPECT_FALSE(grid->IsSelecting());
  engine::GameObject* floating = grid->GridOverlayContainer()->Find("found_word_floating_text");
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating->GetComponent<engine::Text>()->GetText(), "cat");
  Frames(12);  // 1.2 s: the floating text has faded and is gone
  EXPECT_EQ(grid->GridOverlayContainer()->Find("found_word_floating_text"), nullptr);
}

TEST_F(CharacterGridTest, DiagonalIsCutAtTheLastColumn) {
  ShowFixedBoard();
  auto& input = m_engine->Input();
  const engine::Vector2 a = CellPoint({0, 6});
  // Two down and one right snaps to the diagonal. From column 6 that diagonal has one more cell,
  // (1, 7), before the grid ends.
  const engine::Vector2 b = CellPoint({2, 7});
  input.InjectPointerDown(a.x, a.y);
  input.InjectPointerMove(b.x, b.y);
  EXPECT_EQ(LastEnd(), Position(1, 7));
  input.InjectPointerUp(b.x, b.y);
  // The line covers two cells with "x", so the release finds no word and leaves no bar behind.
  EXPECT_TRUE(controller->FoundWords.empty());
  EXPECT_TRUE(grid->Highlights().empty());
}

TEST_F(CharacterGridTest, InputIsIgnoredWhileTheBoardIsNotActive) {
  ShowFixedBoard();
  controller->SetActiveBoardState(BoardState::Completed);
  // These are the ends of "cat". On an active board the same gesture would find the word, so an
  // empty FoundWords shows that the state blocks it.
  const engine::Vector2 a = CellPoint({0, 0});
  const engine::Vector2 b = CellPoint({0, 2});
  auto& input = m_engine->Input();
  input.InjectPointerDown(a.x, a.y);
  EXPECT_FALSE(grid->IsSelecting());
  input.InjectPointerMove(b.x, b.y);
  input.InjectPointerUp(b.x, b.y);
  EXPECT_TRUE(controller->FoundWords.empty());
}

TEST_F(CharacterGridTest, HighlightColours) {
  ShowFixedBoard();
  grid->highlightType = HighlightType::Custom;
  // With no colours to choose from, the grid warns and falls back to white, whose parts add up to
  // 3. The alpha still comes from highlightAlpha.
  grid->customColors.clear();
  {
    wslog::Capture log;
    grid->HighlightWord({0, 0}, {0, 2}, false);
    EXPECT_TRUE(log.Contains("[CharacterGrid] Custom Colors is empty."));
    const engine::Color c = BarColour(grid->Highlights().back());
    EXPECT_EQ(c.r + c.g + c.b, 3.0f);
    EXPECT_FLOAT_EQ(c.a, grid->highlightAlpha);
  }
  grid->highlightType = HighlightType::Range;
  // Equal minimum and maximum leave the random range a single value, so the colour is known: 51 /
  // 255 = 0.2, 102 / 255 = 0.4 and 255 / 255 = 1.
  grid->redMin = grid->redMax = 51;
  grid->greenMin = grid->greenMax = 102;
  grid->blueMin = grid->blueMax = 255;
  grid->HighlightWord({2, 7}, {4, 7}, false);
  const engine::Color c = BarColour(grid->Highlights().back());
  EXPECT_FLOAT_EQ(c.r, 0.2f);
  EXPECT_FLOAT_EQ(c.g, 0.4f);
  EXPECT_FLOAT_EQ(c.b, 1.0f);
  // A vertical bar downwards is turned by -90 degrees and spans the three cells.
  auto& t = grid->Highlights().back()->Transform();
  EXPECT_NEAR(t.rotation, -90.0f, 1e-3f);
  // From the first centre to the last are two pitches, and half a cell is added at each end. The
  // width is multiplied by the scale because the bar is sized before scaling.
  EXPECT_NEAR(t.sizeDelta.x * t.localScale.x, 2 * grid->CellFullHeight() + grid->CurrentCellSize(), 0.05f);
  // Its ends stay round capsule ends: the slice border is half its thickness.
  const auto* bar = grid->Highlights().back()->GetComponent<engine::Image>();
  EXPECT_EQ(bar->type, engine::Image::Type::Sliced);
  EXPECT_FLOAT_EQ(bar->border * 2.0f, t.sizeDelta.y);
  // Clear removes the cells as well as the bars, so a lookup gives null afterwards and no cell
  // pointer may be kept across it.
  grid->Clear();
  EXPECT_TRUE(grid->Highlights().empty());
  EXPECT_EQ(grid->GetCharacterGridItemByRowCol(0, 0), nullptr);
}

TEST_F(CharacterGridTest, ANewBoardStartedByTheLastWordIsSafe) {
  ShowFixedBoard();
  // Finds "dog" straight through the controller, which leaves "cat" as the last word for the drag.
  ASSERT_TRUE(controller->OnWordSelected({2, 7}, {4, 7}).has_value());
  // The handler replaces the board while the grid is still busy with the release that found the
  // last word. It reacts to Completed alone, so the states that follow do not start yet another
  // category.
  auto c = controller->OnBoardStateChanged.Connect([this] {
    if (controller->ActiveBoardState == BoardState::Completed) controller->StartCategory(0);
  });
  Drag({0, 0}, {0, 2});
  EXPECT_EQ(controller->ActiveBoardState, BoardState::Generating);
  // After the handler returns, the release must not add the bar of the old word to the grid that
  // was cleared for the new board.
  EXPECT_TRUE(grid->Highlights().empty());
  WaitForBoard();
  EXPECT_EQ(controller->ActiveBoardState, BoardState::BoardActive);
}

TEST_F(CharacterGridTest, SettingsComeFromAViewTemplate) {
  Start();
  // The component types have to be registered before the template is loaded, so that the name
  // "CharacterGrid" can be resolved.
  RegisterGameComponents();
  wslog::Capture log;
  auto tree = m_engine->Templates().LoadFromText(R"({"name": "g", "components": [{"type": "CharacterGrid",
      "maxCellSize": 90, "spacing": [6, 2], "padding": [1, 2, 3, 4], "letterColor": "#336699",
      "highlightType": "Custom", "customColors": ["#D55E00", "#0072B2", "purple"], "highlightAlpha": 0.5}]})",
                                                 "test");
  ASSERT_TRUE(tree);
  auto* g = tree->GetComponent<CharacterGrid>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->maxCellSize, 90.0f);
  EXPECT_EQ(g->spacing.x, 6.0f);
  // Padding is given as four numbers with the bottom one last.
  EXPECT_EQ(g->padding.bottom, 4);
  // The blue part of #336699 is hex 99, and 153 / 255 = 0.6.
  EXPECT_NEAR(g->letterColor.b, 0.6f, 1e-3f);
  EXPECT_EQ(g->highlightType, HighlightType::Custom);
  EXPECT_EQ(g->customColors.size(), 2u);  // the bad entry is skipped with a warning
  EXPECT_TRUE(log.Contains("customColors"));
  EXPECT_EQ(g->highlightAlpha, 0.5f);
}

// A drag across letters that spell no word flashes red and raises the
// event the screens play a soft sound on; a tap on one letter or a found
// word does neither.
TEST_F(CharacterGridTest, WrongDragFlashesAndIsReported) {
  ShowFixedBoard();
  int wrong = 0;
  // Declared after the counter it writes to, so it is destroyed before the counter is.
  engine::ScopedConnection c = grid->OnWrongSelection.Connect([&] { ++wrong; });
  struct Case {
    const char* name;
    Position from, to;
    bool wrongDrag;
  };
  // The order of the cases matters. The third finds "cat", and the fourth repeats the same drag,
  // which now counts as wrong because the word has already been found.
  const Case cases[] = {
      {"no word", {5, 0}, {5, 3}, true},
      {"a single letter", {5, 0}, {5, 0}, false},
      {"a word", {0, 0}, {0, 2}, false},
      {"the same word again", {0, 0}, {0, 2}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The counter runs on through all cases, so each one is judged by its own increase.
    const int before = wrong;
    Drag(k.from, k.to);
    EXPECT_EQ(wrong - before, k.wrongDrag ? 1 : 0);
    EXPECT_EQ(grid->GridOverlayContainer()->Find("wrong_selection") != nullptr, k.wrongDrag);
    // Lets the flash run out before the next case, which could otherwise mistake it for its own.
    Frames(5);  // the flash is short
    EXPECT_EQ(grid->GridOverlayContainer()->Find("wrong_selection"), nullptr);
  }
}

// Two bars found one after the other never share a colour.
TEST_F(CharacterGridTest, ConsecutiveBarsDifferInColour) {
  ShowFixedBoard();
  grid->highlightType = HighlightType::Custom;
  grid->customColors = {engine::Color(1, 0, 0), engine::Color(0, 0.6f, 0), engine::Color(0, 0, 1)};
  // If each of the three colours were drawn freely, a neighbouring pair would match one time in
  // three. Passing 39 pairs by luck is therefore next to impossible.
  for (int i = 0; i < 40; ++i) grid->HighlightWord({5, 0}, {5, 3}, false);
  const auto& bars = grid->Highlights();
  for (std::size_t i = 1; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(BarColour(bars[i]) == BarColour(bars[i - 1]));
  }
}

// The selection bar is made before the first word is found; its colour is
// not a found word's, so the first found word may take it.
TEST_F(CharacterGridTest, TheSelectionBarsColourDoesNotHoldBackTheFirstFoundWord) {
  ShowFixedBoard();
  const engine::Color selection = BarColour(grid->SelectingHighlight());
  const float sum = selection.r + selection.g + selection.b;
  // Black or white, whichever lies further from the selection colour, so that the two custom
  // colours cannot be confused in the final check.
  const engine::Color far = sum > 1.5f ? engine::Color(0, 0, 0) : engine::Color(1, 1, 1);
  grid->highlightType = HighlightType::Custom;
  grid->customColors = {engine::Color(selection.r, selection.g, selection.b), far};
  // A seed whose first draw is the selection bar's colour.
  std::uint64_t seed = 1;
  while (Random(seed).Index(2) != 0 && seed < 64) ++seed;
  // The search above stops at 64 at the latest, so this confirms that it really found a seed with
  // 0 as its first draw.
  ASSERT_EQ(Random(seed).Index(2), 0);
  // The grid now draws index 0 first, the selection bar's own colour. If that bar counted as the
  // previous one, the no-repeat rule would turn the pick into the other colour.
  grid->SetSeed(seed);
  grid->HighlightWord({0, 0}, {0, 2}, false);
  const engine::Color c = BarColour(grid->Highlights().back());
  EXPECT_FLOAT_EQ(c.r, selection.r);
  EXPECT_FLOAT_EQ(c.g, selection.g);
  EXPECT_FLOAT_EQ(c.b, selection.b);
}

// The floating word is readable on the white board (4.5:1), fades in rather
// than appearing at full strength, and stays inside the grid however long.
TEST_F(CharacterGridTest, FloatingWordIsReadableFadesInAndStaysInsideTheGrid) {
  ShowFixedBoard();
  const engine::Rect area = grid->GridOverlayContainer()->Transform().LocalRect();
  struct Case {
    const char* word;
    engine::Color bar;
    engine::Vector2 at;
  };
  // The bar colours are all light and would be hard to read on white as they are. The second word
  // starts 10 units from the right edge and the third 5 from the left, so text centred there would
  // stick out unless it is moved or shrunk.
  const Case cases[] = {
      {"cat", engine::Color(1.0f, 0.92f, 0.3f), area.Center()},
      {"extraordinarily long word indeed", engine::Color(0.6f, 0.9f, 1.0f), {area.XMax() - 10, area.y + 50}},
      {"kangaroo", engine::Color(0.9f, 0.9f, 0.9f), {area.x + 5, area.y + 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    engine::GameObject& o = grid->ShowFoundWordText(c.word, c.bar, c.at);
    auto* text = o.GetComponent<engine::Text>();
    EXPECT_FLOAT_EQ(text->color.a, 0.0f) << "starts transparent";
    Frames(2);  // past the fade-in
    EXPECT_GT(text->color.a, 0.5f);
    // Contrast is measured at full opacity, since the text may still be fading at this moment.
    EXPECT_GE(TextContrast::Ratio(text->color.WithAlpha(1), engine::Color::White()), TextContrast::kNormalText);
    const auto& t = o.Transform();
    // The text may have been scaled down to fit, so the width on screen is its size times its
    // scale. Half of it reaches to each side of the anchored position.
    const float half = t.Size().x * t.localScale.x * 0.5f;
    const float x = t.anchoredPosition.x;
    EXPECT_GE(x - half, area.x - 0.5f);
    EXPECT_LE(x + half, area.XMax() + 0.5f);
  }
}

TEST(TextContrastTest, KnownRatiosAndReadableColours) {
  // These are the two ends of the contrast scale: 21 for black on white, and 1 for a colour on
  // itself.
  EXPECT_NEAR(TextContrast::Ratio(engine::Color::Black(), engine::Color::White()), 21.0f, 0.01f);
  EXPECT_NEAR(TextContrast::Ratio(engine::Color::White(), engine::Color::White()), 1.0f, 1e-4f);
  // #777777 on white is the classic just-below-AA grey (4.48:1).
  const engine::Color grey = *engine::Color::FromHex("#777777");
  EXPECT_NEAR(TextContrast::Ratio(grey, engine::Color::White()), 4.48f, 0.01f);
  for (const char* hex : {"#FFEB3B", "#777777", "#00BCD4", "#FFFFFF", "#1A237E"}) {
    SCOPED_TRACE(hex);
    const engine::Color c = *engine::Color::FromHex(hex);
    const engine::Color r = TextContrast::Readable(c, engine::Color::White());
    EXPECT_GE(TextContrast::Ratio(r, engine::Color::White()), TextContrast::kNormalText);
    // A colour that already reaches the limit must come back unchanged, so readable bar colours
    // are not darkened needlessly. #777777 at 4.48 just misses 4.5 and does have to change.
    if (TextContrast::Ratio(c, engine::Color::White()) >= TextContrast::kNormalText) EXPECT_EQ(r, c);
  }
}

}  // namespace
}  // namespace game
