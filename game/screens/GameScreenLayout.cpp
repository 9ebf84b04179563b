#include "game/screens/GameScreenLayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace game {

namespace {

void Place(engine::GameObject* object, const engine::Rect& r, float scale = 1.0f) {
  if (object == nullptr) return;
  auto& t = object->Transform();
  t.anchorMin = t.anchorMax = {0.0f, 1.0f};
  t.pivot = {0.0f, 1.0f};
  t.anchoredPosition = {r.x, -r.y};
  t.sizeDelta = {r.width / scale, r.height / scale};
  t.localScale = {scale, scale};
}

}  // namespace

GameScreenLayout::Layout GameScreenLayout::For(engine::Vector2 screen) {
  Layout l;
  const float m = kMargin;
  if (screen.x <= screen.y) {
    const float side = std::max(0.0f, screen.x - 2 * m);
    l.board = {m, kPortraitTop, side, side};
    const float powerupsY = screen.y - 24.0f - kPowerupsHeight;
    const float wordsY = kPortraitTop + side + m;
    l.words = {m, wordsY, side, std::max(0.0f, powerupsY - 24.0f - wordsY)};
    l.powerupsScale = std::min(1.0f, side / kPowerupsWidth);
    l.powerups = {m, powerupsY, side, kPowerupsHeight * l.powerupsScale};
    return l;
  }
  const float side = std::max(0.0f, std::min(screen.y - kLandscapeTop - m, screen.x * 0.5f));
  l.board = {m, kLandscapeTop, side, side};
  const float columnX = m + side + m;
  const float columnW = std::max(0.0f, screen.x - columnX - m);
  l.powerupsScale = std::min(1.0f, columnW / kPowerupsWidth);
  const float powerupsH = kPowerupsHeight * l.powerupsScale;
  const float powerupsY = screen.y - m - powerupsH;
  l.words = {columnX, kLandscapeTop, columnW, std::max(0.0f, powerupsY - m - kLandscapeTop)};
  l.powerups = {columnX, powerupsY, columnW, powerupsH};
  return l;
}

void GameScreenLayout::ReadFields(const engine::TemplateFields& fields) {
  board = fields.Object("board");
  words = fields.Object("words");
  powerups = fields.Object("powerups");
}

void GameScreenLayout::Apply() {
  const engine::Vector2 screen = GetGameObject().Transform().Size();
  if (screen.x <= 0 || screen.y <= 0) return;
  m_applied = screen;
  const Layout l = For(screen);
  Place(board, l.board);
  Place(words, l.words);
  Place(powerups, l.powerups, l.powerupsScale);
}

void GameScreenLayout::Update() {
  const engine::Vector2 screen = GetGameObject().Transform().Size();
  if (screen.x != m_applied.x || screen.y != m_applied.y) Apply();
}

}  // namespace game
