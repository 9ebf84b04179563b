#include <gtest/gtest.h>

#include "engine/CanvasSize.h"
#include "game/screens/GameScreenLayout.h"
#include "game/screens/ScreenFit.h"

namespace game {
namespace {

bool Inside(const engine::Rect& r, engine::Vector2 screen) {
  return r.x >= 0 && r.y >= 0 && r.XMax() <= screen.x + 0.01f && r.YMax() <= screen.y + 0.01f;
}
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// For every canvas a window can have, the game screen's parts stay on the
// screen, never overlap, the board stays square, and the extra room of a tall
// phone goes to the word list; landscape puts the list beside the board.
TEST(GameScreenLayoutTest, PartsFitEveryCanvasWithoutOverlapping) {
  struct Case {
    int windowW, windowH;
    bool beside;
  };
  const Case cases[] = {{720, 1280, false}, {1080, 2340, false}, {1080, 2520, false},
                        {1280, 720, true},  {2400, 1080, true},  {768, 1024, false}};
  const auto base = GameScreenLayout::For({720, 1280});
  for (const Case& c : cases) {
    const engine::CanvasSize canvas = engine::CanvasSize::ForWindow(c.windowW, c.windowH);
    const engine::Vector2 screen{static_cast<float>(canvas.width), static_cast<float>(canvas.height)};
    SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
    const auto l = GameScreenLayout::For(screen);
    for (const auto* r : {&l.board, &l.words, &l.powerups}) {
      EXPECT_TRUE(Inside(*r, screen)) << r->x << "," << r->y << " " << r->width << "x" << r->height;
      EXPECT_GT(r->width, 0.0f);
      EXPECT_GT(r->height, 0.0f);
    }
    EXPECT_FALSE(Overlap(l.board, l.words));
    EXPECT_FALSE(Overlap(l.board, l.powerups));
    EXPECT_FALSE(Overlap(l.words, l.powerups));
    EXPECT_FLOAT_EQ(l.board.width, l.board.height);
    EXPECT_EQ(l.words.x > l.board.XMax(), c.beside);
    if (!c.beside) {
      EXPECT_FLOAT_EQ(l.words.height - base.words.height, screen.y - 1280.0f)
          << "the list takes the extra room";
    }
  }
  // The design canvas keeps the design layout.
  EXPECT_FLOAT_EQ(base.board.y, GameScreenLayout::kPortraitTop);
  EXPECT_FLOAT_EQ(base.board.width, 688.0f);
  EXPECT_FLOAT_EQ(base.words.height, 196.0f);
  EXPECT_FLOAT_EQ(base.powerups.y, 1146.0f);
}

TEST(ScreenFitTest, ShrinksToFitButNeverGrows) {
  struct Case {
    engine::Vector2 parent;
    float scale;
  };
  const Case cases[] = {
      {{720, 1280}, 1.0f}, {{720, 1560}, 1.0f}, {{1280, 720}, 0.5625f}, {{600, 1280}, 600.0f / 720}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parent.x << "x" << c.parent.y);
    EXPECT_FLOAT_EQ(ScreenFit::ScaleFor({720, 1280}, c.parent), c.scale);
  }
}

// With a landscape height, a wide screen gets a design of its own that fills
// the safe area across; portrait keeps the column, and without it the column
// is shrunk as before.
TEST(ScreenFitTest, LandscapeDesignFillsTheSafeAreaAcross) {
  struct Case {
    const char* what;
    engine::Vector2 parent;
    engine::SafeArea safe;
    float landscapeHeight;
    float scale;
    engine::Vector2 size;
    float centreY;
  };
  const Case cases[] = {
      {"portrait keeps the column", {720, 1280}, {}, 720, 1.0f, {720, 1280}, 0.0f},
      {"landscape", {1280, 720}, {}, 720, 1.0f, {1280, 720}, 0.0f},
      {"wide landscape", {1560, 720}, {}, 720, 1.0f, {1560, 720}, 0.0f},
      {"camera hole on one side keeps both sides clear", {1280, 720}, {0, 0, 0, 60}, 720, 1.0f, {1160, 720}, 0.0f},
      {"insets above and below shrink it", {1280, 720}, {40, 0, 40, 0}, 720, 640.0f / 720, {1280 * 720.0f / 640, 720},
       0.0f},
      {"a notch at the top moves it down", {1280, 720}, {72, 0, 0, 0}, 720, 648.0f / 720, {1280 * 720.0f / 648, 720},
       -36.0f},
      {"no landscape height: the column shrunk", {1280, 720}, {}, 0, 0.5625f, {720, 1280}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenFit::Fit fit = ScreenFit::For({720, 1280}, c.parent, c.safe, c.landscapeHeight);
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
    EXPECT_FLOAT_EQ(fit.size.x, c.size.x);
    EXPECT_FLOAT_EQ(fit.size.y, c.size.y);
    EXPECT_FLOAT_EQ(fit.centreY, c.centreY);
  }
}

}  // namespace
}  // namespace game
