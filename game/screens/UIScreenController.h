#pragma once
// Switches between the full screens ("home", "main", "game") with a
// horizontal slide and routes the result of every rewarded video of the
// game to the screen that asked for it. One instance, Instance().
// Template fields: "animationSpeed" (ms of a slide, default 400),
// "uiScreens" (object paths of the screens; default: every UIScreen below).

#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "game/IScreenHost.h"
#include "game/SingletonComponent.h"

namespace game {

class UIScreen;

class UIScreenController : public SingletonComponent<UIScreenController>, public IScreenHost {
 public:
  static constexpr const char* MainScreenId = "main";
  static constexpr const char* GameScreenId = "game";
  static constexpr const char* HomeScreenId = "home";

  float animationSpeed = 400.0f;  // ms
  std::vector<UIScreen*> uiScreens;
  UIScreen* currentUIScreen = nullptr;
  bool isAnimating = false;
  // from id ("" when none), to id, overlay.
  engine::Event<std::string, std::string, bool> OnSwitchingScreens;

  void Show(const std::string& id, bool back = false, bool animate = true, bool overlay = false,
            std::function<void()> onTweenFinished = {}, const std::string& data = {});

  [[nodiscard]] std::string CurrentScreenId() const override;
  void AddReward() override;
  void RewardedAdSkipped() override;
  void RewardedAdFailed() override;

  [[nodiscard]] UIScreen* FindScreen(const std::string& id) const;
  // Initialises every screen, parks them off screen and shows "home". Runs
  // on the first frame; callable earlier once the screens exist.
  void StartScreens();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

 private:
  void Slide(engine::GameObject& object, float from, float to, bool animate, std::function<void()> finished);
  [[nodiscard]] static float WidthOf(const engine::GameObject& object);
  bool m_started = false;
  std::function<void()> m_pending;  // a Show asked for during a slide
  std::vector<std::string> m_screenPaths;
};

}  // namespace game
