// The first-start guide: the very first board shows the drag along a word,
// a press ends it, and no later board (nor a later start) shows it again.
#include "engine/input/InputSystem.h"
#include "game/screens/DragGuide.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game {
namespace {

class DragGuideTest : public ScreenFixture {
 protected:
  engine::GameObject* Guide() { return eng().Root().FindRecursive("DragGuide"); }
};

TEST_F(DragGuideTest, ShownOnTheFirstBoardOnlyAndEndedByAPress) {
  ASSERT_FALSE(UserDefault::getInstance().getBoolForKey(DragGuide::kShownKey, false));
  StartGame();
  Frames(1);
  ASSERT_NE(Guide(), nullptr);
  EXPECT_TRUE(UserDefault::getInstance().getBoolForKey(DragGuide::kShownKey, false));
  eng().Input().InjectPointerDown(10, 10);
  Frames(2);
  EXPECT_EQ(Guide(), nullptr);

  StartGame(1);
  Frames(1);
  EXPECT_EQ(Guide(), nullptr) << "once ever";
}

TEST_F(DragGuideTest, EndsByItselfAfterAFewTraces) {
  StartGame();
  Frames(1);
  ASSERT_NE(Guide(), nullptr);
  for (int i = 0; i < 1000 && Guide() != nullptr; ++i) Frames(1);
  EXPECT_EQ(Guide(), nullptr);
}

}  // namespace
}  // namespace game
