#pragma once
// The daily login coins of the puzzle game: during the first seven calendar
// days after the first launch a dialog once a day offers the day's coins
// (25 to 100), or twice as many after a rewarded video.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/AdFinishState.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace game {
class IAdService;
}

class RewardEveryday {
 public:
  // The local date and time "yyyy-MM-dd HH:mm:ss" (tests set a fixed one); returns the previous source.
  static std::function<std::string()> SetNow(std::function<std::string()> now) {
    return std::exchange(s_now, std::move(now));
  }
  // Calendar days from the first launch to today: 0 on the first day, none before any launch.
  [[nodiscard]] static std::optional<int> DayIndex();
  // Decides whether today's dialog is due, marks it shown and returns the
  // day (0-6); none when it was shown today or the seven days are over.
  [[nodiscard]] static std::optional<int> getRewardEveryDay();
  [[nodiscard]] static std::string Now();
  // Whole days between the dates of two "yyyy-MM-dd..." texts; none when unreadable.
  [[nodiscard]] static std::optional<int> DaysBetween(const std::string& from, const std::string& to);

 private:
  static inline std::function<std::string()> s_now;
};

class SignInDialog : public engine::Behaviour {
 public:
  static constexpr std::array<int, 7> rewardDay = {25, 30, 35, 50, 65, 80, 100};

  static constexpr const char* kTemplatePath = "Prefabs/SignInDialog";

  // The dialog's template component.
  static void Register();
  // The dialog from its template under the dialog layer. When the template
  // does not load, an empty dialog that closes itself on its first frame (logged).
  static engine::GameObject& Create(engine::GameObject& layer);
  static std::function<void(int)> SetAddGold(std::function<void(int)> addGold) {
    return std::exchange(s_addGold, std::move(addGold));
  }
  static game::IAdService* SetAds(game::IAdService* ads) { return std::exchange(s_ads, ads); }
  // Closes the dialog (the game's dialog controller); set by the app.
  static std::function<void(engine::GameObject&)> SetClose(std::function<void(engine::GameObject&)> close) {
    return std::exchange(s_close, std::move(close));
  }

  void getReward();
  void watchVideo();
  void showHint();
  void Update() override;
  void Awake() override;
  void Start() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  int day = -1;  // highlighted day, -1 none
  std::array<engine::GameObject*, 7> days{};
  engine::Button* videoButton = nullptr;
  engine::GameObject* spinner = nullptr;

 private:
  void Close();
  void OnVideo(game::AdFinishState state);
  static inline std::function<void(int)> s_addGold;
  static inline game::IAdService* s_ads = nullptr;
  static inline std::function<void(engine::GameObject&)> s_close;
  bool m_paid = false;
  std::vector<std::string> m_missing;
};
