#include "game/screens/CoinShopPanel.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/WordSearchController.h"
#include "game/screens/ScreenSounds.h"

namespace game {

std::string CoinShopPanel::PriceOf(const std::string& productId) {
  const std::string prefix = "AddCoin_";
  if (productId.rfind(prefix, 0) != 0) return productId;
  return "$" + productId.substr(prefix.size());
}

void CoinShopPanel::ReadFields(const engine::TemplateFields& fields) {
  freeButton = fields.Object("freeButton");
  closeButton = fields.Object("closeButton");
  finishCloseButton = fields.Object("finishCloseButton");
  packages.clear();
  const auto& raw = fields.Raw();
  auto it = raw.find("packages");
  if (it == raw.end() || !it->is_array()) return;
  auto find = [&fields](const nlohmann::json& entry, const char* key) -> engine::GameObject* {
    auto f = entry.find(key);
    if (f == entry.end() || !f->is_string()) return nullptr;
    engine::GameObject* object = fields.Self().Find(f->get<std::string>());
    if (object == nullptr) fields.Warn(key, "names no object");
    return object;
  };
  for (const auto& entry : *it) {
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
  auto connect = [this](engine::GameObject* object, std::function<void()> fn) {
    if (object == nullptr) return;
    if (auto* button = object->GetComponent<engine::Button>())
      m_connections.emplace_back(button->onClick.Connect([fn = std::move(fn)] {
        ScreenSounds::Click();
        fn();
      }));
  };
  auto controller = [] {
    return WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  };
  for (const Package& package : packages) {
    if (package.coinsText != nullptr)
      package.coinsText->SetText(std::to_string(WordSearchController::CoinsForProduct(package.productId)));
    if (package.priceText != nullptr) package.priceText->SetText(PriceOf(package.productId));
    const std::string product = package.productId;
    connect(package.button, [controller, product] {
      if (auto* c = controller()) c->Purchase(product);
    });
  }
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

}  // namespace game
