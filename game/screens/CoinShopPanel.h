#pragma once
// The buttons of the controller's coin shop: six coin packages bought
// through the store, the free-coins video, closing the panel, and closing
// the popup that confirms coins paid for a video.
// Template fields: "packages" (list of {"button": path, "productId": id,
// "coinsText": path, "priceText": path}), "freeButton", "closeButton",
// "finishCloseButton" (object paths).

#include <string>
#include <vector>

#include "engine/core/Event.h"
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
    std::string productId;  // "AddCoin_0.99" ...
    engine::Text* coinsText = nullptr;
    engine::Text* priceText = nullptr;
  };
  std::vector<Package> packages;
  engine::GameObject* freeButton = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* finishCloseButton = nullptr;

  // "AddCoin_4.99" -> "$4.99".
  [[nodiscard]] static std::string PriceOf(const std::string& productId);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;

 private:
  std::vector<engine::ScopedConnection> m_connections;
};

}  // namespace game
