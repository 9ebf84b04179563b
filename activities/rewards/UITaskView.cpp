/*
 * Shows the player's points and builds a column of task cells from the rows that taskrows::Build
 * returns. InitView draws everything once and subscribes to the client's TaskRefresh event, which
 * then runs RefreshView; each redraw throws the old cells away and makes new ones. m_cells holds
 * plain pointers to the cells now in the list, so a pointer taken from it must not be kept across
 * a redraw.
 */
#include "activities/rewards/UITaskView.h"

#include <algorithm>

#include "activities/rewards/TaskRows.h"
#include "activities/rewards/UITaskCell.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardText.h"

void UITaskView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labPoints = bind.Text("Panel/labPoints");
  labMoney = bind.Text("Panel/labMoney");
  list = bind.Object("Panel/List");
  content = bind.Object("Panel/List/Content");
  // The row shown in the template; the real rows are made from its template.
  templateRow = bind.Object("Panel/List/Content/TaskCell");
  btnClose = bind.Object("Panel/Close");
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void UITaskView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  UpdateApView();
  BuildRows();
  // Scrolling to the top comes after BuildRows, which sets the content's height.
  if (scroll == nullptr && list != nullptr) scroll = list->GetComponent<engine::ScrollRect>();
  if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);  // opens at the first task
  // InitView may run again on the same view; the Connected test keeps it from replacing a live
  // subscription.
  if (auto* client = wsnet::RedPacketData::Instance(); client && !m_taskRefresh.Connected())
    m_taskRefresh = client->TaskRefresh.Connect([this] { RefreshView(); });
}

void UITaskView::RefreshView() {
  UpdateApView();
  BuildRows();
}

void UITaskView::UpdateApView() {
  auto* client = wsnet::RedPacketData::Instance();
  const int points = client ? client->GetAP() : 0;
  if (labPoints) labPoints->SetText(std::to_string(points));
  if (labMoney) {
    const std::string money = rewardtext::CashOfPoints(points);
    const std::string coloured = LocalizeUtil::GetText("Text_color", {"#FFE30E", money});
    // The colour markup is built first and then wrapped in the size markup.
    rewardtext::SetMarkupText(*labMoney, LocalizeUtil::GetText("Text_size", {"30", coloured}));
  }
}

void UITaskView::BuildRows() {
  // The old cells go before the checks below, so a missing client or parent leaves an empty list,
  // not stale rows.
  for (UITaskCell* cell : m_cells) cell->GetGameObject().Destroy();
  m_cells.clear();
  auto* client = wsnet::RedPacketData::Instance();
  engine::GameObject* rowsParent = content ? content : list;
  engine::Engine* engine = GetEngine();
  if (client == nullptr || rowsParent == nullptr || engine == nullptr) return;
  const auto rows = taskrows::Build(client->GetTaskList());
  // Rows hang from the top edge of the content, which grows with them.
  const float viewHeight = list ? list->Transform().Size().y : 0.0f;
  if (content) {
    const float width = content->Transform().Size().x;
    // The content is never shorter than the viewport: in a viewport 500 high, 3 rows need 384 and
    // get 500, while 10 rows get 1280.
    content->Transform().SetSize({width, std::max(viewHeight, kRowStep * static_cast<float>(rows.size()))});
  }
  const float top = content ? 0.0f : viewHeight / 2;
  // Positions are row centres, so the first lies half a step below the top: with content, y runs
  // -64, -192, -320. Without content the rows hang in the list itself, starting from half its
  // height above the middle.
  float y = top - kRowStep / 2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    engine::GameObject* object = engine->Templates().Instantiate(UITaskCell::kTemplatePath, *rowsParent);
    UITaskCell* made = object ? object->GetComponent<UITaskCell>() : nullptr;
    if (made == nullptr) {
      wslog::Error("[UITaskView] No task row from ", UITaskCell::kTemplatePath, "; the list stays short.");
      if (object) object->Destroy();
      // Each row uses the same template, so the first failure ends the loop; rows already made
      // stay.
      break;
    }
    UITaskCell& cell = *made;
    object->SetName("TaskCell" + std::to_string(i));
    auto& rect = object->Transform();
    if (content) {
      rect.anchorMin = {0.5f, 1.0f};
      rect.anchorMax = {0.5f, 1.0f};
    }
    rect.anchoredPosition = {0, y};
    cell.InitData(rows[i]);
    m_cells.push_back(&cell);
    y -= kRowStep;
  }
  if (templateRow) templateRow->SetActive(false);
}

void UITaskView::OnDestroy() {
  // The subscribed callback holds this view's pointer, so it must not outlive the view.
  m_taskRefresh.Disconnect();
}
