/*
 * Spawns a burst object with its coins as children and hands all motion to tweens. Flight, fade
 * and removal share one length, kSeconds, so the object goes when the coins have faded. Nothing is
 * kept outside the burst, so several can run at once.
 */
#include "ui/kit/CoinBurst.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

CoinBurst& CoinBurst::Play(engine::GameObject& parent, engine::Vector2 at, int coins) {
  engine::GameObject& burst = parent.AddChild("CoinBurst");
  burst.Transform().SetSize({0, 0});
  burst.Transform().anchoredPosition = at;
  auto& self = burst.AddComponent<CoinBurst>();
  // One group on the parent lets a single alpha tween fade all coins together.
  burst.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  const auto ms = static_cast<std::int64_t>(kSeconds * 1000.0f);
  constexpr float kTwoPi = 6.2831853f;
  for (int i = 0; i < coins; ++i) {
    engine::GameObject& coin = burst.AddChild("Coin" + std::to_string(i));
    // Alternate coins fly a little shorter, so the ring looks scattered.
    const float size = i % 2 == 0 ? 40.0f : 32.0f;
    const float reach = kReach * (i % 2 == 0 ? 1.0f : 0.7f);
    coin.Transform().SetSize({size, size});
    auto& image = coin.AddComponent<engine::Image>();
    image.SetSprite("Images/icon_coin");
    image.raycastTarget = false;
    // Coins are spread evenly over the full turn: with 10 coins, coin 1 flies at 36 degrees and,
    // being odd, 105 units instead of 150. With 0 coins the loop is skipped, so nothing is divided
    // by zero.
    const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(coins);
    engine::Tween::PositionX(coin, engine::TweenStyle::EaseOut, 0.0f, std::cos(angle) * reach, ms);
    engine::Tween::PositionY(coin, engine::TweenStyle::EaseOut, 0.0f, std::sin(angle) * reach, ms);
  }
  engine::Tween::CanvasGroupAlpha(burst, engine::TweenStyle::EaseIn, 1.0f, 0.0f, ms);
  self.Invoke(kSeconds, [&burst] { burst.Destroy(); });
  return self;
}
