#pragma once
// The cash-module launcher: once the red-packet entry is available it
// creates the overlay canvas of the cash views ("[Canvas]ShopCity") with its
// view controller, starts the data refresh and the first-login reward, and
// saves / resumes the countdowns when the app leaves / regains the
// foreground. One per app; it survives scene changes.

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

class ShopCityLaunch : public engine::Behaviour {
 public:
  struct Server {
    std::function<bool()> isChineseVersion;  // the cash module is for this market only
    std::function<int()> initScore;          // the server's initial score of a first login
    std::function<bool()> boardRunning;      // a board is being played: the login reward waits for its end
  };
  static constexpr float kDataBackSeconds = 3.0f;

  [[nodiscard]] static ShopCityLaunch* Instance();
  static Server SetServer(Server server);

  void SetGameBeginCallback(std::function<void()> action) { gameCallback = std::move(action); }
  static void TrackEvent(const std::string& eventName, const std::string& eventValues);
  void ShowFunctionButton();
  void SetDataback();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  ~ShopCityLaunch() override;

  std::function<void()> gameCallback;
  // Ignore the next return to the foreground (the engine sends none at launch).
  bool isFirst = false;
  [[nodiscard]] engine::GameObject* Canvas() const { return m_canvas; }

 private:
  void CreateCanvas();
  void FinishFirstLogin();

  engine::GameObject* m_canvas = nullptr;
  bool m_waitingForEntry = true;
  bool m_waitingForData = false;
};
