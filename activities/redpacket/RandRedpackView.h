#pragma once
// The random red packet (view 18): a lucky draw of points (a share of the
// random red-packet task's prize) or the game's coins. Closing takes it once;
// a video takes it twice. The points are claimed from the server (event
// 100/2005), which pays its own amount; the coins go to the puzzle game's
// gold through SetAddGold and are said in a tip.

#include <functional>
#include <utility>
#include <vector>

#include "ui/UIBaseView.h"
#include "ui/kit/RewardVideo.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class RandRedpackView : public UIBaseView {
 public:
  // The picture slots of the template; only Points and Coins are drawn.
  enum RewardType { Points = 0, FreeBox = 1, RaidCoupon = 2, Diamonds = 3, Coins = 4 };
  static constexpr int kTaskId = 52003;
  static constexpr int kCoins = 1000;  // coins of one coin draw

  // Where won coins go (the game controller's AddGold); empty: nowhere.
  static std::function<void(int)> SetAddGold(std::function<void(int)> addGold) {
    return std::exchange(s_addGold, std::move(addGold));
  }

  // The draw for r in [0, 1] (and u in [0.7, 1] for the points), with the
  // task's prize; without the task a points draw becomes coins.
  struct Draw {
    int rewardType = Coins;
    int score = 0;
  };
  [[nodiscard]] static Draw DrawReward(double r, double u, const int* taskPrize);
  // The points a claim asks for: the drawn score once, or twice after the
  // video, never negative and never more than an int holds.
  [[nodiscard]] static int PointsToClaim(int score, int multiple);

  void InitView(ENUM_VIEWS id) override;
  void CloseClick();
  void RewardClick();
  void GetReward(int multiple);
  // Binds the children of the view's template.
  void Awake() override;

  int score = 0;
  int rewardType = Coins;
  std::vector<engine::GameObject*> rewards;  // one picture per reward type
  engine::Text* labText1 = nullptr;
  engine::Text* labText2 = nullptr;
  engine::GameObject* btnReward = nullptr;
  engine::GameObject* btnClose = nullptr;

 private:
  void Show();

  static inline std::function<void(int)> s_addGold;
  bool m_paid = false;
  RewardVideo::Token m_alive = RewardVideo::NewToken();
};
