// The home screen's mode and difficulty pickers and the daily card, in the
// headless game scene: each mode is reached through its buttons and its
// board plays to the end.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/TextUtil.h"
#include "game/screens/UIHome.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game {
namespace {

class UIHomeTest : public ScreenFixture {
 protected:
  UIHome& home() { return *UIHome::instance; }
  static void Press(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->ActiveInHierarchy());
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // Steps the mode picker with its arrows until it shows `name`.
  void PickMode(const std::string& name) {
    while (home().ModeLeft->ActiveSelf()) Press(home().ModeLeft);
    while (home().Mode->GetText() != name) {
      ASSERT_TRUE(home().ModeRight->ActiveSelf()) << "no mode named " << name;
      Press(home().ModeRight);
    }
  }
  // Every word found in the order the word list asks for them.
  void FindWordsInListOrder() {
    const Board board = *controller().ActiveBoard;
    for (const auto& entry : board.usedWords) {
      for (const auto& p : board.wordPlacements) {
        if (p.word == TextUtil::RemoveSpaces(entry)) {
          ASSERT_TRUE(controller().OnWordSelected(p.startingPosition, p.EndPosition()).has_value()) << entry;
        }
      }
    }
  }
};

TEST_F(UIHomeTest, EveryModeIsReachableFromHomeAndPlaysToTheEnd) {
  struct Case {
    std::string mode;
    bool timed, sequential;
  };
  const Case cases[] = {{"Casual", false, false}, {"Timed", true, false}, {"Sequential", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    screens().Show("home", false, false);
    Frames(1);
    PickMode(c.mode);
    EXPECT_EQ(controller().SelectedMode()->modeName, c.mode);
    Press(home().startButton);
    controller().StartCategory(0);
    screens().Show("game", false, false);
    ASSERT_TRUE(FramesUntilBoard());
    EXPECT_EQ(controller().IsTimedMode(), c.timed);
    EXPECT_EQ(controller().IsSequentialMode(), c.sequential);
    // The extra-time button and the clock bar only against a clock.
    EXPECT_EQ(gameScreen().delay->ActiveSelf(), c.timed);
    EXPECT_EQ(topBar().progress->GetGameObject().ActiveSelf(), c.timed);
    FindWordsInListOrder();
    EXPECT_EQ(controller().ActiveBoardState, BoardState::Completed);
  }
}

TEST_F(UIHomeTest, ModeArrowsStopAtTheEndsOfTheList) {
  PickMode("Casual");
  EXPECT_FALSE(home().ModeLeft->ActiveSelf());
  PickMode("Sequential");
  EXPECT_FALSE(home().ModeRight->ActiveSelf());
  home().ClickModeRight();
  EXPECT_EQ(controller().SelectedMode()->modeName, "Sequential");
}

TEST_F(UIHomeTest, DailyCardFollowsItsSource) {
  EXPECT_FALSE(home().dailyCard->ActiveSelf()) << "no source: no card";
  std::optional<std::string> state;
  int opened = 0;
  const auto previous = UIHome::SetDailySource({[&] { return state; }, [&] { ++opened; }});
  home().UpdateDailyCard();
  EXPECT_FALSE(home().dailyCard->ActiveSelf()) << "no puzzle today: no card";
  state = "Solved in 1:05";
  home().UpdateDailyCard();
  ASSERT_TRUE(home().dailyCard->ActiveSelf());
  EXPECT_EQ(home().dailyState->GetText(), "Solved in 1:05");
  Press(home().dailyCard);
  EXPECT_EQ(opened, 1);
  UIHome::SetDailySource(previous);
}

}  // namespace
}  // namespace game
