/*
 * Drops a burst of coloured pieces over a parent object and removes itself afterwards. Play builds
 * the pieces and hands their movement to tweens, while Update only watches the time and the
 * pointer. Both endings go through Skip, which destroys the root and the pieces under it.
 */
#include "game/screens/Celebration.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "game/Random.h"

namespace game {
namespace {
// The colours of the found-word bars.
constexpr std::uint32_t kColours[] = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7};

// Splits 0xRRGGBB into channels from 0 to 1: 0xE69F00 gives 230/255, 159/255 and 0, about 0.90,
// 0.62 and 0.
engine::Color Rgb(std::uint32_t rgb) {
  return engine::Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(rgb & 0xFF) / 255.0f);
}
}  // namespace

Celebration& Celebration::Play(engine::GameObject& parent, std::uint64_t seed) {
  engine::GameObject& root = parent.AddChild("Celebration");
  root.Transform().StretchToParent();
  // Taps go through to what is under the confetti; a new press ends it.
  auto& self = root.AddComponent<Celebration>();
  // A pointer already down at the start is remembered, so the press that is still held does not
  // end the confetti in its first frame.
  if (engine::Engine* engine = self.GetEngine()) self.m_wasDown = engine->Input().IsPointerDown();

  // All draws come from this one generator, so adding or reordering one changes every piece after
  // it.
  Random random(seed);
  const float height = parent.Transform().Size().y;
  const auto ms = static_cast<std::int64_t>(kSeconds * 1000.0f);
  for (int i = 0; i < kPieces; ++i) {
    engine::GameObject& piece = root.AddChild("piece");
    auto& t = piece.Transform();
    const float u = random.Unit();
    // Both anchors sit on the parent's top edge at a random x, so positive y is above the edge and
    // negative y below.
    t.anchorMin = t.anchorMax = {u, 1.0f};
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = {14.0f + 8.0f * random.Unit(), 22.0f + 10.0f * random.Unit()};
    auto& image = piece.AddComponent<engine::Image>();
    image.type = engine::Image::Type::RoundedRect;
    image.cornerRadius = 4.0f;
    image.color = Rgb(kColours[random.Index(static_cast<int>(std::size(kColours)))]);
    image.raycastTarget = false;
    const float start = 40.0f + 200.0f * random.Unit();
    // With a height of 1000 and draws of 0, a piece starts at 40, falls 700 and ends at -660.
    const float fall = height * (0.7f + 0.5f * random.Unit());
    if (!engine::Tween::PositionY(piece, engine::TweenStyle::EaseIn, start, start - fall, ms))
      t.anchoredPosition = {0.0f, start - fall};
    (void)engine::Tween::RotateZ(piece, engine::TweenStyle::Linear, 0.0f, 360.0f * (random.Unit() - 0.5f) * 2.0f, ms);
  }
  return self;
}

void Celebration::Skip() {
  if (m_done) return;
  m_done = true;
  GetGameObject().Destroy();
}

void Celebration::Update() {
  m_elapsed += GetClock().DeltaTime();
  engine::Engine* engine = GetEngine();
  const bool down = engine != nullptr && engine->Input().IsPointerDown();
  // Only the change from up to down counts as a press.
  const bool pressed = down && !m_wasDown;
  m_wasDown = down;
  if (pressed || m_elapsed >= kSeconds) Skip();
}

}  // namespace game
