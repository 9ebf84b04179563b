#pragma once
// The coin wheel dialog: after a rewarded video the six-slot wheel spins
// (LuckeyPanSpin) and pays 10, 20 or 30 coins into the game's gold. It
// talks to no server; one spin per dialog. Laid out by its template
// (Prefabs/LuckeyPan); its opening button by Prefabs/CoinWheelButton.

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "activities/coinwheel/LuckeyPanSpin.h"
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

class LuckeyPan : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/LuckeyPan";
  static constexpr const char* kOpenButtonPath = "Prefabs/CoinWheelButton";
  // The component's type name in templates.
  static void Register();
  // The dialog from its template under parent; null (logged) when it does not load.
  static engine::GameObject* Create(engine::GameObject& parent);
  // Where the coins go (the game's gold) and which ad facade shows the video.
  // (Each setter returns the previous value.)
  static std::function<void(int)> SetAddGold(std::function<void(int)> addGold) {
    return std::exchange(s_addGold, std::move(addGold));
  }
  static game::IAdService* SetAds(game::IAdService* ads) { return std::exchange(s_ads, ads); }
  // The generator of the draw (tests give a fixed one).
  static std::function<int()> SetRandom(std::function<int()> draw0to99) {
    return std::exchange(s_draw, std::move(draw0to99));
  }
  // The round button that opens the dialog (for a game screen); null (logged)
  // when its template does not load.
  static engine::GameObject* CreateOpenButton(engine::GameObject& screen);

  void OnClickWatchAds();
  void OnClick();
  void RewardAdsFinishCallBack(game::AdFinishState state);
  void GetRewards();
  void closeBtn();
  void showHint();
  void Awake() override;
  void Update() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::GameObject* mRoolPanel = nullptr;
  engine::Button* buttonObj = nullptr;
  engine::Text* textFun = nullptr;
  engine::GameObject* LoadingAdsImage = nullptr;
  engine::GameObject* videoMark = nullptr;  // on the button while it starts a video
  LuckeyPanSpin spin;
  bool isWatchAds = false;
  bool isInClick = false;
  [[nodiscard]] const std::string& Caption() const { return m_caption; }

 private:
  void SetButton(bool enabled, const std::string& caption, std::function<void()> action, bool startsVideo = false);
  static inline std::function<void(int)> s_addGold;
  static inline game::IAdService* s_ads = nullptr;
  static inline std::function<int()> s_draw;
  std::function<void()> m_action;
  std::string m_caption;
  bool m_paid = false;
  std::vector<std::string> m_missing;
};
