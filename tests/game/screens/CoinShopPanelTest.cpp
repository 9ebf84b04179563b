#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/CoinCatalogue.h"
#include "game/screens/CoinShopPanel.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game {
namespace {

class CoinShopPanelTest : public ScreenFixture {
 protected:
  CoinShopPanel& Panel() {
    auto* panel = eng().Root().GetComponentInChildren<CoinShopPanel>();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  void Tap(engine::GameObject& object) {
    eng().UpdateLayout();
    const engine::Vector2 p = object.Transform().ScreenRect().Center();
    eng().Input().InjectClick(p.x, p.y);
  }
};

// Every package the shop shows is one of the catalogue, labelled with its
// coins and price, and a tap on it buys exactly those coins.
TEST_F(CoinShopPanelTest, EveryPackageShowsAndBuysItsCatalogueCoins) {
  StartGame();
  const auto& catalogue = controller().coinPackages;
  ASSERT_FALSE(catalogue.empty());
  controller().ShowShop();
  Frames(1);
  CoinShopPanel& panel = Panel();
  ASSERT_GE(panel.packages.size(), catalogue.size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    SCOPED_TRACE(catalogue[i].productId);
    const auto& slot = panel.packages[i];
    EXPECT_EQ(slot.productId, catalogue[i].productId);
    ASSERT_NE(slot.coinsText, nullptr);
    EXPECT_EQ(slot.coinsText->GetText(), std::to_string(catalogue[i].coins));
    EXPECT_EQ(slot.priceText->GetText(), CoinCatalogue::PriceText(catalogue[i].price));
    const int before = controller().Gold;
    ASSERT_NE(slot.button, nullptr);
    Tap(*slot.button);
    EXPECT_EQ(controller().Gold - before, catalogue[i].coins);
  }
}

// A purchase that does not go through is said on the shop, then the text
// goes away.
TEST_F(CoinShopPanelTest, FailedPurchaseIsSaidOnTheShop) {
  StartGame();
  controller().ShowShop();
  Frames(1);
  CoinShopPanel& panel = Panel();
  const int before = controller().Gold;
  ads.PurchaseFailed().Invoke("coins_1");
  ASSERT_NE(panel.messageText, nullptr);
  EXPECT_TRUE(panel.messageText->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(panel.messageText->GetText(), CoinShopPanel::kPurchaseFailedText);
  EXPECT_EQ(controller().Gold, before);
  Frames(static_cast<int>((CoinShopPanel::kMessageSeconds + 0.5f) * 60));
  EXPECT_FALSE(panel.messageText->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game
