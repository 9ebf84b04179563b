#pragma once
// The offer walls that pay coins: the offer-wall wrapper (TapjoyManager), the
// survey wrapper (TapResearchManager), their shared reward panel
// (UITapjoyManager), the chooser button (ChooseOfferwallManager) with its
// panel, and the offer wall's own "Free" button (TapjoyButtonScript).

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class StandinOfferWall;
class StandinSurveyWall;

class UITapjoyManager : public engine::Behaviour {
 public:
  static constexpr const char* kCongratulations =
      "Congratulations on completing your mission and getting rewards：";
  static constexpr const char* kConfirm = "CONFIRM";

  [[nodiscard]] static UITapjoyManager* Instance();
  // Where paid coins go (the game controller's AddGold).
  static std::function<void(int)> SetAddGold(std::function<void(int)> addGold);
  static UITapjoyManager& Build(engine::GameObject& parent);

  void ShowRewardPanel(const std::string& source, const std::string& currency, int amount);
  void AddGameCoin();
  [[nodiscard]] bool PanelShown() const;

  std::function<void()> closeChooser;
  engine::GameObject* panel = nullptr;
  engine::Text* labAmount = nullptr;
  engine::Text* labIcon = nullptr;
  [[nodiscard]] int Amount() const { return m_amount; }

  void Awake() override;
  ~UITapjoyManager() override;

 private:
  std::string m_source;
  std::string m_currency;
  int m_amount = 0;
};

class TapjoyManager {
 public:
  static constexpr const char* kPlacement = "Offerwall";
  explicit TapjoyManager(StandinOfferWall& sdk);
  // Connects, requests the placement and spends any balance.
  void Start();
  void ShowOfferwall();
  void QueryBalance();
  [[nodiscard]] bool IsContentReady() const;

 private:
  StandinOfferWall& m_sdk;
};

class TapResearchManager {
 public:
  TapResearchManager(StandinSurveyWall& sdk, std::string apiToken, std::string placementId);
  void Start(const std::string& deviceId);
  void ShowSurvey();
  [[nodiscard]] bool IsSurveyWallAvailable() const;

 private:
  void InitPlacement();
  StandinSurveyWall& m_sdk;
  std::string m_token;      // a setting; never logged
  std::string m_placement;  // a setting
};

class ChooseOfferwallManager : public engine::Behaviour {
 public:
  static constexpr float kCheckSeconds = 3.0f;
  TapjoyManager* tapjoy = nullptr;
  TapResearchManager* research = nullptr;
  engine::Button* chooserButton = nullptr;
  engine::Button* offerwallButton = nullptr;
  engine::Button* surveyButton = nullptr;
  engine::GameObject* chooser = nullptr;

  void Start() override;
  void OnDestroy() override;
  void CloseChooser();

  // The chooser button and its panel (the offer wall's "Free" button and
  // the survey button) built under parent; the reward panel closes the
  // chooser after a payout.
  static ChooseOfferwallManager& Build(engine::GameObject& parent, TapjoyManager& tapjoy,
                                       TapResearchManager& research);

 private:
  void CheckChooser();
  void CheckButtons();
};

// A button that shows the offer wall's placement; interactable exactly while
// the placement has content ready.
class TapjoyButtonScript : public engine::Behaviour {
 public:
  TapjoyManager* tapjoy = nullptr;
  engine::Button* button = nullptr;

  static TapjoyButtonScript& Build(engine::GameObject& parent, TapjoyManager& tapjoy);
  void Click();
  void Bind();
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
  bool m_bound = false;
};
