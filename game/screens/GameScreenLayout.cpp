/*
 * Works out three rectangles from the canvas size and safe area, then writes them to the board,
 * word list and power-ups. For does the arithmetic without touching any object; Apply feeds it the
 * current size and remembers what it used. Update compares against that record each frame and lays
 * out again only on a change.
 */
#include "game/screens/GameScreenLayout.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace game {

namespace {

void Place(engine::GameObject* object, const engine::Rect& r, float scale = 1.0f) {
  if (object == nullptr) return;
  auto& t = object->Transform();
  t.anchorMin = t.anchorMax = {0.0f, 1.0f};
  t.pivot = {0.0f, 1.0f};
  // Layout rectangles count y downwards while anchored positions count it upwards, hence the minus
  // sign.
  t.anchoredPosition = {r.x, -r.y};
  // Dividing by the scale cancels localScale: a width of 344 at scale 0.5 is set as 688 and still
  // covers 344.
  t.sizeDelta = {r.width / scale, r.height / scale};
  t.localScale = {scale, scale};
}

}  // namespace

GameScreenLayout::Layout GameScreenLayout::For(engine::Vector2 screen, const engine::SafeArea& safe) {
  Layout l;
  const float m = kMargin;
  // The safe part of the screen, from its top-left corner.
  const float x0 = safe.left, y0 = safe.top;
  const float w = std::max(0.0f, screen.x - safe.left - safe.right);
  const float h = std::max(0.0f, screen.y - safe.top - safe.bottom);
  // A square canvas counts as portrait. For 720 x 1280 without insets the board is 688 wide at y
  // 222, the words start at 926, the power-ups at 1146, leaving the words 196.
  if (screen.x <= screen.y) {
    const float side = std::max(0.0f, w - 2 * m);
    const float top = y0 + kPortraitTop;
    l.board = {x0 + m, top, side, side};
    const float powerupsY = y0 + h - 24.0f - kPowerupsHeight;
    const float wordsY = top + side + m;
    l.words = {x0 + m, wordsY, side, std::max(0.0f, powerupsY - 24.0f - wordsY)};
    l.powerupsScale = std::min(1.0f, side / kPowerupsWidth);
    l.powerups = {x0 + m, powerupsY, side, kPowerupsHeight * l.powerupsScale};
    return l;
  }
  const float top = y0 + kLandscapeTop;
  // The board takes the free height but at most half the width. For 1280 x 720 that is min(482,
  // 640) = 482, so the column starts at 514 and is 750 wide.
  const float side = std::max(0.0f, std::min(y0 + h - top - m, w * 0.5f));
  l.board = {x0 + m, top, side, side};
  const float columnX = x0 + m + side + m;
  const float columnW = std::max(0.0f, x0 + w - columnX - m);
  l.powerupsScale = std::min(1.0f, columnW / kPowerupsWidth);
  const float powerupsH = kPowerupsHeight * l.powerupsScale;
  const float powerupsY = y0 + h - m - powerupsH;
  l.words = {columnX, top, columnW, std::max(0.0f, powerupsY - m - top)};
  l.powerups = {columnX, powerupsY, columnW, powerupsH};
  return l;
}

void GameScreenLayout::ReadFields(const engine::TemplateFields& fields) {
  board = fields.Object("board");
  words = fields.Object("words");
  powerups = fields.Object("powerups");
}

engine::SafeArea GameScreenLayout::CurrentSafeArea() const {
  const engine::Engine* engine = GetEngine();
  return engine ? engine->GetSafeArea() : engine::SafeArea{};
}

void GameScreenLayout::Apply() {
  const engine::Vector2 screen = GetGameObject().Transform().Size();
  // A canvas without a size yet leaves m_applied alone, so Update tries again later.
  if (screen.x <= 0 || screen.y <= 0) return;
  m_applied = screen;
  m_appliedSafe = CurrentSafeArea();
  const Layout l = For(screen, m_appliedSafe);
  Place(board, l.board);
  Place(words, l.words);
  Place(powerups, l.powerups, l.powerupsScale);
}

void GameScreenLayout::Update() {
  const engine::Vector2 screen = GetGameObject().Transform().Size();
  if (screen.x != m_applied.x || screen.y != m_applied.y || !(CurrentSafeArea() == m_appliedSafe)) Apply();
}

}  // namespace game
