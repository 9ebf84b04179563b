/*
 * Runs one scratch card from the rubbing to the reward window. InitView takes the prize from its
 * parameters, and FillCells hides it in a random cell among decoys. Each rubbing sample from
 * DrawMask goes through CheckPosition to CheckClear, and clearing the prize cell starts
 * ShowRewardView's timed sequence, which ends in OpenDoubleView. Two flags guard the order:
 * m_isPop lets the sequence start once, and m_presented keeps the view from closing before the
 * reward window is due.
 */
#include "activities/scratch/ScratchCardView.h"

#include <algorithm>
#include <cmath>

#include "activities/scratch/DrawMask.h"
#include "activities/scratch/ScratchModule.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/ErasableImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardRandom.h"

namespace {

const engine::Color kGrey{0.55f, 0.55f, 0.55f, 1.0f};

// Turns a random fraction into an index from 0 to bound - 1: with bound 9, 0.5 gives 4. The min
// keeps a fraction of 1.0 at 8 instead of 9. The bound must be at least 1, as 0 would give -1.
int Draw(int bound) {
  return std::min(bound - 1, static_cast<int>(RewardRandom::Next() * bound));
}

}  // namespace

void ScratchCardView::Register() {
  engine::TemplateRegistry::Register<ScratchCardView>("ScratchCardView");
  engine::TemplateRegistry::Register<DrawMask>("DrawMask");
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::ScratchCardView);
}

void ScratchCardView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labHeadline = bind.Text("Panel/labHeadline");
  for (int i = 0; i < kCells; ++i) {
    const std::string path = "Panel/Cells/Cell" + std::to_string(i);
    Cell cell{bind.Object(path), bind.Get<engine::Image>(path + "/Picture"), bind.Text(path + "/Text")};
    // The cell's own Image is required too, because ShowRewardView fades it without a null check.
    if (cell.object && cell.picture && cell.text && cell.object->GetComponent<engine::Image>()) cells.push_back(cell);
  }
  if (engine::GameObject* pictures = bind.Object("Panel/Decoys"))
    for (std::size_t i = 0; i < pictures->ChildCount(); ++i)
      if (pictures->GetChild(i).GetComponent<engine::Image>()) decoys.push_back(&pictures->GetChild(i));
  // FillCells uses each decoy at most once, so fewer decoys than cells would leave some cells
  // without a new picture; the shortage is logged and noted in m_missing.
  if (decoys.size() < cells.size()) {
    wslog::Error("[ScratchCardView] the template has ", decoys.size(), " decoy pictures for ", cells.size(), " cells");
    m_missing.emplace_back("Panel/Decoys");
  }
  cover = bind.Get<engine::ErasableImage>("Panel/ScratchLayer");
  drawMask = bind.Get<DrawMask>("Panel/ScratchLayer");
  if (cover && drawMask) {
    drawMask->Attach(*cover);
    drawMask->onSample = [this](engine::Vector2 p) { CheckPosition(p); };
  }
  if (engine::Text* hint = bind.Text("Panel/labHint")) hint->SetText(LocalizeUtil::GetText("scratch_rub_hint"));
  btnClose = bind.Object("Panel/Close");
  bind.Click("Panel/Close", [this] {
    if (m_presented) CloseView();
  });
}

// Throws std::out_of_range for an index outside cells. The centre is in screen pixels, the same
// space as the rubbing samples it is compared with.
engine::Vector2 ScratchCardView::CellCentre(int cell) const {
  return cells.at(cell).object->Transform().ScreenRect().Center();
}

void ScratchCardView::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  m_type = static_cast<int>(dic.Int("type").value_or(0));
  m_cate = static_cast<int>(dic.Int("cate").value_or(0));
  m_count = static_cast<int>(dic.Int("count").value_or(0));
  m_scratchId = static_cast<int>(dic.Int("scratchId").value_or(0));
  // Kinds 1, 2 and 3 carry the headlines 1, 5 and 10; an absent or unknown kind shows 0.
  const int headline = m_type == 1 ? 1 : m_type == 2 ? 5 : m_type == 3 ? 10 : 0;
  if (labHeadline) labHeadline->SetText(LocalizeUtil::GetText("reward_money", static_cast<long long>(headline)));
  // One fresh entry per bound cell, so both vectors share their indices and the rub counts start
  // at 0.
  m_positions.assign(cells.size(), {});
  for (auto& c : cells) c.text->SetText("");
  FillCells();
}

// Deals the pictures without repeats, then overwrites one cell with the prize. Chance decides only
// where the prize lies; what it is comes from m_cate and m_count.
void ScratchCardView::FillCells() {
  std::vector<int> pool;
  for (std::size_t i = 0; i < decoys.size(); ++i) pool.push_back(static_cast<int>(i));
  for (auto& c : cells) {
    if (pool.empty()) break;
    const int at = Draw(static_cast<int>(pool.size()));
    c.picture->SetSprite(decoys[pool[at]]->GetComponent<engine::Image>()->Sprite());
    // Removing the drawn index is what keeps two cells from getting the same decoy.
    pool.erase(pool.begin() + at);
  }
  if (cells.empty()) return;  // a broken template: logged when bound
  m_prizeCell = Draw(static_cast<int>(cells.size()));
  Cell& prize = cells[m_prizeCell];
  prize.picture->SetSprite(m_cate == 100 ? "Images/scratch_firecracker"
                           : m_cate == 3 ? "Images/icon_coins_pile"
                                         : "Images/redpacket_envelope");
  prize.picture->GetTransform().SetSize({130, 130});
  // For cash, m_count is in hundredths, so 1205 shows as 12.05; other prizes show the number as it
  // is.
  prize.text->SetText(m_cate == 3 ? LocalizeUtil::GetText("scratch_cash_amount", {std::to_string(m_count / 100) + "." +
                                                                                  (m_count % 100 < 10 ? "0" : "") +
                                                                                  std::to_string(m_count % 100)})
                                  : std::to_string(m_count));
  // Runs after the prize is placed, so that cell is as grey as the decoys and does not stand out.
  for (auto& c : cells) c.picture->color = kGrey;
}

void ScratchCardView::CheckPosition(engine::Vector2 sample) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (m_positions[i].cleared) continue;
    const engine::Vector2 c = CellCentre(static_cast<int>(i));
    const float dx = c.x - sample.x, dy = c.y - sample.y;
    // Compares squares, which needs no root: 45 squared is 2025, and a sample 27 and 36 px off
    // also gives 2025, so it lies just outside. The return after a hit makes a sample count for
    // one cell at most.
    if (dx * dx + dy * dy < kCellReach * kCellReach) {
      ++m_positions[i].rubCount;
      CheckClear(static_cast<int>(i));
      return;
    }
  }
}

void ScratchCardView::CheckClear(int cell) {
  Position& p = m_positions[cell];
  // With a limit of 80, the 80th sample still returns here and the 81st clears the cell.
  if (p.cleared || p.rubCount <= kClearSamples) return;
  p.cleared = true;
  if (cell != m_prizeCell) cells[cell].text->SetText("");
  cells[cell].picture->color = engine::Color::White();
  // Called for each cleared cell; it does nothing until the prize cell is among them.
  ShowRewardView();
}

void ScratchCardView::ShowRewardView() {
  if (m_isPop || !m_positions[m_prizeCell].cleared) return;
  // Set before anything is scheduled, so that clearing further cells cannot start the sequence
  // twice.
  m_isPop = true;
  // The whole card shows at once.
  if (cover) cover->GetGameObject().SetActive(false);
  engine::Engine* engine = GetEngine();
  // Without an engine there is no scheduler for the animation, so the reward window opens at once.
  if (!engine) {
    OpenDoubleView();
    return;
  }
  auto& scheduler = engine->GetScheduler();
  scheduler.Invoke(this, 0.3f, [this] {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (static_cast<int>(i) == m_prizeCell) continue;
      cells[i].picture->color = engine::Color{1, 1, 1, 0.5f};
      cells[i].object->GetComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0.5f};
    }
  });
  // The angles are applied at 1.3, 1.5, 1.7, 1.9 and 2.1 seconds. The last is 0, which leaves the
  // prize upright before the window opens at 2.4.
  static const float kRock[] = {5, -10, 10, -5, 0};
  for (int k = 0; k < 5; ++k) {
    scheduler.Invoke(this, 1.3f + 0.2f * k, [this, angle = kRock[k]] {
      cells[m_prizeCell].object->Transform().rotation = angle;
    });
  }
  scheduler.Invoke(this, 2.4f, [this] { OpenDoubleView(); });
}

void ScratchCardView::OpenDoubleView() {
  // Set before the window is created, so the card can be closed even when there is no controller
  // to open it.
  m_presented = true;
  const int key = m_cate == 100 ? static_cast<int>(ResKey::Coin)
                  : m_cate == 3 ? static_cast<int>(ResKey::MoneyPage)
                                : static_cast<int>(ResKey::Redpack);
  ViewParams params;
  params.Set("ResKey", key).Set("rewardNum", m_count).Set("scratchId", m_scratchId);
  if (auto* controller = ViewContoller::instance()) controller->CreateView(ENUM_VIEWS::VideoDoubleRewardView, params);
}

void ScratchCardView::CloseView() {
  // Repeats the close button's check, because CloseView is public and can be called without the
  // button.
  if (!m_presented) return;
  // The cover is restored before the base class closes the view, so it is not touched afterwards.
  if (cover) cover->ResetCover();
  UIBaseView::CloseView();
}
