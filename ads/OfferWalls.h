#pragma once
// The offer walls that pay coins: the offer-wall wrapper (TapjoyManager), the
// survey wrapper (TapResearchManager), their shared reward panel
// (UITapjoyManager), the chooser button (ChooseOfferwallManager) with its
// panel (OfferwallChooser), and the offer wall's own "Free" button
// (TapjoyButtonScript). The panels are laid out in their templates under
// Prefabs/Ads; the classes bind the named children.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class StandinOfferWall;
class StandinSurveyWall;

class UITapjoyManager : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Ads/UITapjoyManager";

  [[nodiscard]] static UITapjoyManager* Instance();
  // Where paid coins go (the game controller's AddGold).
  static std::function<void(int)> SetAddGold(std::function<void(int)> addGold);
  // The reward panel from its template under parent, hidden; null, logged,
  // when the template does not load.
  static UITapjoyManager* Build(engine::GameObject& parent);

  void ShowRewardPanel(const std::string& source, const std::string& currency, int amount);
  void AddGameCoin();
  [[nodiscard]] bool PanelShown() const;

  std::function<void()> closeChooser;
  engine::GameObject* panel = nullptr;
  engine::Text* labAmount = nullptr;
  engine::Text* labIcon = nullptr;
  [[nodiscard]] int Amount() const { return m_amount; }
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  void Awake() override;
  ~UITapjoyManager() override;

 private:
  std::vector<std::string> m_missing;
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

class TapjoyButtonScript;

// The chooser's page: the offer wall's "Free" button, the survey button and
// a close button that hides the page.
class OfferwallChooser : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Ads/OfferwallChooser";
  TapjoyButtonScript* wallButton = nullptr;
  engine::Button* surveyButton = nullptr;
  engine::Button* closeButton = nullptr;

  // Binds the children and sets the texts; once, also before the page is
  // first in the live scene.
  void Bind();
  void Awake() override;
  void Close();
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

 private:
  std::vector<std::string> m_missing;
  bool m_bound = false;
};

class ChooseOfferwallManager : public engine::Behaviour {
 public:
  static constexpr float kCheckSeconds = 3.0f;
  static constexpr const char* kTemplatePath = "Prefabs/Ads/ChooseOfferwallManager";
  TapjoyManager* tapjoy = nullptr;
  TapResearchManager* research = nullptr;
  engine::Button* chooserButton = nullptr;
  engine::Button* offerwallButton = nullptr;
  engine::Button* surveyButton = nullptr;
  engine::GameObject* chooser = nullptr;

  void Bind();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void CloseChooser();
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  // The chooser button and its page (the offer wall's "Free" button and the
  // survey button) from their templates under parent, the page hidden; the
  // reward panel closes the chooser after a payout. Null, logged, when the
  // templates do not load.
  static ChooseOfferwallManager* Build(engine::GameObject& parent, TapjoyManager& tapjoy,
                                       TapResearchManager& research);

 private:
  void CheckChooser();
  void CheckButtons();
  std::vector<std::string> m_missing;
  bool m_bound = false;
};

// A button that shows the offer wall's placement; interactable exactly while
// the placement has content ready (Prefabs/Ads/TapjoyButton, in the chooser).
class TapjoyButtonScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Ads/TapjoyButton";
  TapjoyManager* tapjoy = nullptr;
  engine::Button* button = nullptr;

  void Click();
  // Binds its own button and label (once) and follows the placement.
  void Bind();
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

 private:
  void Refresh();
  std::vector<std::string> m_missing;
  bool m_bound = false;
};
