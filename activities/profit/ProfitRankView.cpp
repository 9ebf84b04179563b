/*
 * Shows the ranking held by the data store as a list built over several frames, with the player's
 * own row apart from it. InitView clears old rows, makes the own row and sets m_next to 1; Update
 * then adds one row per frame until the list ends. The view reads the store without requesting
 * data or subscribing to it. MakeRow serves both kinds of row.
 */
#include "activities/profit/ProfitRankView.h"

#include "activities/profit/ProfitDataMgr.h"
#include "activities/profit/ProfitRankCellView.h"
#include "activities/profit/ProfitViewKit.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

void ProfitRankView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  content = bind.Object("Panel/content");
  mineRow = bind.Object("Panel/mineRow");
  labEmpty = bind.Text("Panel/labEmpty");
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

engine::GameObject* ProfitRankView::MakeRow(engine::GameObject& parent, const RankItem& item, bool mine) {
  engine::GameObject* object = ViewContoller::InstantiateTemplate(ProfitRankCellView::kTemplatePath, parent);
  ProfitRankCellView* cell = object ? object->GetComponent<ProfitRankCellView>() : nullptr;
  if (cell == nullptr) {
    wslog::Error("[ProfitRankView] No ranking row from ", ProfitRankCellView::kTemplatePath,
                 "; the ranking stays short.");
    // An object without the cell component would stay in the list as an unfilled row, so it is
    // removed before reporting failure.
    if (object != nullptr) object->Destroy();
    return nullptr;
  }
  cell->Show(item, mine);
  return object;
}

void ProfitRankView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  profitview::Set(labTitle, LocalizeUtil::GetText("profit_rank_title"));
  profitview::Set(labEmpty, LocalizeUtil::GetText("record_empty"));
  // InitView may find rows from an earlier showing; they go first, or the new ones would be
  // stacked on top of them.
  if (content != nullptr) content->DestroyChildren();
  if (mineRow != nullptr) {
    mineRow->DestroyChildren();
    MakeRow(*mineRow, ProfitDataMgr::getInstance().GetMyRank(), true);
  }
  // Starts the building in Update. Until this point m_next is past kRows, which keeps Update idle.
  m_next = 1;
  if (labEmpty != nullptr)
    labEmpty->GetGameObject().SetActive(!ProfitDataMgr::getInstance().GetRankItem(1).has_value());
}

void ProfitRankView::Update() {
  // One row per frame while the ranking has records (the page holds ten rows).
  if (m_next > kRows || content == nullptr) return;
  auto item = ProfitDataMgr::getInstance().GetRankItem(m_next);
  engine::GameObject* row = item ? MakeRow(*content, *item, false) : nullptr;
  // The first missing place ends the list, so with places 1, 2 and 4 only two rows appear. A
  // template that fails to load ends it too, which keeps the error from being logged every frame.
  if (row == nullptr) {
    m_next = kRows + 1;
    return;
  }
  // Rows hang from the top of the list, one step apart.
  const float top = content->Transform().Size().y / 2;
  // With a content height of 760, top is 380, so the first row sits at 310, the second at 234 and
  // the third at 158.
  row->Transform().anchoredPosition = {0, top - 70.0f - kRowStep * static_cast<float>(m_next - 1)};
  ++m_next;
}
