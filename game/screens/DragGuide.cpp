/*
 * Puts a round mark on the grid's overlay and moves it in a loop from a word's first cell to its
 * last. ShowOnce checks the stored flag, creates the object and starts its tweens; Update then
 * counts time and watches the pointer, and End removes the object.
 */
#include "game/screens/DragGuide.h"

#include "engine/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/board/WordPlacement.h"
#include "game/grid/CharacterGrid.h"
#include "storage/UserDefault.h"

namespace game {

DragGuide* DragGuide::ShowOnce(CharacterGrid& grid, const WordPlacement& word) {
  if (UserDefault::getInstance().getBoolForKey(kShownKey, false)) return nullptr;
  CharacterGridItem* from = grid.GetCharacterGridItemByRowCol(word.startingPosition.row, word.startingPosition.col);
  const Position last = word.EndPosition();
  CharacterGridItem* to = grid.GetCharacterGridItemByRowCol(last.row, last.col);
  engine::GameObject* overlay = grid.GridOverlayContainer();
  if (from == nullptr || to == nullptr || overlay == nullptr) return nullptr;
  // Stored only once both cells and the overlay are found, so a failed attempt leaves the guide
  // for a later call.
  UserDefault::getInstance().setBoolForKey(kShownKey, true);

  engine::GameObject& finger = overlay->AddChild("DragGuide");
  auto& t = finger.Transform();
  t.anchorMin = t.anchorMax = {0.5f, 0.5f};
  t.pivot = {0.5f, 0.5f};
  t.sizeDelta = {64.0f, 64.0f};
  auto& image = finger.AddComponent<engine::Image>();
  image.SetSprite("Images/circle");
  image.color = engine::Color(1.0f, 1.0f, 1.0f, 0.85f);
  // Keeps the mark from catching the press meant for the grid under it.
  image.raycastTarget = false;
  const engine::Vector2 p = grid.CellCenter(*from);
  const engine::Vector2 q = grid.CellCenter(*to);
  t.SetLocalPosition(p);
  // 1.2 s gives 1200 ms. Both axes share duration and easing, so the mark follows a straight line.
  const auto ms = static_cast<std::int64_t>(kTraceSeconds * 1000.0f);
  (void)engine::Tween::PositionX(finger, engine::TweenStyle::EaseOut, p.x, q.x, ms, engine::LoopType::Reset);
  (void)engine::Tween::PositionY(finger, engine::TweenStyle::EaseOut, p.y, q.y, ms, engine::LoopType::Reset);
  auto& guide = finger.AddComponent<DragGuide>();
  // A pointer already held at the start is not taken for a new press.
  if (engine::Engine* engine = guide.GetEngine()) guide.m_wasDown = engine->Input().IsPointerDown();
  return &guide;
}

void DragGuide::End() {
  if (m_done) return;
  m_done = true;
  engine::Tween::StopAll(GetGameObject());
  GetGameObject().Destroy();
}

void DragGuide::Update() {
  m_elapsed += GetClock().DeltaTime();
  engine::Engine* engine = GetEngine();
  const bool down = engine != nullptr && engine->Input().IsPointerDown();
  const bool pressed = down && !m_wasDown;
  m_wasDown = down;
  // Without a press it ends after 1.2 * 3 = 3.6 s.
  if (pressed || m_elapsed >= kTraceSeconds * kTraces) End();
}

}  // namespace game
