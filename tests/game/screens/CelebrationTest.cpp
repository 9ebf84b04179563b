// The celebration of a completed board: confetti over the scene that ends
// by itself within a second, or at once on a new press, and never takes the
// press away from what lies under it.
#include "engine/input/InputSystem.h"
#include "game/screens/Celebration.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game {
namespace {

class CelebrationTest : public ScreenFixture {
 protected:
  engine::GameObject* Confetti() { return eng().Root().FindRecursive("Celebration"); }
};

TEST_F(CelebrationTest, ACompletedBoardCelebratesForUnderASecond) {
  StartGame();
  FindAllWords();
  ASSERT_EQ(controller().ActiveBoardState, BoardState::Completed);
  Frames(1);
  engine::GameObject* confetti = Confetti();
  ASSERT_NE(confetti, nullptr);
  EXPECT_EQ(confetti->ChildCount(), static_cast<std::size_t>(Celebration::kPieces));
  // The test clock steps a fixed time per frame: run a little over the length.
  for (int i = 0; i < 200 && Confetti() != nullptr; ++i) Frames(1);
  EXPECT_EQ(Confetti(), nullptr);
}

TEST_F(CelebrationTest, APressEndsItAndStillReachesThePopupUnderIt) {
  StartGame();
  FindAllWords();
  Frames(1);
  ASSERT_NE(Confetti(), nullptr);
  engine::GameObject* hit = eng().Input().Raycast(360, 640);
  EXPECT_TRUE(hit == nullptr || hit->GetComponentInParent<Celebration>() == nullptr) << "the confetti takes no press";
  eng().Input().InjectPointerDown(360, 640);
  Frames(2);
  EXPECT_EQ(Confetti(), nullptr);
}

}  // namespace
}  // namespace game
