/*
 * Builds and drives the cash hub, the withdrawal view, the payout form, the rules page and the
 * record lists. In each view Awake binds the widgets and clicks, and in those that show live data
 * InitView then fills them and RefreshView redraws from RedPacketData. The choice of method,
 * amount or quick tier travels from the withdrawal view to the form through the static
 * WithdrawSelection, so it must be set before the form sends. Replies arrive later: the withdrawal
 * view and two of the record lists compare a text signature in Update and redraw when it differs.
 */
#include "activities/withdraw/WithdrawViews.h"

#include <algorithm>

#include "activities/withdraw/RedPacketConfig.h"
#include "config/LocalizeUtil.h"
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

using wsnet::RedPacketData;

namespace {

constexpr engine::Color kSelectedInk{240 / 255.0f, 121 / 255.0f, 42 / 255.0f, 1.0f};
constexpr engine::Color kNormalInk{73 / 255.0f, 61 / 255.0f, 38 / 255.0f, 1.0f};
constexpr engine::Color kSelectedTile{1.0f, 0xF3 / 255.0f, 0xD6 / 255.0f, 1.0f};
constexpr engine::Color kNormalTile{0.96f, 0.96f, 0.97f, 1.0f};

// Does nothing while there is no view controller, so click handlers can call it without a check of
// their own.
void Open(ENUM_VIEWS id) {
  if (auto* controller = ViewContoller::instance()) controller->CreateView(id);
}

// Accepts a null tile or one without an image, which lets RefreshView tint the method tiles even
// when the template lacks them.
void Tint(engine::GameObject* tile, bool selected) {
  if (auto* image = tile ? tile->GetComponent<engine::Image>() : nullptr)
    image->color = selected ? kSelectedTile : kNormalTile;
}

// Gives the text both forms of the balance: 5000 points fill in "5000" and "0.5".
std::string Balance(int points) {
  return LocalizeUtil::GetText(
      "withdraw_balance",
      std::vector<std::string>{std::to_string(points), WithdrawRules::MoneyOfPoints(points)});
}

}  // namespace

// ---- shared

void WithdrawViews::SetTexts(ViewBinder& bind,
                             std::initializer_list<std::pair<const char*, const char*>> texts) {
  // A path without a text widget is skipped, so one missing label does not stop the rest.
  for (const auto& [path, key] : texts)
    if (engine::Text* text = bind.Text(path)) text->SetText(LocalizeUtil::GetText(key));
}

void WithdrawViews::Message(const std::string& textKey) {
  ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Text_exchange_tip"), LocalizeUtil::GetText(textKey), 30,
                               "");
}

// Must run before one of these views is opened. The seven view ids need only five classes, because
// the three record lists share UIWithdrawalrRecord and tell themselves apart by the id given to
// InitView.
void WithdrawViews::RegisterBuilders() {
  engine::TemplateRegistry::Register<UIShopMainView>("UIShopMainView");
  engine::TemplateRegistry::Register<UICashWithdrawal>("UICashWithdrawal");
  engine::TemplateRegistry::Register<UISendMailView>("UISendMailView");
  engine::TemplateRegistry::Register<DrawalDetailsView>("DrawalDetailsView");
  engine::TemplateRegistry::Register<UIWithdrawalrRecord>("UIWithdrawalrRecord");
  for (ENUM_VIEWS id : {ENUM_VIEWS::MAIN_SHOP_CITY, ENUM_VIEWS::WITH_DRAWAL, ENUM_VIEWS::SendMailWithdraw,
                        ENUM_VIEWS::DrawalDetails, ENUM_VIEWS::WITH_DRAWAL_RECORD,
                        ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD, ENUM_VIEWS::ProfitWithdrawalrRecord})
    ViewContoller::RegisterTemplateView(id);
}

// ---- view 1: the cash hub

void UIShopMainView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labScore = bind.Text("Panel/labScore");
  labMoney = bind.Text("Panel/labMoney");
  labInviteCode = bind.Text("Panel/labInviteCode");
  WithdrawViews::SetTexts(bind, {{"Panel/btn0/Label", "shop_withdraw"},
                                 {"Panel/btn1/Label", "shop_tasks"},
                                 {"Panel/btn2/Label", "shop_commission"},
                                 {"Panel/btnCode/Label", "shop_enter_code"}});
  // The index is captured by value; each button must keep its own number after the loop variable
  // has moved on.
  for (int i = 0; i < 3; ++i) bind.Click("Panel/btn" + std::to_string(i), [this, i] { ButtonClick(i); });
  bind.Click("Panel/btnCode", [this] { OpenCodeView(); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
  // The slots are filled by a builder set from outside. Without the builder or the slot object the
  // hub works on without them.
  if (engine::GameObject* slots = GetGameObject().Find("Panel/SignSlots"); slots && WithdrawViews::signSlotsBuilder)
    WithdrawViews::signSlotsBuilder(*slots);
}

void UIShopMainView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  // The handler captures this view, so OnDestroy has to disconnect it; otherwise a later invite
  // change would call into a destroyed view.
  m_share = WithdrawViews::inviteChanged.Connect([this] { RefreshView(); });
  RefreshView();
}

void UIShopMainView::RefreshView() {
  // Without a client the hub shows a balance of 0 instead of failing.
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

void UICashWithdrawal::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labMyScoreValue = bind.Text("Panel/labMyScoreValue");
  WithdrawViews::SetTexts(bind, {{"Panel/labMyScore", "myscore"},
                                 {"Panel/labNum", "withdrawalNum"},
                                 {"Panel/labMethod", "withdrawalMethod"},
                                 {"Panel/AmazonBg/Label", "withdraw_amazon"},
                                 {"Panel/PaypalBg/Label", "withdraw_paypal"},
                                 {"Panel/buttonExchange/Label", "redtip54"},
                                 {"Panel/btnRecord/Label", "exchange_record"},
                                 {"Panel/btnFriends/Label", "shop_commission"},
                                 {"Panel/btnShare/Label", "share_button"},
                                 {"Panel/btnRule/Label", "withdrawl_rule"}});
  // One tile per tier of the cash-out table.
  const int tiers = static_cast<int>(RedPacketConfig::GetRPItemData().size());
  // Tile k stands for table entry k, and the same k is later used as the selected index and, plus
  // one, as the key of the server's data.
  for (int k = 0; k < tiers; ++k) {
    const std::string tile = "Panel/tier" + std::to_string(k);
    engine::GameObject* image = bind.Object(tile);
    engine::Text* money = bind.Text(tile + "/labMoney");
    engine::Text* cond = bind.Text(tile + "/labCond");
    engine::GameObject* marker = bind.Object(tile + "/exchargeLab");
    WithdrawViews::SetTexts(bind, {{(tile + "/exchargeLab/Label").c_str(), "withdraw_unavailable"}});
    // The four lists are filled together or not at all. ItemClick walks imgSelectList and uses the
    // same index in the two label lists, so unequal lengths would read past an end; stopping at
    // the first incomplete tile also keeps index and tier in step.
    if (!image || !money || !cond || !marker) break;
    imgSelectList.push_back(image);
    labMoneyList.push_back(money);
    labCondList.push_back(cond);
    exchargeLabList.push_back(marker);
    // A fixed tile drops the quick tier first, because RequestType prefers a quick tier over the
    // fixed amount whenever one is set.
    bind.Click(tile, [this, k] {
      WithdrawSelection::_QuickTier = 0;
      ItemClick(k);
    });
  }
  // Quick tiles are optional: the loop ends at the first one the template lacks, and RefreshQuick
  // handles just the labels collected here.
  for (int k = 0; k < 3; ++k) {
    const std::string tile = "Panel/quick" + std::to_string(k);
    engine::Text* label = bind.Text(tile + "/Label");
    if (!label) break;
    quickLabList.push_back(label);
    bind.Click(tile, [this, k] { QuickClick(k); });
  }
  AmazonBg = bind.Object("Panel/AmazonBg");
  PaypalBg = bind.Object("Panel/PaypalBg");
  bind.Click("Panel/AmazonBg", [this] { WithdrawalAmazonClick(); });
  bind.Click("Panel/PaypalBg", [this] { WithdrawalPaypalClick(); });
  ticket = bind.Object("Panel/ticket");
  buttonExchange = bind.Click("Panel/buttonExchange", [this] { WithdrawalClick(); });
  bind.Click("Panel/btnRecord", [this] { OpenRecord(); });
  bind.Click("Panel/btnFriends", [] { Open(ENUM_VIEWS::COMMISSIONVIEW_RECORD); });
  bind.Click("Panel/btnShare", [this] { Share(); });
  bind.Click("Panel/btnRule", [this] { OpenDrawal(); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void UICashWithdrawal::InitView(ENUM_VIEWS id) {
  if (auto* client = RedPacketData::Instance()) client->SendGetChangescoreRecordListRequest();
  InitTitle(id);
  int k = 0;
  // Tiles are filled in the table's own iteration order, not by tier id. The loop ends at five
  // tiles or at the last one Awake bound, whichever comes first, so a longer table cannot index
  // past the labels.
  for (const auto& [tierId, tier] : RedPacketConfig::GetRPItemData()) {
    if (k >= 5 || k >= static_cast<int>(labMoneyList.size())) break;
    labMoneyList[static_cast<std::size_t>(k)]->SetText(
        LocalizeUtil::GetText("Text_exchange_rmb", WithdrawRules::ShortestMoney(tier.RMB)));
    labCondList[static_cast<std::size_t>(k)]->SetText(
        LocalizeUtil::GetText("need_point", static_cast<long long>(tier.AP)));
    ++k;
  }
  curSelected = 0;
  // The selection is static and outlives the view, so a quick tier from an earlier visit is
  // cleared here. The payout method is left as it was, and RefreshView highlights it again.
  WithdrawSelection::_QuickTier = 0;
  // From here on OnEnable and Update may redraw; before this point the tiles have no texts or
  // selection yet.
  m_inited = true;
  ItemClick(0);
  RefreshView();
  // The answer is not waited for. RefreshView has drawn what is known already, and Update notices
  // the new tiers by their signature.
  if (WithdrawViews::quickSource.refresh) WithdrawViews::quickSource.refresh();
}

void UICashWithdrawal::OnEnable() {
  // The view can be enabled before InitView has run, and then there is nothing to redraw.
  if (m_inited) RefreshView();
}

// Stores the amount for the request, highlights the one tile chosen and decides whether the
// withdraw button works. It reads the "unavailable" markers, so after a data change they must be
// set before it is called.
void UICashWithdrawal::ItemClick(int index) {
  WithdrawSelection::_WithdrawMoney = WithdrawRules::MoneyOfIndex(index);
  curSelected = index;
  for (std::size_t i = 0; i < imgSelectList.size(); ++i) {
    const bool on = static_cast<int>(i) == index;
    Tint(imgSelectList[i], on);
    labMoneyList[i]->color = on ? kSelectedInk : kNormalInk;
    labCondList[i]->color = on ? kSelectedInk : kNormalInk;
  }
  // A tier can be chosen when its marker is hidden. An index outside the list, as when no tile was
  // bound, counts as unavailable and disables the button.
  const bool available = index >= 0 && index < static_cast<int>(exchargeLabList.size()) &&
                         !exchargeLabList[static_cast<std::size_t>(index)]->ActiveSelf();
  if (buttonExchange) buttonExchange->SetInteractable(available);
}

// Redraws everything that depends on the selection or on server data. The method clicks, OnEnable
// and InitView use it, and so does a successful cash-out through the view controller.
void UICashWithdrawal::RefreshView() {
  Tint(AmazonBg, WithdrawSelection::_WithdrawType == WithdrawType::Amazon);
  Tint(PaypalBg, WithdrawSelection::_WithdrawType == WithdrawType::Paypal);
  RedPacketData* client = RedPacketData::Instance();
  // The marker shows when the server's data has no entry for the tier, or when there is no client
  // at all. Tile 1 asks for key 2: if the key is present the marker goes off, and the ItemClick
  // below then enables the button for that tile.
  for (std::size_t k = 0; k < exchargeLabList.size(); ++k)
    exchargeLabList[k]->SetActive(!client || !client->IsRedpacketDataContainKey(static_cast<int>(k) + 1));
  // Repeats the current choice so that the button follows the markers just set; the tile stays
  // selected even if it has become unavailable.
  ItemClick(curSelected);
  UpdateApView();
  RefreshQuick();
  // One flag drives both the ticket and the button's height, -250 with the ticket and -190
  // without, so the two cannot disagree.
  const bool coupon = client && client->IsRedpacketDataContainKey(20);
  if (ticket) ticket->SetActive(coupon);
  if (buttonExchange)
    buttonExchange->GetGameObject().Transform().anchoredPosition = {0, coupon ? -250.0f : -190.0f};
}

// Packs everything the quick tiles display into one string to compare. A finished and requested
// task 7 with 5 of 5 sign-ins and a prize of 0.5 gives "7:5/5+r0.5;". No answer yet gives "-",
// which differs from the empty string of an empty list. A value newly shown on the tiles must be
// added here too, or its changes go unnoticed.
std::string UICashWithdrawal::QuickSignature() const {
  const auto& source = WithdrawViews::quickSource;
  const auto tiers = source.tiers ? source.tiers() : std::nullopt;
  if (!tiers) return "-";
  std::string s;
  for (const QuickTier& t : *tiers)
    s += std::to_string(t.taskId) + ":" + std::to_string(t.finishSignCount) + "/" +
         std::to_string(t.signCount) + (t.complete ? "+" : "") +
         (WithdrawSelection::_QuickRequested.count(t.taskId) ? "r" : "") +
         WithdrawRules::ShortestMoney(t.prizeAmount) + ";";
  return s;
}

void UICashWithdrawal::Update() {
  // The sign-in tasks come later than the view opens and change with each sign-in.
  if (m_inited && QuickSignature() != m_quickShown) RefreshQuick();
}

void UICashWithdrawal::RefreshQuick() {
  const auto& source = WithdrawViews::quickSource;
  // The tiers are held in m_quick until the next refresh, and QuickAt returns pointers into it.
  // Such a pointer must not be kept across a call of RefreshQuick.
  m_quick = source.tiers ? source.tiers() : std::nullopt;
  // Storing the signature now stops Update from redrawing again until something really changes.
  m_quickShown = QuickSignature();
  for (std::size_t k = 0; k < quickLabList.size(); ++k) {
    const QuickTier* tier = QuickAt(static_cast<int>(k));
    // Once the tasks are here, a tier the server does not offer is not shown.
    if (engine::GameObject* tile = quickLabList[k]->GetGameObject().Parent())
      tile->SetActive(!m_quick || tier);
    // This covers two cases: the tasks have not arrived, where the tile stays visible with the
    // locked text, and a tier that is not offered, where the tile has just been hidden.
    if (!tier) {
      quickLabList[k]->SetText(LocalizeUtil::GetText("quick_locked"));
      continue;
    }
    const QuickTier& t = *tier;
    const std::string money = WithdrawRules::WithUnit(WithdrawRules::ShortestMoney(t.prizeAmount));
    // A tier asked for in this run says so; tapping it again still asks the server.
    if (!t.complete)
      quickLabList[k]->SetText(LocalizeUtil::GetText(
          "quick_progress",
          std::vector<std::string>{money, std::to_string(t.finishSignCount), std::to_string(t.signCount)}));
    else if (WithdrawSelection::_QuickRequested.count(t.taskId) > 0)
      quickLabList[k]->SetText(LocalizeUtil::GetText("quick_requested", money));
    else
      quickLabList[k]->SetText(LocalizeUtil::GetText("quick_ready", money));
  }
}

// Looks a tier up by task id and not by its place in the list, so the order or gaps of the
// server's list do not matter: tile 2 matches kFirstQuickTaskId + 2 alone. Null means no list yet
// or no such task.
const QuickTier* UICashWithdrawal::QuickAt(int index) const {
  if (!m_quick) return nullptr;
  for (const QuickTier& t : *m_quick)
    if (t.taskId == kFirstQuickTaskId + index) return &t;
  return nullptr;
}

// Checks in turn that the tier is known, that its sign-ins are done and that a payout method is
// chosen, and gives a message for the first that fails. Points play no part here, unlike with the
// fixed tiers.
void UICashWithdrawal::QuickClick(int index) {
  const QuickTier* tier = QuickAt(index);
  if (!tier) {
    // Not arrived yet: ask again and say so.
    if (WithdrawViews::quickSource.refresh) WithdrawViews::quickSource.refresh();
    WithdrawViews::Message("quick_locked_tip");
    return;
  }
  const QuickTier& t = *tier;
  if (!t.complete) {
    ViewContoller::ShowMessageUI(
        LocalizeUtil::GetText("Text_exchange_tip"),
        LocalizeUtil::GetText("quick_need_sign",
                              static_cast<long long>(std::max(0, t.signCount - t.finishSignCount))),
        30, "");
    return;
  }
  if (WithdrawSelection::_WithdrawType == WithdrawType::None) {
    WithdrawViews::Message("withdraw_choose");
    return;
  }
  // Must be stored before the form opens: RequestType then sends this task id as the type in place
  // of the fixed amount.
  WithdrawSelection::_QuickTier = t.taskId;
  Open(ENUM_VIEWS::SendMailWithdraw);
}

void UICashWithdrawal::UpdateApView() {
  const int points = RedPacketData::Instance() ? RedPacketData::Instance()->GetAP() : 0;
  if (labMyScoreValue) labMyScoreValue->SetText(Balance(points));
}

void UICashWithdrawal::WithdrawalAmazonClick() {
  // The choice is stored first because RefreshView derives both tile colours from it, which also
  // clears the highlight of the other method.
  WithdrawSelection::_WithdrawType = WithdrawType::Amazon;
  RefreshView();
}

void UICashWithdrawal::WithdrawalPaypalClick() {
  WithdrawSelection::_WithdrawType = WithdrawType::Paypal;
  RefreshView();
}

void UICashWithdrawal::WithdrawalClick() {
  const int points = RedPacketData::Instance() ? RedPacketData::Instance()->GetAP() : 0;
  // The balance is read at the moment of the click, not taken from the label, so points gained or
  // spent since the last redraw count.
  switch (WithdrawRules::WithdrawalClick(points, curSelected, WithdrawSelection::_WithdrawType,
                                         WithdrawSelection::_WithdrawMoney)) {
    case WithdrawRules::Check::NotEnoughPoints:
      WithdrawViews::Message("withdraw_not_enough");
      break;
    case WithdrawRules::Check::ChooseMethodAndAmount:
      WithdrawViews::Message("withdraw_choose");
      break;
    case WithdrawRules::Check::OpenForm:
      // A quick tier stays stored after its form is closed. Without this reset, the button for a
      // fixed tier would send the old task id.
      WithdrawSelection::_QuickTier = 0;
      Open(ENUM_VIEWS::SendMailWithdraw);
      break;
  }
}

void UICashWithdrawal::OpenRecord() {
  Open(ENUM_VIEWS::WITH_DRAWAL_RECORD);
}

void UICashWithdrawal::OpenDrawal() {
  Open(ENUM_VIEWS::DrawalDetails);
}

void UICashWithdrawal::Share() {
  Open(ENUM_VIEWS::ShareQRView);
}

// ---- view 50: the payout form

void UISendMailView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  WithdrawViews::SetTexts(bind, {{"Panel/_textDes", "redtip58"},
                                 {"Panel/FirstInputName", "redtip59"},
                                 {"Panel/ConfirmInputName", "redtip60"},
                                 {"Panel/IsMailStyle", "mail_valid"},
                                 {"Panel/NotMailStyle", "mail_not_valid"},
                                 {"Panel/IsSame", "mail_same"},
                                 {"Panel/errTip", "redtip61"},
                                 {"Panel/btnSend/Label", "redtip54"}});
  FirstInput = bind.Get<engine::InputField>("Panel/FirstInput");
  ConfirmInput = bind.Get<engine::InputField>("Panel/ConfirmInput");
  IsMailStyle = bind.Object("Panel/IsMailStyle");
  NotMailStyle = bind.Object("Panel/NotMailStyle");
  IsSame = bind.Object("Panel/IsSame");
  NotSame = bind.Object("Panel/NotSame");
  errTip = bind.Text("Panel/errTip");
  sendButton = bind.Click("Panel/btnSend", [this] { SendMail(); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
  // Either field rechecks both, since editing the first address can break a match that was fine
  // before. The check runs while typing and again when editing ends.
  for (engine::InputField* f : {FirstInput, ConfirmInput}) {
    if (!f) continue;
    f->onValueChanged.ConnectForever([this](const std::string&) { CheckBoth(); });
    f->onEndEdit.ConnectForever([this](const std::string&) { CheckBoth(); });
  }
}

void UISendMailView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  // The form needs all of these widgets; if one is missing, neither this method nor CheckBoth
  // touches the others.
  if (!FirstInput || !ConfirmInput || !IsMailStyle || !NotMailStyle || !IsSame || !NotSame || !errTip) return;
  // No verdict is shown before the player types.
  for (engine::GameObject* o : {IsMailStyle, NotMailStyle, IsSame, NotSame}) o->SetActive(false);
  errTip->GetGameObject().SetActive(false);
  FirstInput->SetPlaceholder(LocalizeUtil::GetText("redtip59"));
  ConfirmInput->SetPlaceholder(LocalizeUtil::GetText("redtip60"));
  // Sending stays blocked until CheckBoth has set both flags from real input.
  isMail = isMailSame = false;
}

void UISendMailView::CheckBoth() {
  if (!FirstInput || !ConfirmInput || !IsMailStyle || !NotMailStyle || !IsSame || !NotSame || !errTip) return;
  isMail = WithdrawRules::IsMail(FirstInput->GetText());
  IsMailStyle->SetActive(isMail);
  NotMailStyle->SetActive(!isMail);
  // Two empty fields count as the same, but an empty first field is no e-mail address, so SendMail
  // still refuses them.
  isMailSame = WithdrawRules::IsMailSame(FirstInput->GetText(), ConfirmInput->GetText());
  IsSame->SetActive(isMailSame);
  NotSame->SetActive(!isMailSame);
  errTip->GetGameObject().SetActive(!isMailSame);
}

void UISendMailView::SendMail() {
  // Relies on the flags of the last edit. On refusal CheckBoth runs again, so that the marks
  // beside the fields show which condition failed.
  if (!isMail || !isMailSame || !ConfirmInput) {
    WithdrawViews::Message("cashout_failed");
    CheckBoth();
    return;
  }
  RedPacketData* client = RedPacketData::Instance();
  if (!client) return;
  // The confirmation field supplies the address; it equals the first field at this point. A
  // session id that is not there is sent as an empty string.
  const std::string json = WithdrawRules::RedeemJson(
      client->AppID, client->GetDeviceID(), client->GetSid().value_or(""), WithdrawSelection::RequestType(),
      ConfirmInput->GetText(), WithdrawSelection::_WithdrawType);
  // The view may be closed before the reply comes; the reply then only shows its message.
  const int quickTier = WithdrawSelection::_QuickTier;
  // The quick tier is captured by value, because another tap can change the static selection
  // before the reply comes. The view itself is not captured, and the client is fetched anew
  // inside.
  client->Post("{0}redeem.php", json, [quickTier](const std::string& text) {
    const auto dict = RedPacketData::ParseReply(text);
    RedPacketData* c = RedPacketData::Instance();
    if (dict && dict->String("result") == "success") {
      WithdrawViews::Message("cashout_requested");
      if (quickTier != 0) WithdrawSelection::_QuickRequested.insert(quickTier);
      if (c) {
        // Score and tier list are each applied only when the reply carries them; a missing one
        // leaves the client's value alone.
        if (auto score = dict->Int("score"))
          (void)c->UpdateScore(*score, dict->Int("msgId").value_or(0), {}, false);
        if (auto tiers = dict->List("redpacketList")) (void)c->SetRedpacketData(*tiers);
        c->RefreshJifeng();
        c->SendGetExchangeRecordListRequest();
      }
      // Comes after the client has taken the new data, because the withdrawal view reads its
      // balance and its available tiers from there.
      ViewContoller::RefreshView(ENUM_VIEWS::WITH_DRAWAL);
    } else if (dict && dict->String("retMsg").has_value() && !dict->String("retMsg")->empty()) {
      // The server says why (a limit, the tier is gone): the player reads it.
      ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Text_exchange_tip"), *dict->String("retMsg"), 30,
                                   "");
    } else {
      // Reached when the reply cannot be parsed, or when it reports no success and gives no
      // reason.
      WithdrawViews::Message("cashout_failed");
    }
  });
}

// ---- view 38: the withdrawal rules

void DrawalDetailsView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  WithdrawViews::SetTexts(bind, {{"Panel/labRules", "withdraw_rules_text"}});
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

// ---- views 4, 49, 40: records

void UIWithdrawalrRecord::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  WithdrawViews::SetTexts(bind, {{"Panel/head0", "exchange_time"},
                                 {"Panel/head1", "exchange_num"},
                                 {"Panel/head2", "exchange_state"},
                                 {"Panel/labEmpty", "record_empty"}});
  content = bind.Object("Panel/content");
  labEmpty = bind.Text("Panel/labEmpty");
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
  // The points records and the cash-out records lead to each other, one open at a time; the
  // dividend records' template has no switch.
  if (engine::GameObject* o = GetGameObject().Find("Panel/btnSwitch")) {
    btnSwitch = o->GetComponent<engine::Button>();
    labSwitch = o->GetComponentInChildren<engine::Text>();
    if (btnSwitch) btnSwitch->onClick.ConnectForever([this] { SwitchList(); });
  }
}

void UIWithdrawalrRecord::SwitchList() {
  // The target is worked out before CloseView, and Open is a free function, so nothing of this
  // view is read once it is closed.
  const ENUM_VIEWS other = eNUM == ENUM_VIEWS::WITH_DRAWAL_RECORD ? ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD
                                                                  : ENUM_VIEWS::WITH_DRAWAL_RECORD;
  CloseView();
  Open(other);
}

void UIWithdrawalrRecord::AddRow(const WithdrawRules::RowText& row) {
  // At most 12 rows are built. As the lists are walked from their end, these are the last 12
  // entries that can be shown. A hidden record returns before m_rows grows and so leaves no gap.
  if (!row.shown || m_rows >= 12 || !content) return;
  engine::GameObject* line = ViewContoller::InstantiateTemplate(kRowTemplatePath, *content);
  if (!line) return;
  line->SetName("row" + std::to_string(m_rows));
  // Rows are 62 units apart: row 0 lies at 310, row 1 at 248 and row 11 at -372.
  line->Transform().anchoredPosition = {0, 310.0f - 62.0f * static_cast<float>(m_rows)};
  for (const auto& [path, text] :
       {std::pair{"labTime", &row.time}, std::pair{"labNum", &row.num}, std::pair{"labState", &row.state}})
    if (engine::GameObject* o = line->Find(path))
      if (auto* label = o->GetComponent<engine::Text>()) label->SetText(*text);
  ++m_rows;
  // RefreshView turns the empty notice on before adding rows, so it stays only if no row could be
  // built.
  if (labEmpty) labEmpty->GetGameObject().SetActive(false);
}

void UIWithdrawalrRecord::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  // The dividend cash-outs stand alone.
  const bool switches = id == ENUM_VIEWS::WITH_DRAWAL_RECORD || id == ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD;
  if (btnSwitch) btnSwitch->GetGameObject().SetActive(switches);
  // The switch names the other list by its title.
  if (labSwitch)
    labSwitch->SetText(LocalizeUtil::GetDescByID(static_cast<int>(id == ENUM_VIEWS::WITH_DRAWAL_RECORD
                                                                      ? ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD
                                                                      : ENUM_VIEWS::WITH_DRAWAL_RECORD)));
  RedPacketData* client = RedPacketData::Instance();
  // Both lists change on the server (a cash-out made, a payout reviewed): asked for again on opening.
  if (client && id == ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD) client->SendGetExchangeRecordListRequest();
  if (client && id == ENUM_VIEWS::WITH_DRAWAL_RECORD) client->SendGetChangescoreRecordListRequest();
  // Draws what the client holds now; for the two polled lists, Update redraws once the answer has
  // changed them.
  RefreshView();
}

// Covers the two lists that are asked for on opening. The dividend list, like a missing client,
// gives an empty string, and Update does not poll it.
std::string UIWithdrawalrRecord::Signature() const {
  RedPacketData* client = RedPacketData::Instance();
  if (!client) return "";
  std::string s;
  if (eNUM == ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD)
    for (const auto& r : client->GetChangeRecordList())
      s += r.time + "|" + r.resultCode + "|" + std::to_string(r.amount) + ";";
  if (eNUM == ENUM_VIEWS::WITH_DRAWAL_RECORD)
    for (const auto& r : client->GetRecordList())
      s += std::to_string(r.id) + "|" + r.time + "|" + std::to_string(r.score) + ";";
  return s;
}

void UIWithdrawalrRecord::Update() {
  // RefreshView stores the signature it has drawn, so an unchanged list is not rebuilt on each
  // Update.
  if ((eNUM == ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD || eNUM == ENUM_VIEWS::WITH_DRAWAL_RECORD) &&
      Signature() != m_shown)
    RefreshView();
}

void UIWithdrawalrRecord::RefreshView() {
  RedPacketData* client = RedPacketData::Instance();
  if (content) content->DestroyChildren();
  // Has to go back to 0 with the old rows, since it sets both the position of the next row and the
  // limit.
  m_rows = 0;
  if (labEmpty) labEmpty->GetGameObject().SetActive(true);
  // Taken before the return below: without a client both sides of the comparison are then empty,
  // and Update does not call this again and again.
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
    // Dividend entries are repacked as cash-out records to share the same status texts. Their
    // score is shown as money directly, not divided by 10000 like the points records.
    const auto& list = client->GetRedeemRecordList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      AddRow(WithdrawRules::InitChangeData(
          wsnet::ChangeRecordItem{it->id, it->time, it->score, it->resultCode}));
  }
}
