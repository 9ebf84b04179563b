#pragma once
// The seven-day sign-in's two views. View 24 (DaySignRewardGetShowView)
// shows the reward of the day to sign; closing it signs the day and opens
// view 23 (UIDaySignView), the seven days of the round with the signed ones
// marked (today's with an animation when it has just been signed).

#include <array>

#include "activities/sign/SevenDayRewards.h"
#include "engine/tween/TweenRunner.h"
#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class DaySignRewardGetShowView : public UIBaseView {
 public:
  void Awake() override;

  void InitView(ENUM_VIEWS id) override;
  void InitView(ENUM_VIEWS id, const ViewParams&) override { InitView(id); }
  // Signs the day, reports the red-packet days to the server, opens view 23.
  void CloseView() override;

  // The first and second line for a reward (the player's points for the red packet).
  struct Lines {
    std::string first, second, icon;
  };
  [[nodiscard]] static Lines LinesFor(const RewardMap& reward, int points);

  engine::Text* labFirst = nullptr;
  engine::Text* labSecond = nullptr;
  engine::Image* icon = nullptr;
  [[nodiscard]] int ShownDay() const { return m_curDay; }

 private:
  int m_curDay = 0;
  RewardMap m_reward;
  bool m_closed = false;
};

class UIDaySignView : public UIBaseView {
 public:
  static constexpr float kFadeSeconds = 1.0f;
  void Awake() override;

  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void InitView(ENUM_VIEWS id) override { InitView(id, ViewParams()); }

  // "已连续签到<color=#FFA818>{0}天</color>" with the days signed.
  [[nodiscard]] static std::string Header(int curDay);

  struct Day {
    engine::GameObject* root = nullptr;
    engine::Image* background = nullptr;
    engine::Image* signedMark = nullptr;
    engine::Image* rewardIcon = nullptr;
    engine::Text* number = nullptr;
    engine::Text* dayLabel = nullptr;
  };
  std::array<Day, 7> days;
  engine::Text* labHeader = nullptr;
  [[nodiscard]] bool DaySigned(int day) const;

 private:
  void DrawSigned(Day& d);
  void DrawUnsigned(Day& d);
  void AnimateSign(Day& d);
  engine::Sequence m_signing;
};

class DaySignViews {
 public:
  // The template components of views 23 and 24, with the view controller.
  static void Register();
};
