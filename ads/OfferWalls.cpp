#include "ads/OfferWalls.h"

#include <utility>

#include "ads/AppsflyerMgr.h"
#include "ads/StandinOfferWall.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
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

void ChooseOfferwallManager::OnDestroy() {
  if (UITapjoyManager* panel = UITapjoyManager::Instance()) panel->closeChooser = nullptr;
  if (chooser != nullptr) chooser->Destroy();
  chooser = nullptr;
}

void ChooseOfferwallManager::CloseChooser() {
  if (chooser) chooser->SetActive(false);
}

ChooseOfferwallManager& ChooseOfferwallManager::Build(engine::GameObject& parent, TapjoyManager& tapjoy,
                                                      TapResearchManager& research) {
  engine::GameObject& host = parent.AddChild("ChooseOfferwallManager");
  host.Transform().SetAnchors({0, 1}, {0, 1});
  host.Transform().pivot = {0, 1};
  host.Transform().SetSize({150, 72});
  host.Transform().anchoredPosition = {332, -34};  // in the top row, after the settings button
  auto& manager = host.AddComponent<ChooseOfferwallManager>();
  manager.tapjoy = &tapjoy;
  manager.research = &research;
  engine::Button& open = uikit::MakeButton(host, "btnChooser", LocalizeUtil::GetText("offerwall_free_coins"),
                                           {200, 84}, {0, 0}, uikit::kGreen);
  open.GetGameObject().Transform().StretchToParent();
  if (auto* label = open.GetGameObject().GetComponentInChildren<engine::Text>()) label->SetFontSize(22);
  manager.chooserButton = &open;

  // The chooser covers the screen it is on; it is shown by its button.
  engine::GameObject& page = uikit::Stretched(parent, "OfferwallChooser");
  uikit::Dim(page);
  engine::GameObject& box = uikit::Panel(page, "Box", {560, 420});
  uikit::Label(box, "Title", LocalizeUtil::GetText("offerwall_free_coins"), 36, {500, 60}, {0, 140},
               uikit::kInk, true);
  TapjoyButtonScript& wall = TapjoyButtonScript::Build(box, tapjoy);
  wall.GetGameObject().Transform().anchoredPosition = {0, 30};
  manager.surveyButton = &uikit::MakeButton(box, "btnSurvey", LocalizeUtil::GetText("offerwall_surveys"),
                                            {300, 84}, {0, -80}, uikit::kGreen);
  uikit::CloseButton(box).onClick.ConnectForever([&manager] { manager.CloseChooser(); });
  page.SetActive(false);
  manager.chooser = &page;
  if (UITapjoyManager* panel = UITapjoyManager::Instance())
    panel->closeChooser = [&manager] { manager.CloseChooser(); };
  return manager;
}

// ---- the offer wall's button

TapjoyButtonScript& TapjoyButtonScript::Build(engine::GameObject& parent, TapjoyManager& tapjoy) {
  engine::Button& free = uikit::MakeButton(parent, "btnFree", LocalizeUtil::GetText("offerwall_free"),
                                           {300, 84}, {0, 0}, uikit::kGreen);
  auto& script = free.GetGameObject().AddComponent<TapjoyButtonScript>();
  script.tapjoy = &tapjoy;
  script.button = &free;
  script.Bind();
  return script;
}

void TapjoyButtonScript::Bind() {
  if (button == nullptr) button = GetGameObject().GetComponent<engine::Button>();
  if (button != nullptr && !m_bound) {
    m_bound = true;
    button->onClick.ConnectForever([this] { Click(); });
  }
  Refresh();
}

void TapjoyButtonScript::Start() {
  Bind();
}

void TapjoyButtonScript::OnEnable() {
  Refresh();
}

void TapjoyButtonScript::Update() {
  Refresh();
}

void TapjoyButtonScript::Refresh() {
  if (button != nullptr) button->SetInteractable(tapjoy != nullptr && tapjoy->IsContentReady());
}

void TapjoyButtonScript::Click() {
  if (tapjoy != nullptr && tapjoy->IsContentReady()) tapjoy->ShowOfferwall();
}
