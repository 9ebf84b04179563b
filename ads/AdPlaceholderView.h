#pragma once
// The stand-in ad network's full-screen placeholder: a dark page with the
// ad's countdown, a skip button while it counts (rewarded videos) and a
// close button once it is over. It also drives the stand-in network's clock
// and forwards pausing to the ad facade. Laid out in Prefabs/Ads/StandinAd.

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class StandinAdSdk;

class AdPlaceholderView : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Ads/StandinAd";
  // The page from its template (hidden) under parent, bound to the network;
  // null, logged, when the template does not load.
  static AdPlaceholderView* Build(engine::GameObject& parent, StandinAdSdk& sdk);

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  [[nodiscard]] bool PageShown() const;
  engine::GameObject* page = nullptr;
  engine::Text* labKind = nullptr;
  engine::Text* labCountdown = nullptr;
  engine::Button* btnSkip = nullptr;
  engine::Button* btnClose = nullptr;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

 private:
  std::vector<std::string> m_missing;
  StandinAdSdk* m_sdk = nullptr;
};
