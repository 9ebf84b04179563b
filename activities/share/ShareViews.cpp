#include "activities/share/ShareViews.h"

#include <cstdio>

#include "activities/share/CreateQRUtil.h"
#include "activities/share/ShareData.h"
#include "activities/share/ShareRequests.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

using wsnet::RedPacketData;

namespace {

void OnClick(engine::Button& button, std::function<void()> fn) {
  button.onClick.ConnectForever(std::move(fn));
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

engine::GameObject& Card(engine::GameObject& root, engine::Vector2 size) {
  uikit::Dim(root);
  return redlook::RedCard(root, "Panel", size);
}

engine::Image& QrImage(engine::GameObject& parent, const std::string& name, float side,
                       engine::Vector2 position) {
  engine::GameObject& frame =
      uikit::Panel(parent, name + "Frame", {side + 24, side + 24}, position, uikit::kPanel, 12);
  engine::GameObject& o = frame.AddChild(name);
  o.Transform().SetSize({side, side});
  auto& image = o.AddComponent<engine::Image>();
  image.raycastTarget = false;
  return image;
}

}  // namespace

void ShareViews::RegisterBuilders() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ENTER_CODE,
                                 [](engine::GameObject& p) { return &UIInviteCodeView::Build(p); });
  for (ENUM_VIEWS id : {ENUM_VIEWS::COMMISSIONVIEW_RECORD, ENUM_VIEWS::UIFriendHistoryView})
    ViewContoller::RegisterBuilder(id, [](engine::GameObject& p) { return &UIFriendList::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ShareQRView,
                                 [](engine::GameObject& p) { return &UIShareQRView::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::Share,
                                 [](engine::GameObject& p) { return &ShareView::Build(p); });
  for (ENUM_VIEWS id : {ENUM_VIEWS::APPRENTICE, ENUM_VIEWS::ProfitInviteFrinedView})
    ViewContoller::RegisterBuilder(id, [](engine::GameObject& p) { return &UIApprenticeView::Build(p); });
}

// ---- view 19: the share task

engine::GameObject& ShareView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ShareView");
  engine::GameObject& card = Card(root, {620, 640});
  auto& view = root.AddComponent<ShareView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {540, 60}, {0, 260}, redlook::kGold, true);
  redlook::Emblem(card, "Emblem", 120, {0, 140});
  view.labValue = &uikit::Label(card, "labValue", "", 48, {540, 70}, {0, 30}, redlook::kGold, true);
  view.labPrice = &uikit::Label(card, "labPrice", "", 28, {540, 40}, {0, -25}, redlook::kCream);
  view.labDes = &uikit::Label(card, "labDes", "", 26, {540, 70}, {0, -85}, redlook::kCream);
  auto& share =
      redlook::GoldButton(card, "btnShare", LocalizeUtil::GetText("share_qr_title"), {380, 100}, {0, -210});
  OnClick(share, [&view] { view.ShareClick(); });
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void ShareView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  RefreshView();
}

void ShareView::RefreshView() {
  const auto* client = RedPacketData::Instance();
  const auto* task = client ? client->GetTaskData(ShareData::ShareTaskId) : nullptr;
  if (!task) {
    CloseView();
    return;
  }
  labValue->SetText(std::to_string(task->prize));
  char money[32];
  std::snprintf(money, sizeof money, "%.2f", task->prize / 10000.0);
  labPrice->SetText(LocalizeUtil::GetText("Text_exchange_rmb", std::string(money)));
  labDes->SetText(RedPacketData::GetTaskName(*task, RedPacketData::FINISH_COUNT) + "(" +
                  std::to_string(task->target.targetFinishCount) + "/" +
                  std::to_string(task->target.targetCount) + ")");
}

// Sharing goes on in the share view with the link, the QR code and the poster.
void ShareView::ShareClick() {
  CloseView();
  if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ShareQRView);
}

void ShareView::OnApplicationPause(bool paused) {
  if (!paused) RefreshView();
}

// ---- views 7 and 37: the invitation rules and rewards

engine::GameObject& UIApprenticeView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UIApprenticeView");
  engine::GameObject& card = Card(root, {640, 860});
  auto& view = root.AddComponent<UIApprenticeView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 370}, redlook::kGold, true);
  uikit::Label(card, "labCodeTitle", LocalizeUtil::GetText("apprenticeView_code"), 28, {560, 40}, {0, 290},
               redlook::kCream);
  view.labCode = &uikit::Label(card, "labCode", "", 56, {560, 80}, {0, 230}, redlook::kGold, true);
  uikit::Label(card, "labCodeTip", LocalizeUtil::GetText("apprenticeView_code_tip"), 24, {560, 40}, {0, 170},
               redlook::kCream);
  view.labReward = &uikit::Label(card, "labReward", "", 30, {560, 50}, {0, 110}, redlook::kGold, true);
  uikit::Label(card, "labRuleTitle", LocalizeUtil::GetText("apprenticeView_rule_title"), 28, {560, 40},
               {0, 50}, redlook::kGold, true);
  view.labRule = &uikit::Label(card, "labRule", "", 24, {560, 200}, {0, -70}, redlook::kCream);
  auto& code =
      uikit::MakeButton(card, "btnCode", LocalizeUtil::GetText("shop_enter_code"), {280, 80}, {-150, -300});
  OnClick(code, [] {
    if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ENTER_CODE);
  });
  auto& share =
      uikit::MakeButton(card, "btnShare", LocalizeUtil::GetText("share_qr_title"), {280, 80}, {150, -300});
  OnClick(share, [] {
    if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ShareQRView);
  });
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void UIApprenticeView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  const auto* client = RedPacketData::Instance();
  const auto* task = client ? client->GetTaskData(ShareData::ShareLevelTaskId) : nullptr;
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

engine::GameObject& UIInviteCodeView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UIInviteCodeView");
  engine::GameObject& card = Card(root, {620, 620});
  auto& view = root.AddComponent<UIInviteCodeView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {540, 60}, {0, 250}, redlook::kGold, true);
  view.labCode = &uikit::Label(card, "labCode", "", 28, {540, 40}, {0, 150}, redlook::kCream);
  engine::GameObject& box = uikit::Panel(card, "input", {520, 90}, {0, 70}, uikit::kPanel, 16);
  auto& text = uikit::Label(box, "Text", "", 32, {480, 90}, {0, 0}, uikit::kInk);
  text.SetWrap(false);
  auto& placeholder = uikit::Label(box, "Placeholder", "", 30, {480, 90}, {0, 0}, uikit::kMutedInk);
  placeholder.SetWrap(false);
  view.input = &box.AddComponent<engine::InputField>();
  view.input->SetTextComponent(&text);
  view.input->SetPlaceholderComponent(&placeholder);
  view.input->SetCharacterLimit(16);
  view.labTip = &uikit::Label(card, "labTip", "", 24, {540, 70}, {0, -30}, redlook::kCream);
  view.submit = &redlook::GoldButton(card, "btnSubmit", "", {380, 100}, {0, -170});
  OnClick(*view.submit, [&view] { view.SubmitClick(); });
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void UIInviteCodeView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  labCode->SetText(LocalizeUtil::GetText("enter_code"));
  input->SetPlaceholder(LocalizeUtil::GetText("enter_code"));
  labTip->SetText(LocalizeUtil::GetText("bind_tip"));
  redlook::SetButtonText(&submit->GetGameObject(), LocalizeUtil::GetText("sbumit"));
  RefreshView();
}

void UIInviteCodeView::OnEnable() {
  if (submit) RefreshView();
}

void UIInviteCodeView::RefreshView() {
  const std::string& parent = ShareData::ParentInviteCode();
  const bool bound = !parent.empty();
  labCode->GetGameObject().SetActive(!bound);
  input->SetInteractable(!bound);
  submit->SetInteractable(!bound);
  input->SetCharacterLimit(bound ? 0 : 16);
  input->SetText(bound ? LocalizeUtil::GetText("bind_done", parent) : "");
}

void UIInviteCodeView::SubmitClick() {
  const std::string code = Trim(input->GetText());
  if (code.empty() || code == ShareData::InviteCode()) {
    ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Text_option_title"),
                                 LocalizeUtil::GetText("bind_error_code"), 26, "");
    return;
  }
  ShareRequests::SendBindInviteCodeRequest(code, [](int gained) {
    if (!ViewContoller::IsContainView(ENUM_VIEWS::ENTER_CODE)) return;
    ViewContoller::ShowMessageUI(
        LocalizeUtil::GetText("bind_success_title"),
        LocalizeUtil::GetText("Text_exchange_tip_ap", std::vector<std::string>{std::to_string(gained), ""}),
        26, "");
    ViewContoller::RefreshView(ENUM_VIEWS::ENTER_CODE);
  });
}

// ---- views 6 and 35: the invited friends

engine::GameObject& UIFriendList::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UIFriendList");
  engine::GameObject& card = Card(root, {660, 1000});
  auto& view = root.AddComponent<UIFriendList>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 440}, redlook::kGold, true);
  view.labCode = &uikit::Label(card, "labCode", "", 30, {600, 44}, {0, 385}, redlook::kGold, true);
  view.labReward = &uikit::Label(card, "labReward", "", 24, {600, 36}, {0, 345}, redlook::kCream);
  const char* heads[] = {"#", "friend_name", "friend_effective", "friend_date"};
  const float xs[] = {-270, -140, 60, 220};
  for (int i = 0; i < 4; ++i)
    uikit::Label(card, std::string("head") + std::to_string(i),
                 i == 0 ? "#" : LocalizeUtil::GetText(heads[i]), 24, {i == 0 ? 60.0f : 180.0f, 40},
                 {xs[i], 300}, redlook::kGold, true);
  view.content = &card.AddChild("content");
  view.labEmpty = &uikit::Label(card, "labEmpty", LocalizeUtil::GetText("record_empty"), 28, {560, 50},
                                {0, 200}, redlook::kCream);
  auto& code =
      uikit::MakeButton(card, "btnCode", LocalizeUtil::GetText("shop_enter_code"), {280, 80}, {-150, -420});
  OnClick(code, [] {
    if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ENTER_CODE);
  });
  auto& share =
      uikit::MakeButton(card, "btnShare", LocalizeUtil::GetText("share_qr_title"), {280, 80}, {150, -420});
  OnClick(share, [] {
    if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ShareQRView);
  });
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void UIFriendList::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  labReward->SetText(
      LocalizeUtil::GetText("friend_bind_prize", static_cast<long long>(ShareData::GetBingInvitePrize())));
  m_refresh = ShareData::ViewRefresh.Connect([this] { RefreshView(); });
  ShareRequests::SendGetInvitePrizeRequest();
  RefreshView();
}

void UIFriendList::RefreshView() {
  labCode->SetText(
      ShareData::InviteCode().empty() ? "" : LocalizeUtil::GetText("inviet_code", ShareData::InviteCode()));
  content->DestroyChildren();
  const int first = eNUM == ENUM_VIEWS::UIFriendHistoryView ? 1 : 0;
  const auto& friends = ShareData::GetShareData();
  const float xs[] = {-270, -140, 60, 220};
  for (std::size_t i = 0; i < friends.size() && i < 12; ++i) {
    const auto& f = friends[i];
    const float y = 240.0f - 62.0f * static_cast<float>(i);
    engine::GameObject& line =
        uikit::Panel(*content, "row" + std::to_string(i), {620, 56}, {0, y}, redlook::kDeepRed, 10);
    const std::string cells[] = {
        std::to_string(static_cast<int>(i) + first), f.nickName.empty() ? "-" : f.nickName,
        f.effective == ShareData::kEffective ? LocalizeUtil::GetText("friend_is_effective")
                                             : LocalizeUtil::GetText("friend_not_effective"),
        f.addTime};
    for (int c = 0; c < 4; ++c)
      uikit::Label(line, "cell" + std::to_string(c), cells[c], 20, {c == 0 ? 60.0f : 190.0f, 56}, {xs[c], 0},
                   redlook::kCream);
  }
  labEmpty->GetGameObject().SetActive(friends.empty());
}

void UIFriendList::OnDestroy() {
  m_refresh.Disconnect();
}

// ---- view 39: share link, QR code and poster

engine::GameObject& UIShareQRView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UIShareQRView");
  engine::GameObject& card = Card(root, {660, 1000});
  auto& view = root.AddComponent<UIShareQRView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 440}, redlook::kGold, true);
  struct Tab {
    const char* key;
    EnumQRType type;
    float x;
  };
  for (const Tab& t :
       {Tab{"share_qr_code", EnumQRType::QR_view, -210}, Tab{"share_qr_link", EnumQRType::Link_view, 0},
        Tab{"share_qr_poster", EnumQRType::Wechat_view, 210}}) {
    auto& b = uikit::MakeButton(card, std::string("tab_") + t.key, LocalizeUtil::GetText(t.key), {190, 80},
                                {t.x, 350});
    const EnumQRType type = t.type;
    OnClick(b, [&view, type] { view.ShareViewCallBack(type); });
  }
  view.PanelQR = &card.AddChild("PanelQR");
  view._qrSmaller = &QrImage(*view.PanelQR, "qrSmaller", 360, {0, 60});
  OnClick(view._qrSmaller->GetGameObject().Parent()->AddComponent<engine::Button>(),
          [&view] { view.BiggerQRCallBack(); });
  view.PanelLink = &card.AddChild("PanelLink");
  view._LinkText = &uikit::Label(*view.PanelLink, "LinkText", "", 26, {580, 400}, {0, 60}, redlook::kCream);
  view.labStatus = &uikit::Label(card, "labStatus", "", 26, {580, 50}, {0, -300}, redlook::kGold);
  OnClick(uikit::MakeButton(card, "btnCancel", LocalizeUtil::GetText("CancelStr"), {300, 80}, {0, -400}),
          [&view] { view.CloseView(); });
  // The enlarged QR code over the whole view.
  view.PanelQRBigger = &uikit::Stretched(root, "PanelQRBigger");
  uikit::Dim(*view.PanelQRBigger);
  view._qrBigger = &QrImage(*view.PanelQRBigger, "qrBigger", 600, {0, 0});
  OnClick(view.PanelQRBigger->GetChild(0).AddComponent<engine::Button>(), [&view] { view.CloseBiggerQr(); });
  // The poster: a full-screen layout drawn alone into the poster file.
  view.PanelCapture = &uikit::Stretched(root, "PanelCapture");
  auto& bg = view.PanelCapture->AddComponent<engine::Image>();
  bg.color = redlook::kRed;
  redlook::Emblem(*view.PanelCapture, "Emblem", 180, {0, 380});
  uikit::Label(*view.PanelCapture, "PosterTitle", LocalizeUtil::GetText("share_qr_title"), 56, {640, 90},
               {0, 220}, redlook::kGold, true);
  view._qrCapture = &QrImage(*view.PanelCapture, "qrCapture", 420, {0, -80});
  uikit::Label(*view.PanelCapture, "PosterCode", "", 32, {640, 60}, {0, -360}, redlook::kCream, true);
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void UIShareQRView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  _CaptureImagePath = ShareViews::dataFolder + "/ImageWechatShareTex.png";
  if (_QrUrl.empty()) _QrUrl = ShareData::EscapedShareLink();
  PanelCapture->SetActive(false);
  PanelLink->SetActive(false);
  PanelQRBigger->SetActive(false);
  PanelQR->SetActive(false);
  _curQrType = EnumQRType::None;
  ShareViewCallBack(EnumQRType::QR_view);
}

void UIShareQRView::ShareViewCallBack(EnumQRType type) {
  if ((type == EnumQRType::QR_view || type == EnumQRType::Link_view) && type == _curQrType) return;
  PanelLink->SetActive(false);
  PanelQR->SetActive(false);
  PanelQRBigger->SetActive(false);
  _curQrType = type;
  labStatus->SetText("");
  if (type == EnumQRType::Wechat_view || type == EnumQRType::Friend_view) {
    CapturePoster();
  } else if (type == EnumQRType::QR_view) {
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
  PanelQRBigger->SetActive(true);
  if (auto* qr = CreateQRUtil::Instance()) qr->CreateWWWQR(_qrBigger, _QrUrl);
}

void UIShareQRView::CloseBiggerQr() {
  PanelQRBigger->SetActive(false);
}

void UIShareQRView::CapturePoster() {
  PanelCapture->SetActive(true);
  if (auto* qr = CreateQRUtil::Instance()) qr->CreateWWWQR(_qrCapture, _QrUrl);
  if (auto* code = PanelCapture->Find("PosterCode"))
    code->GetComponent<engine::Text>()->SetText(
        LocalizeUtil::GetText("inviet_code", ShareData::InviteCode()));
  engine::Engine* engine = GetEngine();
  const bool saved =
      engine && _qrCapture->HasTexture() && engine->SaveSubtreePng(*PanelCapture, _CaptureImagePath);
  PanelCapture->SetActive(false);
  if (!saved) wslog::Warning("[UIShareQRView] The share poster was not written");
  labStatus->SetText(LocalizeUtil::GetText(saved ? "share_poster_saved" : "share_poster_failed"));
}

void UIShareQRView::OnApplicationPause(bool paused) {
  if (!paused && PanelCapture) PanelCapture->SetActive(false);
}
