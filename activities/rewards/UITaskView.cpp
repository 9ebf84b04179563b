#include "activities/rewards/UITaskView.h"

#include <algorithm>

#include "activities/rewards/TaskRows.h"
#include "activities/rewards/UITaskCell.h"
#include "config/LocalizeUtil.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardText.h"

engine::GameObject& UITaskView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UITaskView");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {660, 960}, {0, -50});
  auto& view = root.AddComponent<UITaskView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 44, {560, 64}, {0, 410}, redlook::kGold, true);
  view.labPoints =
      &uikit::Label(card, "labPoints", "", 40, {560, 56}, {0, 330}, engine::Color::White(), true);
  view.labMoney = &uikit::Label(card, "labMoney", "", 30, {560, 44}, {0, 282}, redlook::kGold, true);
  view.list = &card.AddChild("List");
  view.list->Transform().SetSize({600, 800});
  view.list->Transform().anchoredPosition = {0, -150};
  // The viewport: clips the rows and catches drags between them.
  auto& catcher = view.list->AddComponent<engine::Image>();
  catcher.color = engine::Color{0, 0, 0, 0};
  catcher.raycastTarget = true;
  view.list->AddComponent<engine::Mask>();
  view.content = &view.list->AddChild("Content");
  auto& contentRect = view.content->Transform();
  contentRect.anchorMin = {0.5f, 1.0f};
  contentRect.anchorMax = {0.5f, 1.0f};
  contentRect.pivot = {0.5f, 1.0f};
  contentRect.anchoredPosition = {0, 0};
  contentRect.SetSize({600, 800});
  view.scroll = &view.list->AddComponent<engine::ScrollRect>();
  view.scroll->SetContent(view.content);
  UITaskCell& row = UITaskCell::Build(*view.content, "TaskCell");
  row.GetGameObject().Transform().anchorMin = {0.5f, 1.0f};
  row.GetGameObject().Transform().anchorMax = {0.5f, 1.0f};
  row.GetGameObject().Transform().anchoredPosition = {0, -kRowStep / 2};
  view.templateRow = &row.GetGameObject();
  engine::Button& close = uikit::CloseButton(card);
  view.btnClose = &close.GetGameObject();
  view.Bind();
  return root;
}

void UITaskView::Bind() {
  if (m_bound) return;
  m_bound = true;
  if (auto* b = btnClose ? btnClose->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { OnCloseClick(); });
}

void UITaskView::Awake() {
  if (m_fromTemplate) Bind();
  // The list object is the scroll view (its component may be read after ours).
  if (scroll == nullptr && list != nullptr) scroll = list->GetComponent<engine::ScrollRect>();
}

void UITaskView::ReadFields(const engine::TemplateFields& f) {
  UIBaseView::ReadFields(f);
  m_fromTemplate = true;
  labPoints = f.ComponentRef<engine::Text>("labPoints");
  labMoney = f.ComponentRef<engine::Text>("labMoney");
  list = f.Object("list");
  content = f.Object("content");
  templateRow = f.Object("templateRow");
  btnClose = f.Object("btnClose");
}

std::vector<std::pair<std::string, const engine::GameObject*>> UITaskView::TemplateRefs() const {
  auto obj = [](const engine::Text* t) -> const engine::GameObject* {
    return t ? &t->GetGameObject() : nullptr;
  };
  return {
      {"labTitle", obj(labTitle)}, {"labPoints", obj(labPoints)}, {"labMoney", obj(labMoney)}, {"list", list},
      {"content", content},        {"templateRow", templateRow},  {"btnClose", btnClose}};
}

void UITaskView::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::TASK_VIEW,
                                 [](engine::GameObject& parent) { return &Build(parent); });
}

void UITaskView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  UpdateApView();
  BuildRows();
  if (scroll == nullptr && list != nullptr) scroll = list->GetComponent<engine::ScrollRect>();
  if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);  // opens at the first task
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
    const std::string money = LocalizeUtil::GetText("Text_exchange_rmb", rewardtext::Money(points));
    const std::string coloured = LocalizeUtil::GetText("Text_color", {"#FFE30E", money});
    rewardtext::SetMarkupText(*labMoney, LocalizeUtil::GetText("Text_size", {"30", coloured}));
  }
}

void UITaskView::BuildRows() {
  for (UITaskCell* cell : m_cells) cell->GetGameObject().Destroy();
  m_cells.clear();
  auto* client = wsnet::RedPacketData::Instance();
  engine::GameObject* rowsParent = content ? content : list;
  if (client == nullptr || rowsParent == nullptr || templateRow == nullptr) return;
  const auto rows = taskrows::Build(client->GetTaskList());
  // Rows hang from the top edge of the content, which grows with them.
  const float viewHeight = list ? list->Transform().Size().y : 0.0f;
  if (content) {
    const float width = content->Transform().Size().x;
    content->Transform().SetSize({width, std::max(viewHeight, kRowStep * static_cast<float>(rows.size()))});
  }
  const float top = content ? 0.0f : viewHeight / 2;
  float y = top - kRowStep / 2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    UITaskCell& cell = UITaskCell::Build(*rowsParent, "TaskCell" + std::to_string(i));
    auto& rect = cell.GetGameObject().Transform();
    if (content) {
      rect.anchorMin = {0.5f, 1.0f};
      rect.anchorMax = {0.5f, 1.0f};
    }
    rect.anchoredPosition = {0, y};
    cell.InitData(rows[i]);
    m_cells.push_back(&cell);
    y -= kRowStep;
  }
  templateRow->SetActive(false);
}

void UITaskView::OnDestroy() {
  m_taskRefresh.Disconnect();
}
