/*
 * Brings rewards from an offer wall and a survey wall to one reward panel, and lets the player
 * open either wall from a chooser page. TapjoyManager and TapResearchManager pass what was earned
 * to UITapjoyManager::ShowRewardPanel, which keeps it until the confirm button runs AddGameCoin.
 * The panel is found through Instance, so it has to exist before a reward arrives and before
 * ChooseOfferwallManager::Build hooks closeChooser into it. Build wires chooser, page and both
 * walls together, and timed checks then enable the buttons as content becomes ready.
 */
#include "ads/OfferWalls.h"

#include <utility>

#include "ads/AdViews.h"
#include "ads/AppsflyerMgr.h"
#include "ads/StandinOfferWall.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace {
UITapjoyManager* g_panel = nullptr;
std::function<void(int)> g_addGold;

// The top object of the template at path under parent and its component T;
// null, logged under owner's name, when either is missing.
template <typename T>
T* InstantiateWith(const char* path, engine::GameObject& parent, const char* owner, const char* what) {
  AdViews::Register();
  engine::GameObject* object = ViewContoller::InstantiateTemplate(path, parent);
  T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (component == nullptr) {
    wslog::Error("[", owner, "] No ", what, ": ", path, " does not load.");
    // The template may load without the component; the object is removed so that no dead copy
    // stays under parent.
    if (object != nullptr) object->Destroy();
  }
  return component;
}

// Accepts a null button, so the result of a bind can be passed in directly. The text goes to the
// child named Label.
void SetButtonText(engine::Button* button, const std::string& text) {
  if (button == nullptr) return;
  if (engine::GameObject* label = button->GetGameObject().Find("Label"))
    if (auto* t = label->GetComponent<engine::Text>()) t->SetText(text);
}
}  // namespace

// ---- reward panel

UITapjoyManager* UITapjoyManager::Instance() {
  return g_panel;
}
std::function<void(int)> UITapjoyManager::SetAddGold(std::function<void(int)> addGold) {
  return std::exchange(g_addGold, std::move(addGold));
}

void UITapjoyManager::Awake() {
  // The first panel to wake becomes the shared one. The destructor clears the pointer only if it
  // is its own, so destroying a second panel leaves the first in place.
  if (g_panel == nullptr) g_panel = this;
  ViewBinder bind(*this, m_missing);
  panel = bind.Object("Panel");
  if (engine::Text* title = bind.Text("Panel/Box/Title"))
    title->SetText(LocalizeUtil::GetText("offerwall_reward_title"));
  labIcon = bind.Text("Panel/Box/Icon");
  labAmount = bind.Text("Panel/Box/Amount");
  SetButtonText(bind.Click("Panel/Box/Confirm", [this] { AddGameCoin(); }),
                LocalizeUtil::GetText("offerwall_confirm"));
  if (panel) panel->SetActive(false);
}
UITapjoyManager::~UITapjoyManager() {
  if (g_panel == this) g_panel = nullptr;
}

UITapjoyManager* UITapjoyManager::Build(engine::GameObject& parent) {
  return InstantiateWith<UITapjoyManager>(kTemplatePath, parent, "UITapjoyManager",
                                          "offer-wall reward panel");
}

bool UITapjoyManager::PanelShown() const {
  return panel != nullptr && panel->ActiveSelf();
}

// Credits nothing yet: the stored values are what AddGameCoin uses on confirm, and the labels only
// show them.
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
  // Any source other than the exact text Tapjoy is reported as TapResearch.
  AppsflyerMgr::TrackEvent(m_source == "Tapjoy" ? "TapjoyOfferwall" : "TapResearch", "1");
  // Both currencies go to the same callback: 50 Diamond or 50 Gold each call g_addGold(50). Other
  // currencies add nothing, but the panel still closes.
  if ((m_currency == "Diamond" || m_currency == "Gold") && m_amount > 0 && g_addGold) g_addGold(m_amount);
  // Zeroed so that a second confirm of the same reward adds nothing.
  m_amount = 0;
  if (closeChooser) closeChooser();
  if (panel) panel->SetActive(false);
}

// ---- offer wall

TapjoyManager::TapjoyManager(StandinOfferWall& sdk) : m_sdk(sdk) {}

// The placement and the balance are asked for only from the connect callback. The balance query
// picks up currency that is still unspent from before.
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

// Turns the whole wall balance into one reward: a balance of 120 is spent as 120, and the panel
// opens with the amount the SDK reports as spent. Spending comes first, so the next query does not
// find the same currency again. A balance of zero or less ends the chain.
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
  // The token and device id have to be set before the placement is initialised.
  m_sdk.Configure(m_token, deviceId);
  wslog::Info("[TapResearchManager] deviceID = ", deviceId);
  InitPlacement();
}

void TapResearchManager::InitPlacement() {
  // The answer is only logged; the buttons learn of it by polling IsSurveyWallAvailable.
  m_sdk.InitPlacement(m_placement, [](bool available) {
    wslog::Info("[TapResearchManager] IsSurveyWallAvailable = ", available ? "true" : "false");
  });
}

bool TapResearchManager::IsSurveyWallAvailable() const {
  // Asked first so that the log tells an SDK that is not ready from one that has no survey.
  if (!m_sdk.IsReady()) {
    wslog::Info("[TapResearchManager] IsSurveyWallAvailable = PLACEMENT_CODE_SDK_NOT_READY");
    return false;
  }
  return m_sdk.IsSurveyWallAvailable();
}

void TapResearchManager::ShowSurvey() {
  // The first callback initialises the placement again for the next survey; the second hands the
  // reward to the panel.
  m_sdk.ShowSurveyWall([this] { InitPlacement(); },
                       [](int amount, const std::string& currency, const std::string& tx) {
                         wslog::Info("[TapResearchManager] You've earned ", amount, " ", currency, ". ", tx);
                         if (UITapjoyManager* panel = UITapjoyManager::Instance())
                           panel->ShowRewardPanel("TapResearch", currency, amount);
                       });
}

// ---- chooser

void OfferwallChooser::Awake() {
  Bind();
}

// Called by Awake and by Build, whichever comes first. The m_bound flag keeps the second call from
// connecting the close button twice.
void OfferwallChooser::Bind() {
  if (m_bound) return;
  m_bound = true;
  ViewBinder bind(*this, m_missing);
  if (engine::Text* title = bind.Text("Box/Title"))
    title->SetText(LocalizeUtil::GetText("offerwall_free_coins"));
  wallButton = bind.Get<TapjoyButtonScript>("Box/btnFree");
  if (wallButton) wallButton->Bind();
  surveyButton = bind.Get<engine::Button>("Box/btnSurvey");
  SetButtonText(surveyButton, LocalizeUtil::GetText("offerwall_surveys"));
  closeButton = bind.Click("Box/Close", [this] { Close(); });
}

void OfferwallChooser::Close() {
  GetGameObject().SetActive(false);
}

void ChooseOfferwallManager::Awake() {
  Bind();
}

void ChooseOfferwallManager::Bind() {
  if (m_bound) return;
  m_bound = true;
  ViewBinder bind(*this, m_missing);
  chooserButton = bind.Get<engine::Button>("btnChooser");
  SetButtonText(chooserButton, LocalizeUtil::GetText("offerwall_free_coins"));
}

void ChooseOfferwallManager::Start() {
  // The buttons start disabled and are opened up by the checks scheduled at the end of this
  // method.
  if (chooserButton) chooserButton->SetInteractable(false);
  // Build leaves this button unset, because the page's wall button handles its own state and
  // clicks in TapjoyButtonScript.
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
      if (chooser == nullptr) return;
      chooser->SetActive(true);
      chooser->SetAsLastSibling();  // over the screen's buttons added after it
    });
  Invoke(kCheckSeconds, [this] { CheckChooser(); });
  Invoke(kCheckSeconds, [this] { CheckButtons(); });
}

// One ready wall is enough to enable the chooser button. The check then stops rescheduling itself,
// so the button is not disabled here again.
void ChooseOfferwallManager::CheckChooser() {
  const bool ready = (tapjoy && tapjoy->IsContentReady()) || (research && research->IsSurveyWallAvailable());
  if (ready) {
    if (chooserButton) chooserButton->SetInteractable(true);
    return;
  }
  Invoke(kCheckSeconds, [this] { CheckChooser(); });
}

// Sets each button from its own wall and repeats until both are ready in the same check. With only
// the offer wall ready, its button is on, the survey button is off, and another check follows
// after kCheckSeconds.
void ChooseOfferwallManager::CheckButtons() {
  const bool wall = tapjoy && tapjoy->IsContentReady();
  const bool survey = research && research->IsSurveyWallAvailable();
  if (offerwallButton) offerwallButton->SetInteractable(wall);
  if (surveyButton) surveyButton->SetInteractable(survey);
  if (!(wall && survey)) Invoke(kCheckSeconds, [this] { CheckButtons(); });
}

void ChooseOfferwallManager::OnDestroy() {
  // The hook set in Build captures this manager, so it must be gone before the manager is.
  if (UITapjoyManager* panel = UITapjoyManager::Instance()) panel->closeChooser = nullptr;
  // The page hangs under the same parent as the manager, not below it, so it has to be destroyed
  // separately.
  if (chooser != nullptr) chooser->Destroy();
  chooser = nullptr;
}

void ChooseOfferwallManager::CloseChooser() {
  if (chooser) chooser->SetActive(false);
}

ChooseOfferwallManager* ChooseOfferwallManager::Build(engine::GameObject& parent, TapjoyManager& tapjoy,
                                                      TapResearchManager& research) {
  auto* manager = InstantiateWith<ChooseOfferwallManager>(kTemplatePath, parent, "ChooseOfferwallManager",
                                                          "offer-wall chooser");
  if (manager == nullptr) return nullptr;
  // The chooser covers the screen it is on; it is shown by its button.
  auto* page = InstantiateWith<OfferwallChooser>(OfferwallChooser::kTemplatePath, parent,
                                                 "ChooseOfferwallManager", "offer-wall chooser page");
  // Both templates or neither: a chooser button without its page would have nothing to open.
  if (page == nullptr) {
    manager->GetGameObject().Destroy();
    return nullptr;
  }
  manager->tapjoy = &tapjoy;
  manager->research = &research;
  manager->Bind();  // the screen may not be in the live scene yet
  page->Bind();
  if (page->wallButton) {
    page->wallButton->tapjoy = &tapjoy;
    // The page's Bind has already connected the click while tapjoy was null; this second call only
    // refreshes the button now that the wall is known.
    page->wallButton->Bind();
  }
  manager->surveyButton = page->surveyButton;
  manager->chooser = &page->GetGameObject();
  manager->chooser->SetActive(false);
  // The panel holds a single hook, so the chooser built last is the one that closes on confirm.
  if (UITapjoyManager* panel = UITapjoyManager::Instance())
    panel->closeChooser = [manager] { manager->CloseChooser(); };
  return manager;
}

// ---- the offer wall's button

void TapjoyButtonScript::Awake() {
  Bind();
}

// Safe to repeat: the click is connected on the first call only, while every call refreshes the
// enabled state. This matters because Build, Awake and Start can all reach it.
void TapjoyButtonScript::Bind() {
  if (!m_bound) {
    m_bound = true;
    if (button == nullptr) button = GetGameObject().GetComponent<engine::Button>();
    if (button == nullptr) {
      wslog::Error("[TapjoyButtonScript] ", GetGameObject().Name(), " has no button; it does nothing.");
      m_missing.emplace_back(".");
    } else {
      button->onClick.ConnectForever([this] { Click(); });
    }
    ViewBinder bind(*this, m_missing);
    if (engine::Text* label = bind.Text("Label")) label->SetText(LocalizeUtil::GetText("offerwall_free"));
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
  // Readiness is polled each frame, so the button follows it in both directions.
  Refresh();
}

void TapjoyButtonScript::Refresh() {
  if (button != nullptr) button->SetInteractable(tapjoy != nullptr && tapjoy->IsContentReady());
}

void TapjoyButtonScript::Click() {
  // Asked again on the click, as the content may have gone since the last refresh.
  if (tapjoy != nullptr && tapjoy->IsContentReady()) tapjoy->ShowOfferwall();
}
