/*
 * Drives the invitation screens, from code entry and friend list to the share panel with its QR
 * code and poster. Awake binds a view's template children and click handlers, InitView then fills
 * in the texts, and RefreshView redraws from ShareData or the client's task data. Requests go out
 * through ShareRequests, and their results come back by a callback or the ViewRefresh event. Awake
 * has to run first because the later steps use the pointers it binds, and m_missing guards them
 * when a template is incomplete.
 */
#include "activities/share/ShareViews.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "activities/share/CreateQRUtil.h"
#include "activities/share/ShareData.h"
#include "activities/share/ShareRequests.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

using wsnet::RedPacketData;

namespace {

// Strips blanks, tabs and line ends from both ends and keeps those inside. For " ab " the first
// kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  // A string of blanks alone has no first kept character; without this exit substr would be called
  // with npos and throw.
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Sets fixed labels from the text tables: pairs of child path and text key.
void SetTexts(ViewBinder& bind, std::initializer_list<std::pair<const char*, const char*>> texts) {
  // A path that yields no text is skipped, so the other labels still get theirs.
  for (const auto& [path, key] : texts)
    if (engine::Text* text = bind.Text(path)) text->SetText(LocalizeUtil::GetText(key));
}

void Open(ENUM_VIEWS id) {
  if (auto* c = ViewContoller::instance()) c->CreateView(id);
}

}  // namespace

// Has to run before one of these views is created. Five components serve seven view ids, because
// the friend list and the invitation rules each appear under two ids.
void ShareViews::RegisterBuilders() {
  engine::TemplateRegistry::Register<UIInviteCodeView>("UIInviteCodeView");
  engine::TemplateRegistry::Register<UIFriendList>("UIFriendList");
  engine::TemplateRegistry::Register<UIShareQRView>("UIShareQRView");
  engine::TemplateRegistry::Register<ShareView>("ShareView");
  engine::TemplateRegistry::Register<UIApprenticeView>("UIApprenticeView");
  for (ENUM_VIEWS id : {ENUM_VIEWS::ENTER_CODE, ENUM_VIEWS::COMMISSIONVIEW_RECORD,
                        ENUM_VIEWS::UIFriendHistoryView, ENUM_VIEWS::ShareQRView, ENUM_VIEWS::Share,
                        ENUM_VIEWS::APPRENTICE, ENUM_VIEWS::ProfitInviteFrinedView})
    ViewContoller::RegisterTemplateView(id);
}

// ---- view 19: the share task

void ShareView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labValue = bind.Text("Panel/labValue");
  labPrice = bind.Text("Panel/labPrice");
  labDes = bind.Text("Panel/labDes");
  SetTexts(bind, {{"Panel/btnShare/Label", "share_qr_title"}});
  bind.Click("Panel/btnShare", [this] { ShareClick(); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void ShareView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  RefreshView();
}

// Runs on opening and on each return to the app, so the progress count is read afresh from the
// client's task data.
void ShareView::RefreshView() {
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  const auto* client = RedPacketData::Instance();
  const auto* task = client ? client->GetTaskData(ShareData::ShareTaskId) : nullptr;
  // No client and no task are treated alike: there is nothing to show, so the view closes before
  // the task is dereferenced.
  if (!task) {
    CloseView();
    return;
  }
  labValue->SetText(std::to_string(task->prize));
  char money[32];
  // 10000 points make one unit of money, shown with two decimals: a prize of 12345 gives 1.2345
  // and is printed as "1.23".
  std::snprintf(money, sizeof money, "%.2f", task->prize / 10000.0);
  labPrice->SetText(LocalizeUtil::GetText("Text_exchange_rmb", std::string(money)));
  labDes->SetText(RedPacketData::GetTaskName(*task, RedPacketData::FINISH_COUNT) + "(" +
                  std::to_string(task->target.targetFinishCount) + "/" +
                  std::to_string(task->target.targetCount) + ")");
}

// Sharing goes on in the share view with the link, the QR code and the poster.
void ShareView::ShareClick() {
  // The view closes itself first, so the code after this call uses no member of it.
  CloseView();
  if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ShareQRView);
}

void ShareView::OnApplicationPause(bool paused) {
  // Only the return from the background refreshes; going into it changes nothing.
  if (!paused) RefreshView();
}

// ---- views 7 and 37: the invitation rules and rewards

void UIApprenticeView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labCode = bind.Text("Panel/labCode");
  labReward = bind.Text("Panel/labReward");
  labRule = bind.Text("Panel/labRule");
  SetTexts(bind, {{"Panel/labCodeTitle", "apprenticeView_code"},
                  {"Panel/labCodeTip", "apprenticeView_code_tip"},
                  {"Panel/labRuleTitle", "apprenticeView_rule_title"},
                  {"Panel/btnCode/Label", "shop_enter_code"},
                  {"Panel/btnShare/Label", "share_qr_title"}});
  bind.Click("Panel/btnCode", [] { Open(ENUM_VIEWS::ENTER_CODE); });
  bind.Click("Panel/btnShare", [] { Open(ENUM_VIEWS::ShareQRView); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

// Fills the texts once per opening. This view connects to no refresh event, so data that arrives
// while it is open is not shown until InitView runs again.
void UIApprenticeView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  const auto* client = RedPacketData::Instance();
  const auto* task = client ? client->GetTaskData(ShareData::ShareLevelTaskId) : nullptr;
  // The three fallbacks fit together for when the task is not available: a prize of 10000 over 3
  // tasks gives the total of 30000. Change them as a set.
  const std::string first = task ? std::to_string(task->target.targetExtra) : "10";
  const std::string prize = task ? std::to_string(task->prize) : "10000";
  const std::string total = task ? std::to_string(task->prize * task->taskCount) : "30000";
  labRule->SetText(LocalizeUtil::GetText(
      "apprenticeView_rule_content",
      std::vector<std::string>{first, prize, total, std::to_string(ShareData::GetBingInvitePrize())}));
  labCode->SetText(ShareData::InviteCode());
  labReward->SetText(
      LocalizeUtil::GetText("friend_bind_prize", static_cast<long long>(ShareData::GetBingInvitePrize())));
}

// ---- view 2: enter an invite code

void UIInviteCodeView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labCode = bind.Text("Panel/labCode");
  input = bind.Get<engine::InputField>("Panel/input");
  labTip = bind.Text("Panel/labTip");
  submit = bind.Click("Panel/btnSubmit", [this] { SubmitClick(); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

// Sets the texts that do not depend on the binding, then leaves the rest to RefreshView, which
// decides between entry and display.
void UIInviteCodeView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  labCode->SetText(LocalizeUtil::GetText("enter_code"));
  input->SetPlaceholder(LocalizeUtil::GetText("enter_code"));
  labTip->SetText(LocalizeUtil::GetText("bind_tip"));
  redlook::SetButtonText(&submit->GetGameObject(), LocalizeUtil::GetText("sbumit"));
  RefreshView();
}

void UIInviteCodeView::OnEnable() {
  // submit is still null if the view is enabled before Awake has bound it, and then there is
  // nothing to refresh.
  if (submit) RefreshView();
}

// Switches the view between two states by the parent's code: empty means a code can still be
// entered, anything else locks the field and the button and shows the bound code. While unbound, a
// refresh also empties what the player has typed.
void UIInviteCodeView::RefreshView() {
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  const std::string& parent = ShareData::ParentInviteCode();
  const bool bound = !parent.empty();
  labCode->GetGameObject().SetActive(!bound);
  input->SetInteractable(!bound);
  submit->SetInteractable(!bound);
  // The limit is set before the text: 16 for a code to be typed, 0 when the field shows the longer
  // sentence with the bound code.
  input->SetCharacterLimit(bound ? 0 : 16);
  input->SetText(bound ? LocalizeUtil::GetText("bind_done", parent) : "");
}

void UIInviteCodeView::SubmitClick() {
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  const std::string code = Trim(input->GetText());
  // A blank entry and the player's own code are refused here without a request. The comparison is
  // exact, so it depends on the trimming above.
  if (code.empty() || code == ShareData::InviteCode()) {
    ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Text_option_title"),
                                 LocalizeUtil::GetText("bind_error_code"), 26, "");
    return;
  }
  // The callback captures nothing from the view, because the player may close it before the reply
  // comes. It looks the view up by id and does nothing if it is gone.
  ShareRequests::SendBindInviteCodeRequest(code, [](int gained) {
    if (!ViewContoller::IsContainView(ENUM_VIEWS::ENTER_CODE)) return;
    ViewContoller::ShowMessageUI(
        LocalizeUtil::GetText("bind_success_title"),
        LocalizeUtil::GetText("Text_exchange_tip_ap", std::vector<std::string>{std::to_string(gained), ""}),
        26, "");
    // Redraws through the controller, which locks the field once ShareData holds the parent's
    // code.
    ViewContoller::RefreshView(ENUM_VIEWS::ENTER_CODE);
  });
}

// ---- views 6 and 35: the invited friends

void UIFriendList::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labCode = bind.Text("Panel/labCode");
  labReward = bind.Text("Panel/labReward");
  content = bind.Object("Panel/content");
  labEmpty = bind.Text("Panel/labEmpty");
  SetTexts(bind, {{"Panel/head1", "friend_name"},
                  {"Panel/head2", "friend_effective"},
                  {"Panel/head3", "friend_date"},
                  {"Panel/labEmpty", "record_empty"},
                  {"Panel/btnCode/Label", "shop_enter_code"},
                  {"Panel/btnShare/Label", "share_qr_title"}});
  bind.Click("Panel/btnCode", [] { Open(ENUM_VIEWS::ENTER_CODE); });
  bind.Click("Panel/btnShare", [] { Open(ENUM_VIEWS::ShareQRView); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

// Shows the friends already held in ShareData at once and asks the server for a newer list, which
// is drawn when ViewRefresh fires.
void UIFriendList::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  labReward->SetText(
      LocalizeUtil::GetText("friend_bind_prize", static_cast<long long>(ShareData::GetBingInvitePrize())));
  // Connected before the request goes out, so an event raised by its reply finds the view
  // listening. The handler captures this, which is why OnDestroy has to disconnect it.
  m_refresh = ShareData::ViewRefresh.Connect([this] { RefreshView(); });
  ShareRequests::SendGetInvitePrizeRequest();
  RefreshView();
}

void UIFriendList::RefreshView() {
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  labCode->SetText(
      ShareData::InviteCode().empty() ? "" : LocalizeUtil::GetText("inviet_code", ShareData::InviteCode()));
  // The rows are rebuilt from nothing on each refresh; without this, new rows would be laid over
  // the old ones.
  content->DestroyChildren();
  // Only the printed number depends on the view id. The first friend is row 1 in the history and
  // row 0 in the commission list, while object names and positions count from 0 in both.
  const int first = eNUM == ENUM_VIEWS::UIFriendHistoryView ? 1 : 0;
  const auto& friends = ShareData::GetShareData();
  // At most 12 rows are drawn and further friends are left out, as nothing here scrolls or pages.
  for (std::size_t i = 0; i < friends.size() && i < 12; ++i) {
    const auto& f = friends[i];
    engine::GameObject* line = ViewContoller::InstantiateTemplate(kRowTemplatePath, *content);
    if (!line) break;
    line->SetName("row" + std::to_string(i));
    // Rows go down in steps of 62 from y = 240: row 1 is at 178 and row 11, the last, at -442.
    line->Transform().anchoredPosition = {0, 240.0f - 62.0f * static_cast<float>(i)};
    const std::string cells[] = {
        std::to_string(static_cast<int>(i) + first), f.nickName.empty() ? "-" : f.nickName,
        f.effective == ShareData::kEffective ? LocalizeUtil::GetText("friend_is_effective")
                                             : LocalizeUtil::GetText("friend_not_effective"),
        f.addTime};
    // The four entries of cells match the children cell0 to cell3 by index, so a new column needs
    // a change in the array, this bound and the row template.
    for (int c = 0; c < 4; ++c)
      if (engine::GameObject* cell = line->Find("cell" + std::to_string(c)))
        if (auto* text = cell->GetComponent<engine::Text>()) text->SetText(cells[c]);
  }
  labEmpty->GetGameObject().SetActive(friends.empty());
}

void UIFriendList::OnDestroy() {
  m_refresh.Disconnect();
}

// ---- view 39: share link, QR code and poster

void UIShareQRView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  struct Tab {
    const char* key;
    EnumQRType type;
  };
  for (const Tab& t : {Tab{"share_qr_code", EnumQRType::QR_view}, Tab{"share_qr_link", EnumQRType::Link_view},
                       Tab{"share_qr_poster", EnumQRType::Wechat_view}}) {
    const std::string tab = std::string("Panel/tab_") + t.key;
    // The joined path is a temporary, but it lives until the end of this statement, so the pointer
    // stays valid while SetTexts runs.
    SetTexts(bind, {{(tab + "/Label").c_str(), t.key}});
    // Copied by value for the handler, since t refers to a list that is gone once the loop ends.
    const EnumQRType type = t.type;
    bind.Click(tab, [this, type] { ShareViewCallBack(type); });
  }
  PanelQR = bind.Object("Panel/PanelQR");
  _qrSmaller = bind.Get<engine::Image>("Panel/PanelQR/qrSmallerFrame/qrSmaller");
  bind.Click("Panel/PanelQR/qrSmallerFrame", [this] { BiggerQRCallBack(); });
  PanelLink = bind.Object("Panel/PanelLink");
  _LinkText = bind.Text("Panel/PanelLink/LinkText");
  labStatus = bind.Text("Panel/labStatus");
  SetTexts(bind, {{"Panel/btnCancel/Label", "CancelStr"}});
  bind.Click("Panel/btnCancel", [this] { CloseView(); });
  // The enlarged QR code over the whole view.
  PanelQRBigger = bind.Object("PanelQRBigger");
  _qrBigger = bind.Get<engine::Image>("PanelQRBigger/qrBiggerFrame/qrBigger");
  bind.Click("PanelQRBigger/Dim", [this] { CloseBiggerQr(); });
  // The poster: a full-screen layout drawn alone into the poster file.
  PanelCapture = bind.Object("PanelCapture");
  SetTexts(bind, {{"PanelCapture/PosterTitle", "share_qr_title"}});
  _qrCapture = bind.Get<engine::Image>("PanelCapture/qrCaptureFrame/qrCapture");
  m_posterCode = bind.Text("PanelCapture/PosterCode");
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void UIShareQRView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  _CaptureImagePath = ShareViews::dataFolder + "/ImageWechatShareTex.png";
  // A link already in _QrUrl is kept; only an empty one is filled from ShareData.
  if (_QrUrl.empty()) _QrUrl = ShareData::EscapedShareLink();
  PanelCapture->SetActive(false);
  PanelLink->SetActive(false);
  PanelQRBigger->SetActive(false);
  PanelQR->SetActive(false);
  // Resetting to None lets the QR_view call below through; if the view were opened again with
  // QR_view still set, it would return early and leave the panels hidden.
  _curQrType = EnumQRType::None;
  ShareViewCallBack(EnumQRType::QR_view);
}

// Hides all three panels, then shows the one for the chosen type. Choosing the open QR or link tab
// again does nothing, but the poster tab runs each time, so the player can retry a failed save.
void UIShareQRView::ShareViewCallBack(EnumQRType type) {
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  if ((type == EnumQRType::QR_view || type == EnumQRType::Link_view) && type == _curQrType) return;
  PanelLink->SetActive(false);
  PanelQR->SetActive(false);
  PanelQRBigger->SetActive(false);
  _curQrType = type;
  // Cleared before the branches, because CapturePoster writes its outcome to this label and the
  // message has to remain.
  labStatus->SetText("");
  if (type == EnumQRType::Wechat_view || type == EnumQRType::Friend_view) {
    CapturePoster();
  } else if (type == EnumQRType::QR_view) {
    // The panel is shown even when there is no QR helper; the image then keeps what it had.
    if (auto* qr = CreateQRUtil::Instance()) qr->CreateWWWQR(_qrSmaller, _QrUrl);
    PanelQR->SetActive(true);
  } else if (type == EnumQRType::Link_view) {
    content = LocalizeUtil::GetText(
        "share_link_text", std::vector<std::string>{ShareData::WxShareLink(), ShareData::InviteCode()});
    _LinkText->SetText(content);
    PanelLink->SetActive(true);
  }
}

void UIShareQRView::BiggerQRCallBack() {
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  PanelQRBigger->SetActive(true);
  if (auto* qr = CreateQRUtil::Instance()) qr->CreateWWWQR(_qrBigger, _QrUrl);
}

void UIShareQRView::CloseBiggerQr() {
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  PanelQRBigger->SetActive(false);
}

// Fills the poster, saves it and hides it again within one call. The player sees only the status
// line, since no other panel is opened afterwards.
void UIShareQRView::CapturePoster() {
  if (!m_missing.empty()) return;  // a broken template leaves the view inert
  // The panel is active while its contents are set and saved, and every path below reaches the
  // line that hides it.
  PanelCapture->SetActive(true);
  if (auto* qr = CreateQRUtil::Instance()) qr->CreateWWWQR(_qrCapture, _QrUrl);
  if (m_posterCode) m_posterCode->SetText(LocalizeUtil::GetText("inviet_code", ShareData::InviteCode()));
  engine::Engine* engine = GetEngine();
  // The checks run from left to right: without an engine or a QR texture the save is never tried,
  // so no poster lacking its code is written.
  const bool saved =
      engine && _qrCapture->HasTexture() && engine->SaveSubtreePng(*PanelCapture, _CaptureImagePath);
  PanelCapture->SetActive(false);
  if (!saved) wslog::Warning("[UIShareQRView] The share poster was not written");
  labStatus->SetText(LocalizeUtil::GetText(saved ? "share_poster_saved" : "share_poster_failed"));
}

void UIShareQRView::OnApplicationPause(bool paused) {
  // Tests the pointer itself, as a pause can arrive before Awake or with a template that has no
  // such panel.
  if (!paused && PanelCapture) PanelCapture->SetActive(false);
}
