/*
 * Keeps one shared list of card callbacks and draws a panel from it. Create instantiates the
 * template, lets BuildCards make the card objects and connect the watches, then hides the panel;
 * drawing and requests start when it is next enabled. Redraws and requests walk the shared list,
 * while the objects to draw on are looked up by name in the panel's own cards, so both must agree
 * on the name. The wheel's card at the end plugs into the same callbacks.
 */
#include "activities/wheel/DrawMainManager.h"

#include "activities/wheel/RedpackDialView.h"
#include "activities/wheel/WheelData.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardText.h"

namespace {

std::vector<HubCard>& Cards() {
  static std::vector<HubCard> cards;
  return cards;
}

}  // namespace

// An entry of the same name is replaced in place, so registering twice keeps the card's position.
// BuildCards reads the list once: an entry added after Create gets no object, so UpdateView passes
// over it, though Refresh still sends its request.
void DrawMainManager::RegisterCard(HubCard card) {
  for (auto& c : Cards())
    if (c.name == card.name) {
      c = std::move(card);
      return;
    }
  Cards().push_back(std::move(card));
}

// Changes the shared list alone. An object already built for the name stays in the panel, but
// UpdateView no longer redraws it.
void DrawMainManager::RemoveCard(const std::string& name) {
  std::erase_if(Cards(), [&name](const HubCard& c) { return c.name == name; });
}

void DrawMainManager::ClearCards() {
  Cards().clear();
}

DrawMainManager* DrawMainManager::Create(engine::GameObject& parent) {
  engine::GameObject* root = ViewContoller::InstantiateTemplate(kTemplatePath, parent);
  DrawMainManager* hub = root ? root->GetComponent<DrawMainManager>() : nullptr;
  // Also taken when the template loads without this component; the root is then destroyed, so a
  // failed Create leaves nothing under parent.
  if (hub == nullptr) {
    wslog::Error("[DrawMainManager] No points hub: ", kTemplatePath, " does not load.");
    if (root) root->Destroy();
    return nullptr;
  }
  hub->BuildCards();
  // Hidden after BuildCards has set m_built, so the next activation passes the check in OnEnable,
  // draws the cards and sends the requests.
  root->SetActive(false);
  return hub;
}

void DrawMainManager::BuildCards() {
  engine::GameObject& root = GetGameObject();
  // Found here rather than in Awake: a panel made outside the scene binds later.
  engine::GameObject* list = root.Find(kListPath);
  if (list == nullptr) {
    wslog::Error("[DrawMainManager] The template has no \"", kListPath, "\"; the hub shows no cards.");
  } else {
    // Each built card moves the next one down by 240: the first three sit at 300, 60 and -180. An
    // entry without build takes no place in the column.
    float y = 300;
    for (const HubCard& c : Cards()) {
      if (!c.build) continue;
      engine::GameObject& built = c.build(*list);
      built.Transform().anchoredPosition = {0, y};
      y -= 240;
      cards.emplace_back(c.name, &built);
    }
  }
  // The activities' screens lie over the summary card, and closing one redraws the cards.
  for (const HubCard& c : Cards()) {
    if (c.panel) c.panel(root, [this] { UpdateView(); });
    // The callback captures this, so the connection is kept with the panel and dropped in
    // OnDestroy.
    if (c.watch) m_watches.push_back(c.watch([this] { UpdateView(); }));
  }
  m_built = true;
}

engine::GameObject* DrawMainManager::Card(const std::string& name) const {
  for (const auto& [n, o] : cards)
    if (n == name) return o;
  return nullptr;
}

void DrawMainManager::Awake() {
  s_instance = this;
  ViewBinder bind(*this, m_missing);
  if (engine::Text* title = bind.Text("Card/Title")) title->SetText(LocalizeUtil::GetText("hub_title"));
  labScore = bind.Text("Card/TextScore");
  bind.Object(kListPath);
  bind.Click("Card/Close", [this] { GetGameObject().SetActive(false); });
}

void DrawMainManager::OnDestroy() {
  m_watches.clear();
  // A later panel may have taken the pointer over in its Awake; it must not be cleared by an older
  // one.
  if (s_instance == this) s_instance = nullptr;
}

void DrawMainManager::OnEnable() {
  if (!m_built) return;  // still being built: nothing to draw or ask for yet
  _bIsUpdate = true;
  // Draws what is already known, because the replies to Refresh come later.
  UpdateView();
  // Ties the timer to this activation: OnDisable raises the number, so a tick left from an earlier
  // activation no longer matches and sends nothing.
  const int generation = ++m_refreshGeneration;
  Refresh();
  InvokeRepeating(kRefreshSeconds, kRefreshSeconds, [this, generation] {
    if (generation == m_refreshGeneration && _bIsUpdate) Refresh();
  });
}

void DrawMainManager::OnDisable() {
  _bIsUpdate = false;
  ++m_refreshGeneration;
  CancelInvoke();
}

void DrawMainManager::Refresh() {
  for (const HubCard& c : Cards())
    if (c.request) c.request();
}

// Shows 0 while there is no client to ask.
void DrawMainManager::UpdateScore() {
  const auto* client = wsnet::RedPacketData::Instance();
  if (labScore) labScore->SetText(std::to_string(client ? client->GetAP() : 0));
}

void DrawMainManager::UpdateView() {
  UpdateScore();
  for (const HubCard& c : Cards()) {
    engine::GameObject* card = Card(c.name);
    if (card && c.update) c.update(*card);
  }
}

// Redraws the wheel's card alone when the spin counts change. The name must match the one
// WheelHubCard::Card gives; without such a card nothing happens.
void DrawMainManager::UpdateLuckyDraw() {
  if (engine::GameObject* card = Card("wheel")) WheelHubCard::Update(*card);
}

engine::GameObject& WheelHubCard::Build(engine::GameObject& list) {
  if (engine::GameObject* card = ViewContoller::InstantiateTemplate(kTemplatePath, list)) return *card;
  wslog::Error("[WheelHubCard] No wheel card: ", kTemplatePath, " does not load.");
  // The build callback returns a reference, so a failed template must still yield an object. This
  // one has no WheelHubCardView, so Update keeps it hidden.
  engine::GameObject& empty = list.AddChild("WheelCard");
  empty.SetActive(false);
  return empty;
}

void WheelHubCard::Update(engine::GameObject& card) {
  const WheelData& data = WheelData::Instance();
  auto* view = card.GetComponent<WheelHubCardView>();
  // The card is offered only while the server has the wheel on.
  card.SetActive(view != nullptr && data.IsWheelEnabled());
  if (view == nullptr) return;
  view->Bind();
  if (view->labToday)
    rewardtext::SetMarkupText(
        *view->labToday,
        LocalizeUtil::GetText("hub_wheel_today", static_cast<long long>(data.GetWheelRotateCount())) + "\n ");
  if (view->labSuper)
    view->labSuper->SetText(LocalizeUtil::GetText("hub_wheel_super", data.GetPrizeDes(DrawMainManager::PrizeID)));
  if (view->labAll)
    view->labAll->SetText(LocalizeUtil::GetText(
        "hub_all_spins", std::vector<std::string>{std::to_string(data.GetAllWheelRotateCount())}));
}

void WheelHubCardView::Awake() {
  Bind();
}

void WheelHubCardView::Bind() {
  if (m_bound) return;
  // Set before the lookups, so later calls from Awake or Update neither repeat them nor add the
  // click handlers again. A child missing at this point leaves its pointer null.
  m_bound = true;
  ViewBinder bind(*this, m_missing);
  if (engine::Text* name = bind.Text("Name")) name->SetText(LocalizeUtil::GetText("hub_wheel_name"));
  labToday = bind.Text("TextToday");
  labSuper = bind.Text("TextSuper");
  labAll = bind.Text("TextAll");
  if (engine::Button* open = bind.Click("BtnOpen", [] { RedpackDialView::Open(); }))
    redlook::SetButtonText(&open->GetGameObject(), LocalizeUtil::GetText("hub_wheel_open"));
  // The same wheel on the whole screen (view 12).
  engine::Button* full = bind.Click("BtnFullScreen", [] {
    ViewContoller* views = ViewContoller::instance();
    if (views == nullptr || views->CreateView(ENUM_VIEWS::WheelLuckyView) == nullptr)
      wslog::Error("[WheelHubCard] The full-screen wheel could not be opened.");
  });
  if (full) redlook::SetButtonText(&full->GetGameObject(), LocalizeUtil::GetText("hub_wheel_full"));
}

// The last two callbacks stay empty: PointsHub creates the wheel screen itself, and that screen's
// listener redraws this card through UpdateLuckyDraw.
HubCard WheelHubCard::Card() {
  return {"wheel", &WheelHubCard::Build, &WheelHubCard::Update,
          [] { WheelData::Instance().SendGetWheelDataRequest(); }, {}, {}};
}
