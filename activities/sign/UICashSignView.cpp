/*
 * Lists the cash sign-in tasks as rows and carries a sign-in from the tap to the server's reply.
 * Opening the view asks for the tasks and at once draws what CashSignData already holds; Redraw
 * then puts task i on row i, making rows when there are too few. A tap runs through Sign, which
 * may show a video first, then Send and OnSigned. m_busy is held while a video or a request is
 * pending, so a second tap does nothing, and m_alive lets a late reply notice that the view is
 * gone.
 */
#include "activities/sign/UICashSignView.h"

#include <algorithm>

#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PopTip.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardText.h"

namespace {

std::vector<std::string> Args(std::initializer_list<std::string> args) {
  return std::vector<std::string>(args);
}

// The task a locked task waits for: 60101 after 60102 (or 60100 when there
// is no 60102), 60102 after 60100; any other after the task listed before it.
const CashSignModule* BeforeOf(const CashSignModule& task) {
  const CashSignData& data = CashSignData::Instance();
  if (task.signId == CashSignData::TenYuanSignTaskID) {
    if (const auto* t = data.GetSignItem(CashSignData::OneFiveYuanSignTaskID)) return t;
    return data.GetSignItem(CashSignData::OneYuanSignTaskID);
  }
  if (task.signId == CashSignData::OneFiveYuanSignTaskID) return data.GetSignItem(CashSignData::OneYuanSignTaskID);
  const auto& all = data.GetAllSignData();
  // Starts at 1 because the first listed task has nothing before it; that task, like an unknown
  // one, ends in null, which Redraw shows as "-".
  for (std::size_t i = 1; i < all.size(); ++i)
    if (all[i].signId == task.signId) return &all[i - 1];
  return nullptr;
}

}  // namespace

void UICashSignItem::Awake() {
  ViewBinder bind(*this, m_missing);
  labAmount = bind.Text("labAmount");
  labDesc = bind.Text("labDesc");
  labProgress = bind.Text("labProgress");
  progress = bind.Get<engine::Image>("ProgressBack/progress");
  labState = bind.Text("labState");
  btnSign = bind.Get<engine::Button>("btnSign");
  videoMark = bind.Object("btnSign/VideoMark");
  btnCashOut = bind.Get<engine::Button>("btnCashOut");
}

void UICashSignView::Register() {
  engine::TemplateRegistry::Register<UICashSignView>("UICashSignView");
  engine::TemplateRegistry::Register<UICashSignItem>("UICashSignItem");
}

// Awake sets s_instance, so a second call while the view is open returns the same view instead of
// stacking another. Without a container it returns null silently; a template that fails is logged
// and the player gets a message.
UICashSignView* UICashSignView::Open() {
  if (s_instance != nullptr) return s_instance;
  // Over the hub in the views' own container, so that a message box opened
  // later (a refusal) comes over it.
  engine::GameObject* container = ViewContoller::GetContainer();
  if (container == nullptr) return nullptr;
  engine::GameObject* object = ViewContoller::InstantiateTemplate(kTemplatePath, *container);
  UICashSignView* view = object ? object->GetComponent<UICashSignView>() : nullptr;
  if (view == nullptr) {
    wslog::Error("[UICashSignView] No cash sign-in view: ", kTemplatePath, " does not load.");
    // The template may load and still lack the component; the object is then removed so that it
    // does not stay in the container.
    if (object) object->Destroy();
    ViewContoller::ShowMessageUI(LocalizeUtil::GetText("cash_sign_title"), LocalizeUtil::GetText("cash_sign_failed"),
                                 30, "");
    return nullptr;
  }
  return view;
}

// The order of the tests decides: a complete task (status 2) reads as ready even when today is
// already signed, and a locked one (status 0) names the amount passed in as before. An empty
// result makes Redraw hide the label.
std::string UICashSignView::StateText(const CashSignModule& task, bool signedToday, const std::string& before) {
  if (task.status == 2) return LocalizeUtil::GetText("cash_sign_ready");
  if (task.status == 0) return LocalizeUtil::GetText("cash_sign_locked", Args({before}));
  if (signedToday) return LocalizeUtil::GetText("cash_sign_signed");
  return "";
}

bool UICashSignView::NeedsVideo(const CashSignModule& task) {
  // The task id and the count must both match: the first task at 0 days returns false and at 1 day
  // true, while any other task returns true even at 0 days.
  return !(task.signId == CashSignData::OneYuanSignTaskID && task.finishSignCount == 0);
}

void UICashSignView::Awake() {
  s_instance = this;
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labToday = bind.Text("Panel/labToday");
  labEmpty = bind.Text("Panel/labEmpty");
  rows = bind.Object("Panel/Rows");
  templateRow = bind.Object("Panel/Rows/CashSignItem");
  bind.Click("Panel/Close", [this] { Close(); });
  // The row placed in the view's own template stays hidden; MakeRow builds the visible rows from
  // UICashSignItem::kTemplatePath.
  if (templateRow) templateRow->SetActive(false);
}

void UICashSignView::OnEnable() {
  if (labTitle) labTitle->SetText(LocalizeUtil::GetText("cash_sign_title"));
  // The reply comes on its own time, so the Redraw below works with the tasks held so far, or
  // shows the empty text when there are none.
  CashSignData::Instance().SendSignDataRequest();
  Redraw();
}

void UICashSignView::OnDestroy() {
  // Clears the pointer only if it is still this view's, so a newer instance is not forgotten.
  if (s_instance == this) s_instance = nullptr;
}

void UICashSignView::Close() {
  GetGameObject().Destroy();
}

UICashSignItem* UICashSignView::MakeRow(std::size_t index) {
  if (rows == nullptr) return nullptr;
  engine::GameObject* object = ViewContoller::InstantiateTemplate(UICashSignItem::kTemplatePath, *rows);
  UICashSignItem* item = object ? object->GetComponent<UICashSignItem>() : nullptr;
  if (item == nullptr) {
    wslog::Error("[UICashSignView] No task row from ", UICashSignItem::kTemplatePath, "; the list stays short.");
    if (object) object->Destroy();
    return nullptr;
  }
  object->SetName("CashSignItem" + std::to_string(index));
  // The id is read from the row at the time of the tap, not captured, because Redraw can give the
  // same row a different task later.
  if (item->btnSign) item->btnSign->onClick.ConnectForever([this, item] { Sign(item->signId); });
  if (item->btnCashOut)
    item->btnCashOut->onClick.ConnectForever([this] {
      if (s_cashOut) s_cashOut();
      Close();
    });
  // Only a finished row gets here, so items holds no null and Redraw can dereference each entry.
  items.push_back(item);
  return item;
}

void UICashSignView::Redraw() {
  const CashSignData& data = CashSignData::Instance();
  const std::vector<CashSignModule>& tasks = data.GetAllSignData();
  const bool today = data.IsSignToday();
  if (labToday) labToday->SetText(LocalizeUtil::GetText(today ? "cash_sign_today_done" : "cash_sign_today_open"));
  if (labEmpty) {
    labEmpty->GetGameObject().SetActive(tasks.empty());
    labEmpty->SetText(LocalizeUtil::GetText("cash_sign_none"));
  }
  // A failed row must end the loop, since items would not grow and the condition would stay true;
  // the next Redraw tries again.
  while (items.size() < tasks.size())
    if (MakeRow(items.size()) == nullptr) break;
  for (std::size_t i = 0; i < items.size(); ++i) {
    UICashSignItem& row = *items[i];
    // Spare rows are hidden and kept for reuse: with five rows and three tasks, rows 3 and 4 are
    // switched off.
    row.GetGameObject().SetActive(i < tasks.size());
    if (i >= tasks.size()) continue;
    const CashSignModule& t = tasks[i];
    row.signId = t.signId;
    // At least 1, so the fill below never divides by zero. With signCount 7 and finishSignCount 9,
    // done is cut to 7 and the bar is exactly full; the texts still print the task's own
    // signCount.
    const int count = std::max(1, t.signCount);
    const int done = std::clamp(t.finishSignCount, 0, count);
    if (row.labAmount) row.labAmount->SetText(rewardtext::Cash(t.prizeAmount));
    if (row.labDesc)
      row.labDesc->SetText(
          t.sonCount > 0
              ? LocalizeUtil::GetText("cash_sign_days_friends",
                                      Args({std::to_string(t.signCount), std::to_string(t.sonCount)}))
              : LocalizeUtil::GetText("cash_sign_days", Args({std::to_string(t.signCount)})));
    if (row.labProgress)
      row.labProgress->SetText(
          LocalizeUtil::GetText("cash_sign_progress", Args({std::to_string(done), std::to_string(t.signCount)})));
    if (row.progress) row.progress->fillAmount = static_cast<float>(done) / static_cast<float>(count);
    const CashSignModule* before = t.status == 0 ? BeforeOf(t) : nullptr;
    const std::string state =
        StateText(t, t.signedToday || today, before ? rewardtext::Cash(before->prizeAmount) : std::string("-"));
    // For a task with status 1 this is true exactly when StateText returned "", so the row shows
    // either the button or the state line, not both.
    const bool canSign = t.status == 1 && !today && !t.signedToday;
    if (row.labState) {
      row.labState->GetGameObject().SetActive(!state.empty());
      row.labState->SetText(state);
    }
    if (row.btnSign) {
      row.btnSign->GetGameObject().SetActive(canSign);
      // While a video or request is pending the button stays visible but cannot be pressed.
      row.btnSign->SetInteractable(!m_busy);
    }
    if (row.videoMark) row.videoMark->SetActive(NeedsVideo(t));
    // Needs a complete task and a handler from SetCashOut; the handler is checked at each redraw.
    if (row.btnCashOut) row.btnCashOut->GetGameObject().SetActive(t.status == 2 && static_cast<bool>(s_cashOut));
  }
}

// Looks the task up again by id, so a task that has left the data since the row was drawn is
// ignored.
void UICashSignView::Sign(int signId) {
  if (m_busy) return;
  const CashSignModule* task = CashSignData::Instance().GetSignItem(signId);
  if (task == nullptr) return;
  if (!NeedsVideo(*task)) return Send(signId);
  m_busy = true;
  Redraw();
  const bool shown = RewardVideo::Show(m_alive, kVideoName, "normal", [this, signId](bool completed) {
    m_busy = false;
    // Send sets m_busy again and redraws by itself, so only the branch without a request needs its
    // own Redraw.
    if (completed)
      Send(signId);  // a video that does not complete signs nothing
    else
      Redraw();
  });
  // When no video could be shown, the busy state is undone here, otherwise the sign-in buttons
  // would stay blocked.
  if (!shown) {
    m_busy = false;
    Redraw();
    PopTip::ShowTip(LocalizeUtil::GetText("cash_sign_no_video"));
  }
}

void UICashSignView::Send(int signId) {
  m_busy = true;
  Redraw();
  RewardVideo::Token alive = m_alive;
  // The callback holds only a weak reference to the token. A strong one would keep the token alive
  // by itself, and the expired() test could not tell that the view was destroyed.
  CashSignData::Instance().SendSignRequest(signId, [this, alive = std::weak_ptr<int>(alive)](CashSignResult result) {
    if (alive.expired()) return;  // the view was closed meanwhile
    OnSigned(result);
  });
}

void UICashSignView::OnSigned(CashSignResult result) {
  // Must come before Redraw, which reads m_busy to decide whether the buttons can be pressed
  // again.
  m_busy = false;
  Redraw();
  if (result.signedIn) {
    PopTip::ShowTip(LocalizeUtil::GetText("cash_sign_done"));
  } else if (!result.told) {
    ViewContoller::ShowMessageUI(LocalizeUtil::GetText("cash_sign_title"), LocalizeUtil::GetText("cash_sign_failed"),
                                 30, "");
  }
}
