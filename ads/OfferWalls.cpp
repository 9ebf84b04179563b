#include "ads/OfferWalls.h"

#include <utility>

#include "ads/AppsflyerMgr.h"
#include "ads/StandinOfferWall.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

namespace {
UITapjoyManager* g_panel = nullptr;
std::function<void(int)> g_addGold;
}  // namespace

// ---- reward panel

UITapjoyManager* UITapjoyManager::Instance() {
  return g_panel;
}
std::function<void(int)> UITapjoyManager::SetAddGold(std::function<void(int)> addGold) {
  return std::exchange(g_addGold, std::move(addGold));
}

void UITapjoyManager::Awake() {
  if (g_panel == nullptr) g_panel = this;
}
UITapjoyManager::~UITapjoyManager() {
  if (g_panel == this) g_panel = nullptr;
}

UITapjoyManager& UITapjoyManager::Build(engine::GameObject& parent) {
  engine::GameObject& host = uikit::Stretched(parent, "UITapjoyManager");
  auto& manager = host.AddComponent<UITapjoyManager>();
  engine::GameObject& page = uikit::Stretched(host, "Panel");
  uikit::Dim(page);
  engine::GameObject& box = uikit::Panel(page, "Box", {600, 460});
  uikit::Label(box, "Title", kCongratulations, 30, {540, 120}, {0, 140}, uikit::kInk, true);
  manager.labIcon = &uikit::Label(box, "Icon", "", 40, {200, 70}, {-110, 10}, uikit::kAccent, true);
  manager.labAmount = &uikit::Label(box, "Amount", "", 44, {260, 70}, {90, 10}, uikit::kInk, true);
  uikit::MakeButton(box, "Confirm", kConfirm, {260, 84}, {0, -150}, uikit::kGreen)
      .onClick.ConnectForever([&manager] { manager.AddGameCoin(); });
  page.SetActive(false);
  manager.panel = &page;
  return manager;
}

bool UITapjoyManager::PanelShown() const {
  return panel != nullptr && panel->ActiveSelf();
}

void UITapjoyManager::ShowRewardPanel(const std::string& source, const std::string& currency, int amount) {
  m_source = source;
  m_currency = currency;
  m_amount = amount;
  if (labIcon) labIcon->SetText(currency);
  if (labAmount) labAmount->SetText("X " + std::to_string(amount));
  if (panel) {
    panel->SetActive(true);
    GetGameObject().SetAsLastSibling();
  }
}

void UITapjoyManager::AddGameCoin() {
  AppsflyerMgr::TrackEvent(m_source == "Tapjoy" ? "TapjoyOfferwall" : "TapResearch", "1");
  if ((m_currency == "Diamond" || m_currency == "Gold") && m_amount > 0 && g_addGold) g_addGold(m_amount);
  m_amount = 0;
  if (closeChooser) closeChooser();
  if (panel) panel->SetActive(false);
}

// ---- offer wall

TapjoyManager::TapjoyManager(StandinOfferWall& sdk) : m_sdk(sdk) {}

void TapjoyManager::Start() {
  m_sdk.Connect([this] {
    m_sdk.RequestPlacement(kPlacement);
    QueryBalance();
  });
}

bool TapjoyManager::IsContentReady() const {
  return m_sdk.IsContentReady(kPlacement);
}

void TapjoyManager::ShowOfferwall() {
  m_sdk.ShowPlacement(kPlacement);
  QueryBalance();
}

void TapjoyManager::QueryBalance() {
  m_sdk.GetCurrencyBalance([this](const std::string&, int balance) {
    if (balance <= 0) return;
    m_sdk.SpendCurrency(balance, [](const std::string& currency, int spent) {
      if (UITapjoyManager* panel = UITapjoyManager::Instance())
        panel->ShowRewardPanel("Tapjoy", currency, spent);
    });
  });
}

// ---- survey wall

TapResearchManager::TapResearchManager(StandinSurveyWall& sdk, std::string apiToken, std::string placementId)
    : m_sdk(sdk), m_token(std::move(apiToken)), m_placement(std::move(placementId)) {}

void TapResearchManager::Start(const std::string& deviceId) {
  m_sdk.Configure(m_token, deviceId);
  wslog::Info("[TapResearchManager] deviceID = ", deviceId);
  InitPlacement();
}

void TapResearchManager::InitPlacement() {
  m_sdk.InitPlacement(m_placement, [](bool available) {
    wslog::Info("[TapResearchManager] IsSurveyWallAvailable = ", available ? "true" : "false");
  });
}

bool TapResearchManager::IsSurveyWallAvailable() const {
  if (!m_sdk.IsReady()) {
    wslog::Info("[TapResearchManager] IsSurveyWallAvailable = PLACEMENT_CODE_SDK_NOT_READY");
    return false;
  }
  return m_sdk.IsSurveyWallAvailable();
}

void TapResearchManager::ShowSurvey() {
  m_sdk.ShowSurveyWall([this] { InitPlacement(); },
                       [](int amount, const std::string& currency, const std::string& tx) {
                         wslog::Info("[TapResearchManager] You've earned ", amount, " ", currency, ". ", tx);
                         if (UITapjoyManager* panel = UITapjoyManager::Instance())
                           panel->ShowRewardPanel("TapResearch", currency, amount);
                       });
}

// ---- chooser

void ChooseOfferwallManager::Start() {
  if (chooserButton) chooserButton->SetInteractable(false);
  if (offerwallButton) {
    offerwallButton->SetInteractable(false);
    offerwallButton->onClick.ConnectForever([this] {
      if (tapjoy) tapjoy->ShowOfferwall();
    });
  }
  if (surveyButton) {
    surveyButton->SetInteractable(false);
    surveyButton->onClick.ConnectForever([this] {
      if (research) research->ShowSurvey();
    });
  }
  if (chooserButton)
    chooserButton->onClick.ConnectForever([this] {
      if (chooser) chooser->SetActive(true);
    });
  Invoke(kCheckSeconds, [this] { CheckChooser(); });
  Invoke(kCheckSeconds, [this] { CheckButtons(); });
}

void ChooseOfferwallManager::CheckChooser() {
  const bool ready = (tapjoy && tapjoy->IsContentReady()) || (research && research->IsSurveyWallAvailable());
  if (ready) {
    if (chooserButton) chooserButton->SetInteractable(true);
    return;
  }
  Invoke(kCheckSeconds, [this] { CheckChooser(); });
}

void ChooseOfferwallManager::CheckButtons() {
  const bool wall = tapjoy && tapjoy->IsContentReady();
  const bool survey = research && research->IsSurveyWallAvailable();
  if (offerwallButton) offerwallButton->SetInteractable(wall);
  if (surveyButton) surveyButton->SetInteractable(survey);
  if (!(wall && survey)) Invoke(kCheckSeconds, [this] { CheckButtons(); });
}

void ChooseOfferwallManager::CloseChooser() {
  if (chooser) chooser->SetActive(false);
}
