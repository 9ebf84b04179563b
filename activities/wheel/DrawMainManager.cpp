#include "activities/wheel/DrawMainManager.h"

#include "activities/wheel/RedpackDialView.h"
#include "activities/wheel/WheelData.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardText.h"

namespace {

std::vector<HubCard>& Cards() {
  static std::vector<HubCard> cards;
  return cards;
}

engine::Text* TextAt(engine::GameObject& card, const char* name) {
  engine::GameObject* o = card.Find(name);
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void DrawMainManager::RegisterCard(HubCard card) {
  for (auto& c : Cards())
    if (c.name == card.name) {
      c = std::move(card);
      return;
    }
  Cards().push_back(std::move(card));
}

void DrawMainManager::RemoveCard(const std::string& name) {
  std::erase_if(Cards(), [&name](const HubCard& c) { return c.name == name; });
}

void DrawMainManager::ClearCards() {
  Cards().clear();
}

DrawMainManager& DrawMainManager::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "DrawMainManager");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Card", {680, 1060}, {0, -90});
  uikit::Label(card, "Title", LocalizeUtil::GetText("hub_title"), 44, {600, 60}, {0, 470}, redlook::kGold,
               true);
  auto& hub = root.AddComponent<DrawMainManager>();
  hub.labScore = &uikit::Label(card, "TextScore", "", 34, {600, 50}, {0, 410}, redlook::kCream, true);
  engine::GameObject& list = card.AddChild("Cards");
  list.Transform().SetSize({620, 860});
  list.Transform().anchoredPosition = {0, -60};
  float y = 300;
  for (const HubCard& c : Cards()) {
    if (!c.build) continue;
    engine::GameObject& built = c.build(list);
    built.Transform().anchoredPosition = {0, y};
    y -= 240;
    hub.cards.emplace_back(c.name, &built);
  }
  uikit::CloseButton(card).onClick.ConnectForever([&root] { root.SetActive(false); });
  // The activities' screens lie over the summary card, and closing one redraws the cards.
  for (const HubCard& c : Cards()) {
    if (c.panel) c.panel(root, [&hub] { hub.UpdateView(); });
    if (c.watch) hub.m_watches.push_back(c.watch([&hub] { hub.UpdateView(); }));
  }
  hub.m_built = true;
  root.SetActive(false);
  return hub;
}

engine::GameObject* DrawMainManager::Card(const std::string& name) const {
  for (const auto& [n, o] : cards)
    if (n == name) return o;
  return nullptr;
}

void DrawMainManager::Awake() {
  s_instance = this;
}

void DrawMainManager::OnDestroy() {
  m_watches.clear();
  if (s_instance == this) s_instance = nullptr;
}

void DrawMainManager::OnEnable() {
  if (!m_built) return;  // still being built: nothing to draw or ask for yet
  _bIsUpdate = true;
  UpdateView();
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

void DrawMainManager::UpdateLuckyDraw() {
  if (engine::GameObject* card = Card("wheel")) WheelHubCard::Update(*card);
}

engine::GameObject& WheelHubCard::Build(engine::GameObject& list) {
  engine::GameObject& card = uikit::Panel(list, "WheelCard", {600, 220}, {0, 0}, redlook::kCream, 24);
  uikit::Label(card, "Name", LocalizeUtil::GetText("hub_wheel_name"), 34, {360, 50}, {-100, 70},
               redlook::kDeepRed, true);
  uikit::Label(card, "TextToday", "", 26, {360, 70}, {-100, 10}, redlook::kDeepRed);
  uikit::Label(card, "TextSuper", "", 24, {360, 40}, {-100, -45}, redlook::kDeepRed);
  uikit::Label(card, "TextAll", "", 22, {360, 40}, {-100, -85}, redlook::kDeepRed);
  engine::Button& open =
      redlook::GoldButton(card, "BtnOpen", LocalizeUtil::GetText("hub_wheel_open"), {180, 80}, {190, 0});
  open.onClick.ConnectForever([] { RedpackDialView::Open(); });
  // The same wheel on the whole screen (view 12).
  engine::Button& full = uikit::MakeButton(card, "BtnFullScreen", LocalizeUtil::GetText("hub_wheel_full"),
                                           {180, 56}, {190, -75}, redlook::kDeepRed);
  full.onClick.ConnectForever([] {
    ViewContoller* views = ViewContoller::instance();
    if (views == nullptr || views->CreateView(ENUM_VIEWS::WheelLuckyView) == nullptr)
      wslog::Error("[WheelHubCard] The full-screen wheel could not be opened.");
  });
  return card;
}

void WheelHubCard::Update(engine::GameObject& card) {
  const WheelData& data = WheelData::Instance();
  // The card is offered only while the server has the wheel on.
  card.SetActive(data.IsWheelEnabled());
  if (engine::Text* t = TextAt(card, "TextToday"))
    rewardtext::SetMarkupText(
        *t,
        LocalizeUtil::GetText("hub_wheel_today", static_cast<long long>(data.GetWheelRotateCount())) + "\n ");
  if (engine::Text* t = TextAt(card, "TextSuper"))
    t->SetText(LocalizeUtil::GetText("hub_wheel_super", data.GetPrizeDes(DrawMainManager::PrizeID)));
  if (engine::Text* t = TextAt(card, "TextAll"))
    t->SetText(LocalizeUtil::GetText(
        "hub_all_spins", std::vector<std::string>{std::to_string(data.GetAllWheelRotateCount())}));
}

HubCard WheelHubCard::Card() {
  return {"wheel", &WheelHubCard::Build, &WheelHubCard::Update,
          [] { WheelData::Instance().SendGetWheelDataRequest(); }};
}
