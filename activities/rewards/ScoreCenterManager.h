#pragma once
// The points hub: holds the lucky-draw panels (the hub's main panel and the
// lucky wheel, when those activities put them in) and asks for their data
// once after login.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

class ScoreCenterManager : public engine::Behaviour {
 public:
  [[nodiscard]] static ScoreCenterManager* Instance() { return s_instance; }
  // The activities' data requests (wheel, quiz, treasure), each sent once
  // after login. A request added under a name already held replaces it.
  static void AddGameDataRequest(const std::string& name, std::function<void()> send);
  static void RemoveGameDataRequest(const std::string& name);

  engine::GameObject* _TransformMain = nullptr;
  engine::GameObject* _TransformRedpackDial = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartRed();
  void SendGameDataRequest();
  void OpenMainView();
  void OpenRedpackDial();
  void ShowTipUI(int points);
  [[nodiscard]] bool DataRequested() const { return m_requested; }

 private:
  static inline ScoreCenterManager* s_instance = nullptr;
  static inline std::vector<std::pair<std::string, std::function<void()>>> s_requests;
  bool m_requested = false;
};
