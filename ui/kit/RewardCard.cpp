/*
 * Builds the result window in code and returns plain pointers to its parts, which RewardCard does
 * not own; texts start empty for the caller to fill.
 */
#include "ui/kit/RewardCard.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/kit/RedPacketLook.h"

RewardCard RewardCard::Build(engine::GameObject& parent, const std::string& name) {
  RewardCard c;
  engine::GameObject& root = uikit::Stretched(parent, name);
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {600, 860});
  c.root = &root;
  c.title = &uikit::Label(card, "Title", "", 42, {540, 60}, {0, 350}, redlook::kGold, true);
  redlook::Emblem(card, "Emblem", 170, {0, 170});
  c.red = &uikit::Label(card, "RedText", "", 34, {540, 100}, {0, 10}, redlook::kGold, true);
  // Wrapping lets a long amount run on to a second line in the 100-unit-high box.
  c.red->SetWrap(true);
  c.redMoney = &uikit::Label(card, "RedMoney", "", 28, {540, 44}, {0, -60}, redlook::kCream);
  c.current = &uikit::Label(card, "CurText", "", 26, {540, 40}, {0, -130}, redlook::kCream);
  c.currentMoney = &uikit::Label(card, "CurMoney", "", 26, {540, 40}, {0, -172}, redlook::kCream);
  c.button = &redlook::GoldButton(card, "Button", "", {380, 104}, {0, -300});
  // Looked up under the finished button, so it is null if no text is found there.
  c.buttonLabel = c.button->GetGameObject().GetComponentInChildren<engine::Text>();
  c.close = &uikit::CloseButton(card);
  return c;
}
