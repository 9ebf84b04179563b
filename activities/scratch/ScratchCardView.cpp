#include "activities/scratch/ScratchCardView.h"

#include <algorithm>
#include <cmath>

#include "activities/scratch/DrawMask.h"
#include "activities/scratch/ScratchModule.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ErasableImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardRandom.h"

namespace {

const char* const kDecoys[] = {"Images/cat_animals", "Images/cat_colors", "Images/cat_food",
                               "Images/cat_fruits",  "Images/cat_home",   "Images/cat_jobs",
                               "Images/cat_music",   "Images/cat_ocean",  "Images/cat_space",
                               "Images/cat_sports",  "Images/cat_transport", "Images/cat_weather"};
constexpr float kCellSize = 150.0f, kGap = 14.0f;
const engine::Color kGrey{0.55f, 0.55f, 0.55f, 1.0f};

int Draw(int bound) {
  return std::min(bound - 1, static_cast<int>(RewardRandom::Next() * bound));
}

}  // namespace

engine::GameObject& ScratchCardView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ScratchCardView");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {600, 820});
  auto& view = root.AddComponent<ScratchCardView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 38, {540, 56}, {0, 360}, redlook::kGold, true);
  view.labHeadline = &uikit::Label(card, "labHeadline", "", 34, {540, 50}, {0, 300}, redlook::kCream, true);
  const float board = 3 * kCellSize + 2 * kGap;
  engine::GameObject& grid = uikit::Panel(card, "Cells", {board + 24, board + 24}, {0, -30}, redlook::kCream, 18);
  for (int i = 0; i < kCells; ++i) {
    const int row = i / 3, col = i % 3;
    const engine::Vector2 at{(col - 1) * (kCellSize + kGap), (1 - row) * (kCellSize + kGap)};
    engine::GameObject& cell = uikit::Panel(grid, "Cell" + std::to_string(i), {kCellSize, kCellSize}, at,
                                            engine::Color::White(), 12);
    engine::GameObject& picture = cell.AddChild("Picture");
    picture.Transform().SetSize({110, 110});
    auto& image = picture.AddComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    engine::Text& text = uikit::Label(cell, "Text", "", 22, {kCellSize, 30}, {0, -58}, uikit::kInk);
    view.cells.push_back({&cell, &image, &text});
  }
  engine::GameObject& decoys = card.AddChild("Decoys");
  decoys.SetActive(false);
  for (const char* sprite : kDecoys) {
    engine::GameObject& d = decoys.AddChild(sprite);
    d.AddComponent<engine::Image>().SetSprite(sprite);
    view.decoys.push_back(&d);
  }
  engine::GameObject& coverObject = card.AddChild("ScratchLayer");
  coverObject.Transform().SetSize({board + 24, board + 24});
  coverObject.Transform().anchoredPosition = {0, -30};
  view.cover = &coverObject.AddComponent<engine::ErasableImage>();
  view.cover->color = engine::Color{0.72f, 0.72f, 0.74f, 1.0f};
  view.cover->brushRadius = 26.0f;
  view.drawMask = &coverObject.AddComponent<DrawMask>();
  view.drawMask->Attach(*view.cover);
  view.drawMask->onSample = [v = &view](engine::Vector2 p) { v->CheckPosition(p); };
  uikit::Label(card, "labHint", LocalizeUtil::GetText("scratch_rub_hint"), 24, {540, 36}, {0, -345},
               redlook::kCream);
  engine::Button& close = uikit::CloseButton(card);
  view.btnClose = &close.GetGameObject();
  close.onClick.ConnectForever([v = &view] {
    if (v->m_presented) v->CloseView();
  });
  return root;
}

void ScratchCardView::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ScratchCardView, [](engine::GameObject& p) { return &Build(p); });
}

engine::Vector2 ScratchCardView::CellCentre(int cell) const {
  return cells.at(cell).object->Transform().ScreenRect().Center();
}

void ScratchCardView::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  m_type = static_cast<int>(dic.Int("type").value_or(0));
  m_cate = static_cast<int>(dic.Int("cate").value_or(0));
  m_count = static_cast<int>(dic.Int("count").value_or(0));
  m_scratchId = static_cast<int>(dic.Int("scratchId").value_or(0));
  const int headline = m_type == 1 ? 1 : m_type == 2 ? 5 : m_type == 3 ? 10 : 0;
  if (labHeadline) labHeadline->SetText(LocalizeUtil::GetText("reward_money", static_cast<long long>(headline)));
  m_positions.assign(cells.size(), {});
  for (auto& c : cells) c.text->SetText("");
  FillCells();
}

void ScratchCardView::FillCells() {
  std::vector<int> pool;
  for (std::size_t i = 0; i < decoys.size(); ++i) pool.push_back(static_cast<int>(i));
  for (auto& c : cells) {
    if (pool.empty()) break;
    const int at = Draw(static_cast<int>(pool.size()));
    c.picture->SetSprite(decoys[pool[at]]->GetComponent<engine::Image>()->Sprite());
    pool.erase(pool.begin() + at);
  }
  m_prizeCell = Draw(static_cast<int>(cells.size()));
  Cell& prize = cells[m_prizeCell];
  prize.picture->SetSprite(m_cate == 100 ? "Images/scratch_firecracker"
                           : m_cate == 3 ? "Images/icon_coins_pile"
                                         : "Images/redpacket_envelope");
  prize.picture->GetTransform().SetSize({130, 130});
  prize.text->SetText(m_cate == 3 ? LocalizeUtil::GetText("scratch_cash_amount", {std::to_string(m_count / 100) + "." +
                                                                                  (m_count % 100 < 10 ? "0" : "") +
                                                                                  std::to_string(m_count % 100)})
                                  : std::to_string(m_count));
  for (auto& c : cells) c.picture->color = kGrey;
}

void ScratchCardView::CheckPosition(engine::Vector2 sample) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (m_positions[i].cleared) continue;
    const engine::Vector2 c = CellCentre(static_cast<int>(i));
    const float dx = c.x - sample.x, dy = c.y - sample.y;
    if (dx * dx + dy * dy < kCellReach * kCellReach) {
      ++m_positions[i].rubCount;
      CheckClear(static_cast<int>(i));
      return;
    }
  }
}

void ScratchCardView::CheckClear(int cell) {
  Position& p = m_positions[cell];
  if (p.cleared || p.rubCount <= kClearSamples) return;
  p.cleared = true;
  if (cell != m_prizeCell) cells[cell].text->SetText("");
  cells[cell].picture->color = engine::Color::White();
  ShowRewardView();
}

void ScratchCardView::ShowRewardView() {
  if (m_isPop || !m_positions[m_prizeCell].cleared) return;
  m_isPop = true;
  // The whole card shows at once.
  if (cover) cover->GetGameObject().SetActive(false);
  engine::Engine* engine = GetEngine();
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
  static const float kRock[] = {5, -10, 10, -5, 0};
  for (int k = 0; k < 5; ++k) {
    scheduler.Invoke(this, 1.3f + 0.2f * k, [this, angle = kRock[k]] {
      cells[m_prizeCell].object->Transform().rotation = angle;
    });
  }
  scheduler.Invoke(this, 2.4f, [this] { OpenDoubleView(); });
}

void ScratchCardView::OpenDoubleView() {
  m_presented = true;
  const int key = m_cate == 100 ? static_cast<int>(ResKey::Coin)
                  : m_cate == 3 ? static_cast<int>(ResKey::MoneyPage)
                                : static_cast<int>(ResKey::Redpack);
  ViewParams params;
  params.Set("ResKey", key).Set("rewardNum", m_count).Set("scratchId", m_scratchId);
  if (auto* controller = ViewContoller::instance()) controller->CreateView(ENUM_VIEWS::VideoDoubleRewardView, params);
}

void ScratchCardView::CloseView() {
  if (!m_presented) return;
  if (cover) cover->ResetCover();
  UIBaseView::CloseView();
}
