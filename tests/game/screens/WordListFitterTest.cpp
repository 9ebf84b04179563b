/*
 * Checks the scale that makes a word list fit its area, computed from plain sizes without a scene.
 */
#include <gtest/gtest.h>

#include "game/screens/WordListFitter.h"

namespace game {
namespace {

TEST(WordListFitterTest, ShrinksOnlyWhatDoesNotFit) {
  struct Case {
    const char* name;
    float availW, availH, needW, needH, scale;
  };
  // The smaller ratio of available to needed size wins, kept between 0.1 and 1: for 1200 by 250,
  // 600/1200 = 0.5 beats 200/250 = 0.8.
  const Case cases[] = {
      {"fits", 600, 200, 500, 150, 1.0f},
      {"too wide", 600, 200, 800, 150, 0.75f},
      {"too tall", 600, 200, 300, 400, 0.5f},
      {"both: the tighter wins", 600, 200, 1200, 250, 0.5f},
      {"nothing laid out yet", 600, 200, 0, 0, 1.0f},
      {"no room at all: clamped", 0, 0, 500, 100, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(WordListFitter::FitScale(c.availW, c.availH, c.needW, c.needH), c.scale);
  }
}

}  // namespace
}  // namespace game
