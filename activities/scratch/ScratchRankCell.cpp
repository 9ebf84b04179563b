/*
 * Fills one ranking row: Awake binds the labels and the head image, and Show writes an item's
 * values into the labels. Show has to come after Awake, since until then the label pointers are
 * null and the values are dropped silently.
 */
#include "activities/scratch/ScratchRankCell.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"

void ScratchRankCell::Awake() {
  ViewBinder bind(*this, m_missing);
  labPlace = bind.Text("labPlace");
  head = bind.Get<engine::Image>("Head");
  labName = bind.Text("labName");
  labScore = bind.Text("labScore");
  labReward = bind.Text("labReward");
}

void ScratchRankCell::Show(const ScratchRankItem& item) {
  if (labPlace) labPlace->SetText(std::to_string(item.rankIndex));
  if (labName) labName->SetText(item.rankName.empty() ? "--" : item.rankName);
  if (labScore) labScore->SetText(std::to_string(item.firecracker));
  if (labReward) labReward->SetText(item.money);
  // Avatars are not downloaded here: every row shows the default head picture.
}
