#pragma once
// The buttons of the controller's coin shop: the coin packages of the
// catalogue bought through the store (a package slot the catalogue does not
// fill is hidden), the free-coins video, closing the panel, and closing the
// popup that confirms coins paid for a video. A purchase that does not go
// through is said on the panel.
// Template fields: "packages" (list of {"button": path, "productId": id,
// "coinsText": path, "priceText": path}), "freeButton", "closeButton",
// "finishCloseButton" (object paths).

#include <string>
#include <vector>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CoinShopPanel : public engine::Behaviour {
 public:
  struct Package {
    engine::GameObject* button = nullptr;
    std::string productId;  // from the catalogue, in slot order
    engine::Text* coinsText = nullptr;
    engine::Text* priceText = nullptr;
  };
  std::vector<Package> packages;
  engine::GameObject* freeButton = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* finishCloseButton = nullptr;

  engine::Text* messageText = nullptr;  // the failure message (made under the panel when missing)
  static constexpr const char* kPurchaseFailedText = "The purchase did not go through. Please try again.";
  static constexpr float kMessageSeconds = 4.0f;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;

 private:
  void ShowMessage(const std::string& text);
  std::vector<engine::ScopedConnection> m_connections;
};

}  // namespace game
