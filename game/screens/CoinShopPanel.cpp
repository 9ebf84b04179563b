/*
 * Connects the shop's buttons to the game controller and shows a passing message when a purchase
 * fails. ReadFields collects the slots from the template, and Start then pairs them by position
 * with the catalogue, whose product ids and prices replace what the template held. Presses only
 * forward a request to the controller. The connections are kept in one list owned by the panel.
 */
#include "game/screens/CoinShopPanel.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/WordSearchController.h"
#include "game/screens/ScreenSounds.h"

namespace game {

void CoinShopPanel::ReadFields(const engine::TemplateFields& fields) {
  freeButton = fields.Object("freeButton");
  closeButton = fields.Object("closeButton");
  finishCloseButton = fields.Object("finishCloseButton");
  // Reading the fields again replaces the slots and does not add to them.
  packages.clear();
  const auto& raw = fields.Raw();
  auto it = raw.find("packages");
  if (it == raw.end() || !it->is_array()) return;
  auto find = [&fields](const nlohmann::json& entry, const char* key) -> engine::GameObject* {
    auto f = entry.find(key);
    // An absent key is accepted silently as an optional part; only a path that leads to no object
    // gives a warning.
    if (f == entry.end() || !f->is_string()) return nullptr;
    engine::GameObject* object = fields.Self().Find(f->get<std::string>());
    if (object == nullptr) fields.Warn(key, "names no object");
    return object;
  };
  for (const auto& entry : *it) {
    // A skipped entry takes up no slot, so those after it move up and are paired with an earlier
    // catalogue package.
    if (!entry.is_object() || !entry.contains("productId") || !entry["productId"].is_string()) {
      fields.Warn("packages", "has an entry without a productId");
      continue;
    }
    Package package;
    package.button = find(entry, "button");
    package.productId = entry["productId"].get<std::string>();
    if (auto* o = find(entry, "coinsText")) package.coinsText = o->GetComponent<engine::Text>();
    if (auto* o = find(entry, "priceText")) package.priceText = o->GetComponent<engine::Text>();
    packages.push_back(package);
  }
}

void CoinShopPanel::Start() {
  // Objects that are missing or carry no button are passed over, so each button of the panel is
  // optional.
  auto connect = [this](engine::GameObject* object, std::function<void()> fn) {
    if (object == nullptr) return;
    if (auto* button = object->GetComponent<engine::Button>())
      m_connections.emplace_back(button->onClick.Connect([fn = std::move(fn)] {
        ScreenSounds::Click();
        fn();
      }));
  };
  // The controller is looked up anew at each press and not captured as a pointer, so a handler
  // that runs after it is gone does nothing.
  auto controller = [] {
    return WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  };
  // Each slot shows the catalogue's package of its place; a slot without
  // one is not offered.
  const std::vector<CoinPackage> none;
  // Without a controller the empty list is used, and every slot counts as unfilled.
  const auto& catalogue = controller() != nullptr ? controller()->coinPackages : none;
  for (std::size_t i = 0; i < packages.size(); ++i) {
    Package& package = packages[i];
    // With three slots and two catalogue packages, the slot at index 2 is hidden and gets no
    // handler.
    if (i >= catalogue.size()) {
      if (package.button != nullptr) package.button->SetActive(false);
      if (package.coinsText != nullptr) package.coinsText->GetGameObject().SetActive(false);
      continue;
    }
    package.productId = catalogue[i].productId;
    if (package.coinsText != nullptr) package.coinsText->SetText(std::to_string(catalogue[i].coins));
    if (package.priceText != nullptr)
      package.priceText->SetText(CoinCatalogue::PriceText(catalogue[i].price));
    // The handler holds its own copy of the id, so it does not depend on the slot list staying
    // unchanged.
    const std::string product = package.productId;
    connect(package.button, [controller, product] {
      if (auto* c = controller()) c->Purchase(product);
    });
  }
  if (auto* c = controller())
    m_connections.emplace_back(
        c->OnPurchaseFailed.Connect([this](const std::string&) { ShowMessage(kPurchaseFailedText); }));
  // The free coins take the same route as a paid package, under a fixed id in place of a catalogue
  // one.
  connect(freeButton, [controller] {
    if (auto* c = controller()) c->Purchase("Free");
  });
  connect(closeButton, [controller] {
    if (auto* c = controller()) c->CloseShop();
  });
  connect(finishCloseButton, [controller] {
    if (auto* c = controller()) c->CloseFinishWatchAds();
  });
}

void CoinShopPanel::ShowMessage(const std::string& text) {
  // The label is built on the first message and reused after that; one assigned beforehand is used
  // as it is.
  if (messageText == nullptr) {
    engine::GameObject* panel = GetGameObject().Find("Shop/Panel");
    engine::GameObject& parent = panel != nullptr ? *panel : GetGameObject();
    engine::GameObject& object = parent.AddChild("PurchaseMessage");
    auto& t = object.Transform();
    // Equal anchors pin the label to the bottom centre of its parent, so it keeps its fixed size
    // when the panel is resized.
    t.anchorMin = {0.5f, 0.0f};
    t.anchorMax = {0.5f, 0.0f};
    t.anchoredPosition = {0, 40};
    t.SetSize({560, 60});
    messageText = &object.AddComponent<engine::Text>();
    messageText->SetFontSize(26);
    messageText->color = engine::Color(0.72f, 0.11f, 0.11f);  // 6.1:1 on white
    messageText->SetAlignment(engine::TextAnchor::MiddleCenter);
    messageText->SetWrap(true);
    messageText->raycastTarget = false;
  }
  messageText->SetText(text);
  messageText->GetGameObject().SetActive(true);
  // The earlier timer must go first: with messages at 0 and 3 seconds, the second would otherwise
  // vanish at 4 and not at 7.
  CancelInvoke();
  Invoke(kMessageSeconds, [this] {
    if (messageText != nullptr) messageText->GetGameObject().SetActive(false);
  });
}

}  // namespace game
