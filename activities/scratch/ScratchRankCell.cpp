#include "activities/scratch/ScratchRankCell.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/kit/RedPacketLook.h"

engine::GameObject& ScratchRankCell::Build(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& row = uikit::Panel(parent, name, {kWidth, kHeight}, {0, 0}, redlook::kCream, 14);
  auto& cell = row.AddComponent<ScratchRankCell>();
  cell.labPlace = &uikit::Label(row, "labPlace", "", 28, {70, 60}, {-250, 0}, redlook::kDeepRed, true);
  engine::GameObject& head = row.AddChild("Head");
  head.Transform().SetSize({56, 56});
  head.Transform().anchoredPosition = {-180, 0};
  cell.head = &head.AddComponent<engine::Image>();
  cell.head->SetSprite("Images/icon_home");
  cell.head->color = redlook::kDeepRed;  // the default head picture
  cell.labName = &uikit::Label(row, "labName", "", 24, {200, 60}, {-40, 0}, uikit::kInk);
  cell.labScore = &uikit::Label(row, "labScore", "", 24, {110, 60}, {120, 0}, uikit::kInk, true);
  cell.labReward = &uikit::Label(row, "labReward", "", 24, {110, 60}, {230, 0}, redlook::kDeepRed, true);
  return row;
}

void ScratchRankCell::Show(const ScratchRankItem& item) {
  labPlace->SetText(std::to_string(item.rankIndex));
  labName->SetText(item.rankName.empty() ? "--" : item.rankName);
  labScore->SetText(std::to_string(item.firecracker));
  labReward->SetText(item.money);
  // Avatars are not downloaded here: every row shows the default head picture.
}
