// The headless game through the automation port: start a category, trace
// every word of the board with the port's drag (a player's input path), see
// the board complete.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace game {
namespace {

nlohmann::json GameState(wstest::GameProcess& game) {
  return game.Client().State()["state"]["game"];
}

TEST(GameE2ETest, WordsAreFoundByDraggingAcrossTheGrid) {
  wstest::GameProcess game;
  ASSERT_TRUE(game.Start()) << game.Error();
  ASSERT_TRUE(game.AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect)) << game.Error();
  auto& client = game.Client();
  client.Frames(5);
  ASSERT_TRUE(client.Click("GameScene/Screens/Home/StartButton")["ok"].get<bool>());
  client.Frames(60);
  ASSERT_TRUE(client.Click("GameScene/Screens/Main/Scroll/Content/category_0/ItemUI")["ok"].get<bool>());
  nlohmann::json state;
  for (int i = 0; i < 600; ++i) {
    client.Frames(5);
    state = GameState(game);
    if (state["boardState"] != "Generating" && state["screenAnimating"] == false) break;
  }
  ASSERT_EQ(state["boardState"], "BoardActive") << state.dump();
  ASSERT_EQ(state["screen"], "game");
  const auto placements = state["board"]["placements"];
  ASSERT_FALSE(placements.empty());

  // The first word backwards, the others forwards.
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const auto& p = placements[i];
    const auto from = i == 0 ? p["endPoint"] : p["startPoint"];
    const auto to = i == 0 ? p["startPoint"] : p["endPoint"];
    const auto reply = client.Command({{"cmd", "drag"}, {"from", from}, {"to", to}, {"steps", 6}});
    ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    client.Frames(1);
    const auto now = GameState(game);
    EXPECT_EQ(now["foundWords"].size(), i + 1) << p.dump();
  }
  EXPECT_EQ(GameState(game)["boardState"], "Completed");
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace game
