#include "activities/withdraw/WithdrawViews.h"

#include <algorithm>

#include "activities/withdraw/RedPacketConfig.h"
#include "config/LocalizeUtil.h"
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

constexpr engine::Color kSelectedInk{240 / 255.0f, 121 / 255.0f, 42 / 255.0f, 1.0f};
constexpr engine::Color kNormalInk{73 / 255.0f, 61 / 255.0f, 38 / 255.0f, 1.0f};
constexpr engine::Color kSelectedTile{1.0f, 0xF3 / 255.0f, 0xD6 / 255.0f, 1.0f};
constexpr engine::Color kNormalTile{0.96f, 0.96f, 0.97f, 1.0f};

void Open(ENUM_VIEWS id) {
  if (auto* controller = ViewContoller::instance()) controller->CreateView(id);
}

void OnClick(engine::Button& button, std::function<void()> fn) {
  button.onClick.ConnectForever(std::move(fn));
}

void Tint(engine::GameObject* tile, bool selected) {
  if (auto* image = tile ? tile->GetComponent<engine::Image>() : nullptr)
    image->color = selected ? kSelectedTile : kNormalTile;
}

engine::GameObject& Card(engine::GameObject& root, engine::Vector2 size) {
  uikit::Dim(root);
  return redlook::RedCard(root, "Panel", size);
}

std::string Balance(int points) {
  return LocalizeUtil::GetText(
      "withdraw_balance",
      std::vector<std::string>{std::to_string(points), WithdrawRules::MoneyOfPoints(points)});
}

}  // namespace

// ---- shared

engine::InputField& WithdrawViews::Field(engine::GameObject& parent, const std::string& name,
                                         engine::Vector2 size, engine::Vector2 position) {
  engine::GameObject& box = uikit::Panel(parent, name, size, position, uikit::kPanel, 16);
  auto& text = uikit::Label(box, "Text", "", 30, {size.x - 40, size.y}, {0, 0}, uikit::kInk);
  text.SetWrap(false);
  text.SetAlignment(engine::TextAnchor::MiddleLeft);
  auto& placeholder =
      uikit::Label(box, "Placeholder", "", 30, {size.x - 40, size.y}, {0, 0}, uikit::kMutedInk);
  placeholder.SetWrap(false);
  placeholder.SetAlignment(engine::TextAnchor::MiddleLeft);
  auto& field = box.AddComponent<engine::InputField>();
  field.SetTextComponent(&text);
  field.SetPlaceholderComponent(&placeholder);
  return field;
}

void WithdrawViews::Message(const std::string& textKey) {
  ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Text_exchange_tip"), LocalizeUtil::GetText(textKey), 30,
                               "");
}

void WithdrawViews::RegisterBuilders() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::MAIN_SHOP_CITY,
                                 [](engine::GameObject& p) { return &UIShopMainView::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::WITH_DRAWAL,
                                 [](engine::GameObject& p) { return &UICashWithdrawal::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::SendMailWithdraw,
                                 [](engine::GameObject& p) { return &UISendMailView::Build(p); });
  ViewContoller::RegisterBuilder(ENUM_VIEWS::DrawalDetails,
                                 [](engine::GameObject& p) { return &DrawalDetailsView::Build(p); });
  for (ENUM_VIEWS id : {ENUM_VIEWS::WITH_DRAWAL_RECORD, ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD,
                        ENUM_VIEWS::ProfitWithdrawalrRecord})
    ViewContoller::RegisterBuilder(id, [](engine::GameObject& p) { return &UIWithdrawalrRecord::Build(p); });
}

// ---- view 1: the cash hub

engine::GameObject& UIShopMainView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UIShopMainView");
  engine::GameObject& card = Card(root, {640, 900});
  auto& view = root.AddComponent<UIShopMainView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 380}, redlook::kGold, true);
  redlook::Emblem(card, "Emblem", 130, {0, 250});
  view.labScore = &uikit::Label(card, "labScore", "", 56, {560, 80}, {0, 120}, redlook::kGold, true);
  view.labMoney = &uikit::Label(card, "labMoney", "", 30, {560, 50}, {0, 60}, redlook::kCream);
  view.labInviteCode = &uikit::Label(card, "labInviteCode", "", 28, {560, 50}, {0, 0}, redlook::kCream);
  const char* keys[] = {"shop_withdraw", "shop_tasks", "shop_commission"};
  for (int i = 0; i < 3; ++i) {
    auto& b = redlook::GoldButton(card, "btn" + std::to_string(i), LocalizeUtil::GetText(keys[i]), {460, 90},
                                  {0, -100.0f - 110.0f * static_cast<float>(i)});
    OnClick(b, [&view, i] { view.ButtonClick(i); });
  }
  auto& code =
      uikit::MakeButton(card, "btnCode", LocalizeUtil::GetText("shop_enter_code"), {300, 70}, {0, -420});
  OnClick(code, [&view] { view.OpenCodeView(); });
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void UIShopMainView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  m_share = WithdrawViews::inviteChanged.Connect([this] { RefreshView(); });
  RefreshView();
}

void UIShopMainView::RefreshView() {
  const int points = RedPacketData::Instance() ? RedPacketData::Instance()->GetAP() : 0;
  if (labScore) labScore->SetText(std::to_string(points));
  if (labMoney) labMoney->SetText(WithdrawRules::WithUnit(WithdrawRules::MoneyOfPoints(points)));
  if (labInviteCode) {
    // The code arrives with the invite data; until then the line stays empty.
    const std::string code = WithdrawViews::inviteCode ? WithdrawViews::inviteCode() : "";
    labInviteCode->SetText(code.empty() ? "" : LocalizeUtil::GetText("inviet_code", code));
  }
}

void UIShopMainView::ButtonClick(int index) {
  if (index == 0)
    Open(ENUM_VIEWS::WITH_DRAWAL);
  else if (index == 1)
    Open(ENUM_VIEWS::TASK_VIEW);
  else if (index == 2)
    Open(ENUM_VIEWS::COMMISSIONVIEW_RECORD);
}

void UIShopMainView::OpenCodeView() {
  Open(ENUM_VIEWS::ENTER_CODE);
}

void UIShopMainView::OnDestroy() {
  m_share.Disconnect();
}

// ---- view 3: the withdrawal view

engine::GameObject& UICashWithdrawal::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UICashWithdrawal");
  engine::GameObject& card = Card(root, {660, 1000});
  auto& view = root.AddComponent<UICashWithdrawal>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 440}, redlook::kGold, true);
  uikit::Label(card, "labMyScore", LocalizeUtil::GetText("myscore"), 28, {560, 40}, {0, 370},
               redlook::kCream);
  view.labMyScoreValue =
      &uikit::Label(card, "labMyScoreValue", "", 36, {600, 60}, {0, 320}, redlook::kGold, true);
  uikit::Label(card, "labNum", LocalizeUtil::GetText("withdrawalNum"), 28, {560, 40}, {0, 250},
               redlook::kCream);
  const auto& tiers = RedPacketConfig::GetRPItemData();
  int k = 0;
  for (const auto& [id, tier] : tiers) {
    const float x = -200.0f + 200.0f * static_cast<float>(k);
    engine::GameObject& tile =
        uikit::Panel(card, "tier" + std::to_string(k), {180, 150}, {x, 150}, kNormalTile, 18);
    auto& b = tile.AddComponent<engine::Button>();
    view.imgSelectList.push_back(&tile);
    view.labMoneyList.push_back(
        &uikit::Label(tile, "labMoney", "", 34, {170, 50}, {0, 25}, kNormalInk, true));
    view.labCondList.push_back(&uikit::Label(tile, "labCond", "", 17, {170, 40}, {0, -22}, kNormalInk));
    auto& marker = uikit::Panel(tile, "exchargeLab", {170, 36}, {0, -58}, redlook::kDeepRed, 10);
    uikit::Label(marker, "Label", LocalizeUtil::GetText("withdraw_unavailable"), 20, {170, 36}, {0, 0},
                 redlook::kCream);
    view.exchargeLabList.push_back(&marker);
    OnClick(b, [&view, k] { view.ItemClick(k); });
    ++k;
  }
  uikit::Label(card, "labMethod", LocalizeUtil::GetText("withdrawalMethod"), 28, {560, 40}, {0, 40},
               redlook::kCream);
  auto& amazon = uikit::Panel(card, "AmazonBg", {270, 90}, {-145, -30}, kNormalTile, 18);
  uikit::Label(amazon, "Label", LocalizeUtil::GetText("withdraw_amazon"), 32, {260, 90}, {0, 0}, kNormalInk,
               true);
  OnClick(amazon.AddComponent<engine::Button>(), [&view] { view.WithdrawalAmazonClick(); });
  view.AmazonBg = &amazon;
  auto& paypal = uikit::Panel(card, "PaypalBg", {270, 90}, {145, -30}, kNormalTile, 18);
  uikit::Label(paypal, "Label", LocalizeUtil::GetText("withdraw_paypal"), 32, {260, 90}, {0, 0}, kNormalInk,
               true);
  OnClick(paypal.AddComponent<engine::Button>(), [&view] { view.WithdrawalPaypalClick(); });
  view.PaypalBg = &paypal;
  auto& ticket = uikit::Panel(card, "ticket", {200, 44}, {0, -120}, redlook::kGold, 22);
  uikit::Label(ticket, "Label", "%", 28, {200, 44}, {0, 0}, redlook::kDeepRed, true);
  ticket.SetActive(false);
  view.ticket = &ticket;
  view.buttonExchange =
      &redlook::GoldButton(card, "buttonExchange", LocalizeUtil::GetText("redtip54"), {420, 100}, {0, -190});
  OnClick(*view.buttonExchange, [&view] { view.WithdrawalClick(); });
  auto& record =
      uikit::MakeButton(card, "btnRecord", LocalizeUtil::GetText("exchange_record"), {190, 70}, {-205, -320});
  OnClick(record, [&view] { view.OpenRecord(); });
  auto& friends =
      uikit::MakeButton(card, "btnFriends", LocalizeUtil::GetText("shop_commission"), {190, 70}, {0, -320});
  OnClick(friends, [] { Open(ENUM_VIEWS::COMMISSIONVIEW_RECORD); });
  auto& share =
      uikit::MakeButton(card, "btnShare", LocalizeUtil::GetText("share_button"), {190, 70}, {205, -320});
  OnClick(share, [&view] { view.Share(); });
  auto& rule = uikit::MakeButton(card, "btnRule", LocalizeUtil::GetText("withdrawl_rule"), {260, 70},
                                 {0, -410}, uikit::kGreen);
  OnClick(rule, [&view] { view.OpenDrawal(); });
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void UICashWithdrawal::InitView(ENUM_VIEWS id) {
  if (auto* client = RedPacketData::Instance()) client->SendGetChangescoreRecordListRequest();
  InitTitle(id);
  int k = 0;
  for (const auto& [tierId, tier] : RedPacketConfig::GetRPItemData()) {
    if (k >= 5 || k >= static_cast<int>(labMoneyList.size())) break;
    labMoneyList[static_cast<std::size_t>(k)]->SetText(
        LocalizeUtil::GetText("Text_exchange_rmb", WithdrawRules::ShortestMoney(tier.RMB)));
    labCondList[static_cast<std::size_t>(k)]->SetText(
        LocalizeUtil::GetText("need_point", static_cast<long long>(tier.AP)));
    ++k;
  }
  curSelected = 0;
  m_inited = true;
  ItemClick(0);
  RefreshView();
}

void UICashWithdrawal::OnEnable() {
  if (m_inited) RefreshView();
}

void UICashWithdrawal::ItemClick(int index) {
  WithdrawSelection::_WithdrawMoney = WithdrawRules::MoneyOfIndex(index);
  curSelected = index;
  for (std::size_t i = 0; i < imgSelectList.size(); ++i) {
    const bool on = static_cast<int>(i) == index;
    Tint(imgSelectList[i], on);
    labMoneyList[i]->color = on ? kSelectedInk : kNormalInk;
    labCondList[i]->color = on ? kSelectedInk : kNormalInk;
  }
  const bool available = index >= 0 && index < static_cast<int>(exchargeLabList.size()) &&
                         !exchargeLabList[static_cast<std::size_t>(index)]->ActiveSelf();
  if (buttonExchange) buttonExchange->SetInteractable(available);
}

void UICashWithdrawal::RefreshView() {
  Tint(AmazonBg, WithdrawSelection::_WithdrawType == WithdrawType::Amazon);
  Tint(PaypalBg, WithdrawSelection::_WithdrawType == WithdrawType::Paypal);
  RedPacketData* client = RedPacketData::Instance();
  for (std::size_t k = 0; k < exchargeLabList.size(); ++k)
    exchargeLabList[k]->SetActive(!client || !client->IsRedpacketDataContainKey(static_cast<int>(k) + 1));
  ItemClick(curSelected);
  UpdateApView();
  const bool coupon = client && client->IsRedpacketDataContainKey(20);
  if (ticket) ticket->SetActive(coupon);
  if (buttonExchange)
    buttonExchange->GetGameObject().Transform().anchoredPosition = {0, coupon ? -250.0f : -190.0f};
}

void UICashWithdrawal::UpdateApView() {
  const int points = RedPacketData::Instance() ? RedPacketData::Instance()->GetAP() : 0;
  if (labMyScoreValue) labMyScoreValue->SetText(Balance(points));
}

void UICashWithdrawal::WithdrawalAmazonClick() {
  WithdrawSelection::_WithdrawType = WithdrawType::Amazon;
  RefreshView();
}

void UICashWithdrawal::WithdrawalPaypalClick() {
  WithdrawSelection::_WithdrawType = WithdrawType::Paypal;
  RefreshView();
}

void UICashWithdrawal::WithdrawalClick() {
  const int points = RedPacketData::Instance() ? RedPacketData::Instance()->GetAP() : 0;
  switch (WithdrawRules::WithdrawalClick(points, curSelected, WithdrawSelection::_WithdrawType,
                                         WithdrawSelection::_WithdrawMoney)) {
    case WithdrawRules::Check::NotEnoughPoints:
      WithdrawViews::Message("withdraw_not_enough");
      break;
    case WithdrawRules::Check::ChooseMethodAndAmount:
      WithdrawViews::Message("withdraw_choose");
      break;
    case WithdrawRules::Check::OpenForm:
      Open(ENUM_VIEWS::SendMailWithdraw);
      break;
  }
}

void UICashWithdrawal::OpenRecord() {
  Open(ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD);
}

void UICashWithdrawal::OpenDrawal() {
  Open(ENUM_VIEWS::DrawalDetails);
}

void UICashWithdrawal::Share() {
  Open(ENUM_VIEWS::ShareQRView);
}

// ---- view 50: the payout form

engine::GameObject& UISendMailView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UISendMailView");
  engine::GameObject& card = Card(root, {640, 820});
  auto& view = root.AddComponent<UISendMailView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 350}, redlook::kGold, true);
  uikit::Label(card, "_textDes", LocalizeUtil::GetText("redtip58"), 24, {560, 110}, {0, 250},
               redlook::kCream);
  uikit::Label(card, "FirstInputName", LocalizeUtil::GetText("redtip59"), 26, {560, 40}, {0, 160},
               redlook::kCream);
  view.FirstInput = &WithdrawViews::Field(card, "FirstInput", {560, 80}, {0, 105});
  view.IsMailStyle = &uikit::Label(card, "IsMailStyle", LocalizeUtil::GetText("mail_valid"), 22, {560, 36},
                                   {0, 48}, redlook::kGold)
                          .GetGameObject();
  view.NotMailStyle = &uikit::Label(card, "NotMailStyle", LocalizeUtil::GetText("mail_not_valid"), 22,
                                    {560, 36}, {0, 48}, redlook::kCream)
                           .GetGameObject();
  uikit::Label(card, "ConfirmInputName", LocalizeUtil::GetText("redtip60"), 26, {560, 40}, {0, -10},
               redlook::kCream);
  view.ConfirmInput = &WithdrawViews::Field(card, "ConfirmInput", {560, 80}, {0, -65});
  view.IsSame = &uikit::Label(card, "IsSame", LocalizeUtil::GetText("mail_same"), 22, {560, 36}, {0, -122},
                              redlook::kGold)
                     .GetGameObject();
  view.NotSame =
      &uikit::Label(card, "NotSame", "", 22, {560, 36}, {0, -122}, redlook::kCream).GetGameObject();
  view.errTip = &uikit::Label(card, "errTip", LocalizeUtil::GetText("redtip61"), 22, {560, 36}, {0, -122},
                              redlook::kCream);
  view.sendButton =
      &redlook::GoldButton(card, "btnSend", LocalizeUtil::GetText("redtip54"), {420, 100}, {0, -250});
  OnClick(*view.sendButton, [&view] { view.SendMail(); });
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  for (engine::InputField* f : {view.FirstInput, view.ConfirmInput}) {
    f->SetContentType(engine::InputField::ContentType::EmailAddress);
    f->SetCharacterLimit(120);
    f->onValueChanged.ConnectForever([&view](const std::string&) { view.CheckBoth(); });
    f->onEndEdit.ConnectForever([&view](const std::string&) { view.CheckBoth(); });
  }
  return root;
}

void UISendMailView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  for (engine::GameObject* o : {IsMailStyle, NotMailStyle, IsSame, NotSame}) o->SetActive(false);
  errTip->GetGameObject().SetActive(false);
  FirstInput->SetPlaceholder(LocalizeUtil::GetText("redtip59"));
  ConfirmInput->SetPlaceholder(LocalizeUtil::GetText("redtip60"));
  isMail = isMailSame = false;
}

void UISendMailView::CheckBoth() {
  isMail = WithdrawRules::IsMail(FirstInput->GetText());
  IsMailStyle->SetActive(isMail);
  NotMailStyle->SetActive(!isMail);
  isMailSame = WithdrawRules::IsMailSame(FirstInput->GetText(), ConfirmInput->GetText());
  IsSame->SetActive(isMailSame);
  NotSame->SetActive(!isMailSame);
  errTip->GetGameObject().SetActive(!isMailSame);
}

void UISendMailView::SendMail() {
  if (!isMail || !isMailSame) {
    WithdrawViews::Message("cashout_failed");
    CheckBoth();
    return;
  }
  RedPacketData* client = RedPacketData::Instance();
  if (!client) return;
  const std::string json = WithdrawRules::RedeemJson(
      client->AppID, client->GetDeviceID(), client->GetSid().value_or(""), WithdrawSelection::_WithdrawMoney,
      ConfirmInput->GetText(), WithdrawSelection::_WithdrawType);
  // The view may be closed before the reply comes; the reply then only shows its message.
  client->Post("{0}redeem.php", json, [](const std::string& text) {
    const auto dict = RedPacketData::ParseReply(text);
    RedPacketData* c = RedPacketData::Instance();
    if (dict && dict->String("result") == "success") {
      WithdrawViews::Message("cashout_requested");
      if (c) {
        if (auto score = dict->Int("score"))
          (void)c->UpdateScore(*score, dict->Int("msgId").value_or(0), {}, false);
        if (auto tiers = dict->List("redpacketList")) (void)c->SetRedpacketData(*tiers);
        c->RefreshJifeng();
        c->SendGetExchangeRecordListRequest();
      }
      ViewContoller::RefreshView(ENUM_VIEWS::WITH_DRAWAL);
    } else if (dict && dict->String("retMsg").has_value() && !dict->String("retMsg")->empty()) {
      // The server says why (a limit, the tier is gone): the player reads it.
      ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Text_exchange_tip"), *dict->String("retMsg"), 30,
                                   "");
    } else {
      WithdrawViews::Message("cashout_failed");
    }
  });
}

// ---- view 38: the withdrawal rules

engine::GameObject& DrawalDetailsView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "DrawalDetailsView");
  engine::GameObject& card = Card(root, {640, 860});
  auto& view = root.AddComponent<DrawalDetailsView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 370}, redlook::kGold, true);
  uikit::Label(card, "labRules", LocalizeUtil::GetText("withdraw_rules_text"), 26, {560, 600}, {0, 0},
               redlook::kCream);
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

// ---- views 4, 49, 40: records

engine::GameObject& UIWithdrawalrRecord::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UIWithdrawalrRecord");
  engine::GameObject& card = Card(root, {660, 1000});
  auto& view = root.AddComponent<UIWithdrawalrRecord>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {560, 60}, {0, 440}, redlook::kGold, true);
  const char* heads[] = {"exchange_time", "exchange_num", "exchange_state"};
  for (int i = 0; i < 3; ++i)
    uikit::Label(card, std::string("head") + std::to_string(i), LocalizeUtil::GetText(heads[i]), 26,
                 {200, 40}, {-205.0f + 205.0f * static_cast<float>(i), 370}, redlook::kGold, true);
  view.content = &card.AddChild("content");
  view.labEmpty = &uikit::Label(card, "labEmpty", LocalizeUtil::GetText("record_empty"), 28, {560, 50},
                                {0, 250}, redlook::kCream);
  OnClick(uikit::CloseButton(card), [&view] { view.OnCloseClick(); });
  return root;
}

void UIWithdrawalrRecord::AddRow(const WithdrawRules::RowText& row) {
  if (!row.shown || m_rows >= 12) return;
  const float y = 310.0f - 62.0f * static_cast<float>(m_rows);
  engine::GameObject& line =
      uikit::Panel(*content, "row" + std::to_string(m_rows), {620, 56}, {0, y}, redlook::kDeepRed, 10);
  uikit::Label(line, "labTime", row.time, 20, {220, 56}, {-205, 0}, redlook::kCream);
  uikit::Label(line, "labNum", row.num, 24, {200, 56}, {0, 0}, redlook::kGold, true);
  uikit::Label(line, "labState", row.state, 22, {200, 56}, {205, 0}, redlook::kCream);
  ++m_rows;
  labEmpty->GetGameObject().SetActive(false);
}

void UIWithdrawalrRecord::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  RedPacketData* client = RedPacketData::Instance();
  if (client && id == ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD) client->SendGetExchangeRecordListRequest();
  RefreshView();
}

std::string UIWithdrawalrRecord::Signature() const {
  RedPacketData* client = RedPacketData::Instance();
  if (!client || eNUM != ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD) return "";
  std::string s;
  for (const auto& r : client->GetChangeRecordList())
    s += r.time + "|" + r.resultCode + "|" + std::to_string(r.amount) + ";";
  return s;
}

void UIWithdrawalrRecord::Update() {
  if (eNUM == ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD && Signature() != m_shown) RefreshView();
}

void UIWithdrawalrRecord::RefreshView() {
  RedPacketData* client = RedPacketData::Instance();
  content->DestroyChildren();
  m_rows = 0;
  labEmpty->GetGameObject().SetActive(true);
  m_shown = Signature();
  if (!client) return;
  // The last entry of a list is the top row.
  if (eNUM == ENUM_VIEWS::WITH_DRAWAL_RECORD) {
    const auto& list = client->GetRecordList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) AddRow(WithdrawRules::InitData(*it));
  } else if (eNUM == ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD) {
    const auto& list = client->GetChangeRecordList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) AddRow(WithdrawRules::InitChangeData(*it));
  } else {
    const auto& list = client->GetRedeemRecordList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      AddRow(WithdrawRules::InitChangeData(
          wsnet::ChangeRecordItem{it->id, it->time, it->score, it->resultCode}));
  }
}
