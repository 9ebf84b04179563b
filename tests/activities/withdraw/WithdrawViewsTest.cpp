// The withdrawal and invitation views, driven headless through the view
// controller against a fake server client; the addresses are typed into the
// text fields through the engine's text input, as a player types them.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "activities/share/ShareData.h"
#include "activities/share/ShareViews.h"
#include "activities/withdraw/WithdrawViews.h"
#include "config/ResourceText.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TextInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/activities/rewards/RewardTestKit.h"

namespace {

// Walks the tree depth first and wants an exact match. A text under an inactive ancestor does not
// count, so a closed or hidden view cannot satisfy it.
bool Shows(const engine::GameObject& o, const std::string& text) {
  if (o.ActiveInHierarchy())
    if (const auto* t = o.GetComponent<engine::Text>(); t && t->GetText() == text) return true;
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    if (Shows(o.GetChild(i), text)) return true;
  return false;
}

class WithdrawViewsTest : public rewardtest::CashViewTest {
 protected:
  // The text root is set before the base fixture starts, and the builders are registered after it,
  // before a test asks the controller for a view.
  void SetUp() override {
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");  // the text tables whatever the working folder
    rewardtest::CashViewTest::SetUp();
    WithdrawViews::RegisterBuilders();
    ShareViews::RegisterBuilders();
    // The selection is static and would carry over from one test to the next, as would the tiers
    // already requested and the invite data.
    WithdrawSelection::_WithdrawType = WithdrawType::None;
    WithdrawSelection::_QuickRequested.clear();
    ShareData::Clear();
  }
  void TearDown() override {
    ShareData::Clear();
    rewardtest::CashViewTest::TearDown();
  }
  // Goes the way of a player's input: a click in the middle of the field, then text, then Enter.
  // The layout is updated first because the click position is taken from the field's rectangle on
  // screen. The text is not replaced, so a field used twice has to be emptied before.
  void Type(engine::InputField& field, const std::string& text) {
    engine->UpdateLayout();
    const auto c = field.GetGameObject().Transform().ScreenRect().Center();
    engine->Input().InjectClick(c.x, c.y);
    // Injected text goes to the focused field, so without focus the rest would prove nothing.
    ASSERT_TRUE(field.IsFocused());
    engine->GetTextInput().InjectText(text);
    engine->GetTextInput().InjectKey(engine::EditKey::Enter);
  }
  // Looks for the table text of a key anywhere in the scene; server messages are not in the tables
  // and are looked up with Shows directly.
  bool Message(const std::string& key) { return Shows(engine->Root(), LocalizeUtil::GetText(key)); }
};

// The fixed labels of the templates are empty: each view fills them from the
// text tables when it opens, in the player's language.
TEST_F(WithdrawViewsTest, EveryViewFillsItsFixedLabelsFromTheTextTables) {
  struct Case {
    ENUM_VIEWS id;
    const char* path;
    const char* key;
  };
  // Each entry names a view, the path of a label below the view's root and the key whose text the
  // label must show.
  const Case cases[] = {
      {ENUM_VIEWS::MAIN_SHOP_CITY, "Panel/btnCode/Label", "shop_enter_code"},
      {ENUM_VIEWS::WITH_DRAWAL, "Panel/tier2/exchargeLab/Label", "withdraw_unavailable"},
      {ENUM_VIEWS::WITH_DRAWAL, "Panel/btnRule/Label", "withdrawl_rule"},
      {ENUM_VIEWS::SendMailWithdraw, "Panel/_textDes", "redtip58"},
      {ENUM_VIEWS::DrawalDetails, "Panel/labRules", "withdraw_rules_text"},
      {ENUM_VIEWS::ProfitWithdrawalrRecord, "Panel/head2", "exchange_state"},
      {ENUM_VIEWS::COMMISSIONVIEW_RECORD, "Panel/head3", "friend_date"},
      {ENUM_VIEWS::APPRENTICE, "Panel/labRuleTitle", "apprenticeView_rule_title"},
      {ENUM_VIEWS::ShareQRView, "Panel/tab_share_qr_poster/Label", "share_qr_poster"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Creating the view is what fills its labels; no server reply is given here, so the fixed
    // texts must not wait for one.
    engine::GameObject* view = controller->CreateView(c.id);
    ASSERT_NE(view, nullptr);
    const engine::GameObject* label = view->Find(c.path);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->GetComponent<engine::Text>(), nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), LocalizeUtil::GetText(c.key));
    // A missing key comes back as the key itself. A label filled that way would pass the
    // comparison above, so the key is ruled out separately.
    EXPECT_NE(LocalizeUtil::GetText(c.key), c.key) << "the key is missing from the text table";
    ViewContoller::CloseView(c.id);
    // Gives the closing view time to go before the next one is opened.
    Run(0.5f);
  }
}

TEST_F(WithdrawViewsTest, WithdrawChecksThePointsOfTheTierBeforeTheMethod) {
  auto* view = controller->CreateView(ENUM_VIEWS::WITH_DRAWAL)->GetComponent<UICashWithdrawal>();
  ASSERT_NE(view, nullptr);
  // Opening the view asks for the points records once, with no click needed.
  EXPECT_EQ(CountTo("getchangescorerecord.php"), 1);
  // The test player has 12345 points, which at 10000 a unit are 1.2345 and show as 1.23.
  EXPECT_EQ(view->labMyScoreValue->GetText(),
            LocalizeUtil::GetText("withdraw_balance", std::vector<std::string>{"12345", "1.23"}));
  EXPECT_EQ(view->labMoneyList[0]->GetText(), "30 USD");
  // The method is chosen so that the points are the one thing left to refuse: 12345 against the
  // 300000 of the 30 USD tier.
  view->WithdrawalPaypalClick();
  view->WithdrawalClick();
  // Messages appear with the next frame, hence the frame before each look at them.
  engine->RunFrame();
  EXPECT_TRUE(Message("withdraw_not_enough"));
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::SendMailWithdraw));
}

TEST_F(WithdrawViewsTest, MismatchedOrMalformedAddressesAreRefusedInTheFormAndNothingIsSent) {
  // Set directly, in place of the choices a player makes in the withdrawal view before the form
  // opens.
  WithdrawSelection::_WithdrawType = WithdrawType::Paypal;
  WithdrawSelection::_WithdrawMoney = WithdrawMoney::Money10;
  auto* form = controller->CreateView(ENUM_VIEWS::SendMailWithdraw)->GetComponent<UISendMailView>();
  ASSERT_NE(form, nullptr);
  struct Case {
    const char* first;
    const char* confirm;
    bool mailOk, sameOk;
  };
  // Each pair fails one check and passes the other: two valid addresses that differ, then one
  // malformed address typed twice. So the marks for format and for equality are seen to work
  // independently.
  const Case cases[] = {{"me@example.com", "me@example.org", true, false},
                        {"me@example", "me@example", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // Emptied in each round, because typing adds to what the field holds.
    form->FirstInput->SetText("");
    form->ConfirmInput->SetText("");
    Type(*form->FirstInput, c.first);
    Type(*form->ConfirmInput, c.confirm);
    EXPECT_EQ(form->IsMailStyle->ActiveSelf(), c.mailOk);
    EXPECT_EQ(form->NotMailStyle->ActiveSelf(), !c.mailOk);
    EXPECT_EQ(form->NotSame->ActiveSelf(), !c.sameOk);
    EXPECT_EQ(form->errTip->GetGameObject().ActiveSelf(), !c.sameOk);
  }
  // The fields still hold the malformed pair of the last round, so equal addresses alone do not
  // get the request out.
  form->SendMail();
  EXPECT_EQ(CountTo("redeem.php"), 0);
  engine->RunFrame();
  EXPECT_TRUE(Message("cashout_failed"));
}

TEST_F(WithdrawViewsTest, AMatchingAddressSendsTheWithdrawalAndTheReplyUpdatesThePoints) {
  WithdrawSelection::_WithdrawType = WithdrawType::Paypal;
  WithdrawSelection::_WithdrawMoney = WithdrawMoney::Money10;
  auto* form = controller->CreateView(ENUM_VIEWS::SendMailWithdraw)->GetComponent<UISendMailView>();
  Type(*form->FirstInput, "me@example.com");
  Type(*form->ConfirmInput, "me@example.com");
  form->SendMail();
  const std::string sent = Sent("redeem.php");
  // Money10 is sent as type 1 and Paypal as way 4; the part searched for also fixes the order of
  // these fields.
  EXPECT_NE(sent.find(R"("type":1,"openId":"me@example.com","unionId":"","way":4)"), std::string::npos)
      << sent;
  ASSERT_TRUE(
      net->transport.ReplyTo("redeem.php", R"({"result":"success","retCode":0,"score":2345,"msgId":9})"));
  engine->RunFrame();
  EXPECT_TRUE(Message("cashout_requested"));
  // The score in the reply becomes the balance as it stands; the client does not work out the
  // deduction itself.
  EXPECT_EQ(net->client->GetAP(), 2345);
  EXPECT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::SendMailWithdraw)) << "the form stays open";
}

TEST_F(WithdrawViewsTest, TheServersRefusalIsShownWithItsMessage) {
  WithdrawSelection::_WithdrawType = WithdrawType::Amazon;
  WithdrawSelection::_WithdrawMoney = WithdrawMoney::Money10;
  auto* form = controller->CreateView(ENUM_VIEWS::SendMailWithdraw)->GetComponent<UISendMailView>();
  Type(*form->FirstInput, "me@example.com");
  Type(*form->ConfirmInput, "me@example.com");
  form->SendMail();
  // The refusal carries its own text in retMsg, which has to reach the player word for word and
  // not as a general failure message.
  ASSERT_TRUE(net->transport.ReplyTo(
      "redeem.php",
      R"({"result":"error","retCode":-4,"retMsg":"You have reached today's cash-out limit."})"));
  engine->RunFrame();
  EXPECT_TRUE(Shows(engine->Root(), "You have reached today's cash-out limit."));
}

TEST_F(WithdrawViewsTest, TheInviteCodeViewRefusesTheOwnCodeAndLocksOnceBound) {
  // The player's own code must be known to the view before it can refuse it.
  ShareData::SetInviteData("OWNCODE1", "", "https://play.example/join?code=OWNCODE1");
  auto* view = controller->CreateView(ENUM_VIEWS::ENTER_CODE)->GetComponent<UIInviteCodeView>();
  ASSERT_NE(view, nullptr);
  // The own code and a blank one are both turned down in the client, so no bind request goes out
  // for either.
  for (const char* code : {"OWNCODE1", "   "}) {
    view->input->SetText(code);
    view->SubmitClick();
    EXPECT_EQ(CountTo("bindinvitecode.php"), 0) << code;
  }
  engine->RunFrame();
  EXPECT_TRUE(Message("bind_error_code"));
  // One box a refusal: the second waits for the first to close.
  ViewContoller::CloseView(ENUM_VIEWS::MessageTip);
  Run(0.1f);
  // The loop made two refusals, so a second box with the same text follows once the first is
  // closed.
  EXPECT_TRUE(Message("bind_error_code"));
  ViewContoller::CloseView(ENUM_VIEWS::MessageTip);
  Run(0.1f);
  view->input->SetText(" FRIEND22 ");
  view->SubmitClick();
  // The spaces typed around the code are gone from the request.
  EXPECT_NE(Sent("bindinvitecode.php").find(R"("inviteCode":"FRIEND22")"), std::string::npos);
  // The reply gives the new total and the gain apart: 12345 + 200 = 12545. The tip below shows the
  // 200 from changeScoreList.
  ASSERT_TRUE(net->transport.ReplyTo(
      "bindinvitecode.php",
      R"({"result":"success","parentInviteCode":"FRIEND22","score":12545,"msgId":9,"changeScoreList":[200]})"));
  engine->RunFrame();
  EXPECT_EQ(ShareData::ParentInviteCode(), "FRIEND22");
  // Once bound, the field shows the friend's code in a sentence and takes no more input, so a
  // second code cannot be entered.
  EXPECT_EQ(view->input->GetText(), LocalizeUtil::GetText("bind_done", "FRIEND22"));
  EXPECT_FALSE(view->input->Interactable());
  EXPECT_TRUE(Shows(engine->Root(),
                    LocalizeUtil::GetText("Text_exchange_tip_ap", std::vector<std::string>{"200", ""})));
}

TEST_F(WithdrawViewsTest, AServerRefusalOfABindShowsTheServersMessage) {
  auto* view = controller->CreateView(ENUM_VIEWS::ENTER_CODE)->GetComponent<UIInviteCodeView>();
  view->input->SetText("FRIEND22");
  view->SubmitClick();
  ASSERT_TRUE(net->transport.ReplyTo(
      "bindinvitecode.php",
      R"({"result":"fail","retMsg":"You cannot bind the code of a friend you invited."})"));
  engine->RunFrame();
  EXPECT_TRUE(Shows(engine->Root(), "You cannot bind the code of a friend you invited."));
  // After a refusal the field stays open, so the player can try another code.
  EXPECT_TRUE(view->input->Interactable());
}

}  // namespace

namespace {

TEST_F(WithdrawViewsTest, WithoutTheShareTaskTheShareViewClosesItselfAndTheRulesPageOpens) {
  // With no tasks the share view has nothing to show and is gone after one frame.
  SetTasks("[]");
  (void)controller->CreateView(ENUM_VIEWS::Share);
  engine->RunFrame();
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::Share));
  // The labels come from this task: 3000 points, their worth of 3000 / 10000 = 0.30, and 1 of 3
  // done.
  SetTasks("[" + rewardtest::Task(50002, 3000, 0, 1005, 1, 3) + "]");
  auto* share = controller->CreateView(ENUM_VIEWS::Share)->GetComponent<ShareView>();
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->labValue->GetText(), "3000");
  EXPECT_EQ(share->labPrice->GetText(), LocalizeUtil::GetText("Text_exchange_rmb", "0.30"));
  EXPECT_NE(share->labDes->GetText().find("(1/3)"), std::string::npos) << share->labDes->GetText();

  auto* withdrawal = controller->CreateView(ENUM_VIEWS::WITH_DRAWAL)->GetComponent<UICashWithdrawal>();
  withdrawal->OpenDrawal();
  // The cast gives null both when the rules page is not open and when another type of view stands
  // in its place.
  EXPECT_NE(dynamic_cast<DrawalDetailsView*>(ViewContoller::instance()->GetView(ENUM_VIEWS::DrawalDetails)),
            nullptr);
}

}  // namespace

// The quick tiers follow the cash sign-in tasks handed over by the wiring: locked until they
// arrive, their progress while signing in, and a complete one goes through the payout form
// with its own task as the tier of the request.
TEST_F(WithdrawViewsTest, QuickTiersAreLockedThenShowProgressAndACompleteOneIsRequested) {
  // An empty optional means the tasks have not arrived, which locks the tiers; that differs from a
  // list that merely lacks a tier, which hides it.
  std::optional<std::vector<QuickTier>> tasks;
  int refreshes = 0;
  // Puts the previous source back when the test ends, also when an ASSERT leaves it early. The
  // lambdas refer to local variables, so the source must not outlive them. The chosen quick tier
  // is cleared too, because it is static and would go into a later test's request.
  struct Restore {
    QuickWithdrawSource previous;
    ~Restore() {
      WithdrawViews::SetQuickSource(std::move(previous));
      WithdrawSelection::_QuickTier = 0;
    }
  } restore{WithdrawViews::SetQuickSource({[&tasks] { return tasks; }, [&refreshes] { ++refreshes; }})};
  auto* view = controller->CreateView(ENUM_VIEWS::WITH_DRAWAL)->GetComponent<UICashWithdrawal>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->quickLabList.size(), 3u);
  EXPECT_EQ(refreshes, 1) << "the view asks for the sign-in tasks when it opens";
  for (engine::Text* label : view->quickLabList)
    EXPECT_EQ(label->GetText(), LocalizeUtil::GetText("quick_locked"));

  // No tasks have arrived yet, so the click brings a tip and a new request for them, not the form.
  view->QuickClick(0);
  engine->RunFrame();
  EXPECT_TRUE(Message("quick_locked_tip"));
  EXPECT_EQ(refreshes, 2) << "a locked tier asks again";
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::SendMailWithdraw));
  ViewContoller::CloseView(ENUM_VIEWS::MessageTip);

  // Each tier holds the task id, the sign-ins needed, those made, whether it is complete, and the
  // amount. The first stands at 1 of 3, the second is complete at 7 of 7.
  tasks = std::vector<QuickTier>{{60100, 3, 1, false, 1.0}, {60101, 7, 7, true, 10.0}};
  // One frame is enough for the open view to pick up the new tasks; it is not opened again.
  engine->RunFrame();
  EXPECT_EQ(view->quickLabList[0]->GetText(),
            LocalizeUtil::GetText("quick_progress", std::vector<std::string>{"1 USD", "1", "3"}));
  EXPECT_EQ(view->quickLabList[1]->GetText(), LocalizeUtil::GetText("quick_ready", std::string("10 USD")));
  EXPECT_FALSE(view->quickLabList[2]->GetGameObject().ActiveInHierarchy())
      << "a task the server did not send is not offered";
  EXPECT_TRUE(view->quickLabList[1]->GetGameObject().ActiveInHierarchy());

  view->QuickClick(0);
  engine->RunFrame();
  // 3 sign-ins needed less 1 made leave 2 to go.
  EXPECT_TRUE(Shows(engine->Root(), LocalizeUtil::GetText("quick_need_sign", 2LL)));
  EXPECT_FALSE(ViewContoller::IsContainView(ENUM_VIEWS::SendMailWithdraw));
  ViewContoller::CloseView(ENUM_VIEWS::MessageTip);

  view->WithdrawalPaypalClick();
  view->QuickClick(1);
  engine->RunFrame();
  ASSERT_TRUE(ViewContoller::IsContainView(ENUM_VIEWS::SendMailWithdraw));
  // The withdrawal view opened this form itself, so it is fetched from the controller and not
  // created by the test.
  auto* form = dynamic_cast<UISendMailView*>(controller->GetView(ENUM_VIEWS::SendMailWithdraw));
  ASSERT_NE(form, nullptr);
  Type(*form->FirstInput, "me@example.com");
  Type(*form->ConfirmInput, "me@example.com");
  form->SendMail();
  const std::string sent = Sent("redeem.php");
  // The type is the task id of the quick tier, where a fixed tier would send its small number.
  EXPECT_NE(sent.find(R"("type":60101,"openId":"me@example.com","unionId":"","way":4)"), std::string::npos)
      << sent;

  // Back in the withdrawal view, the main button asks for the fixed tier chosen, not the quick one.
  ASSERT_TRUE(
      net->transport.ReplyTo("redeem.php", R"({"result":"success","retCode":0,"score":12345,"msgId":9})"));
  // The message box and the form are closed so that the withdrawal view is in front again and the
  // form opens anew for the next request.
  ViewContoller::CloseView(ENUM_VIEWS::MessageTip);
  ViewContoller::CloseView(ENUM_VIEWS::SendMailWithdraw);
  Run(0.5f);
  EXPECT_EQ(view->quickLabList[1]->GetText(), LocalizeUtil::GetText("quick_requested", std::string("10 USD")))
      << "the tier the server took says so";
  (void)net->client->UpdateScore(400000, 10, {}, false);
  // The balance was raised to 400000 just before, above the 300000 of the first fixed tier, so the
  // points check lets the main button through.
  view->WithdrawalClick();
  engine->RunFrame();
  form = dynamic_cast<UISendMailView*>(controller->GetView(ENUM_VIEWS::SendMailWithdraw));
  ASSERT_NE(form, nullptr);
  Type(*form->FirstInput, "me@example.com");
  Type(*form->ConfirmInput, "me@example.com");
  form->SendMail();
  const std::string fixed = Sent("redeem.php");
  // Type 1 and not 60101 shows that the quick tier chosen earlier no longer counts once the main
  // button is used.
  EXPECT_NE(fixed.find(R"("type":1,"openId")"), std::string::npos) << fixed;
}

// The withdrawal view's records button opens the points records; those and the cash-out
// records lead to each other, one open at a time. The dividend records stand alone.
TEST_F(WithdrawViewsTest, RecordsButtonOpensThePointsRecordsWhichSwitchToTheCashOuts) {
  auto* withdrawal = controller->CreateView(ENUM_VIEWS::WITH_DRAWAL)->GetComponent<UICashWithdrawal>();
  ASSERT_NE(withdrawal, nullptr);
  withdrawal->OpenRecord();
  engine->RunFrame();
  struct Step {
    ENUM_VIEWS open, closed;
    const char* switchText;
  };
  // Goes there and back: points records, cash-outs, points records. In each step one list must be
  // open and the other closed, and the button names the other list.
  const Step steps[] = {
      {ENUM_VIEWS::WITH_DRAWAL_RECORD, ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD, "Withdrawal records"},
      {ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD, ENUM_VIEWS::WITH_DRAWAL_RECORD, "Points records"},
      {ENUM_VIEWS::WITH_DRAWAL_RECORD, ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD, "Withdrawal records"},
  };
  // The points records ask for the list again and follow its reply (a cash-out just made shows).
  ASSERT_EQ(CountTo("getchangescorerecord.php"), 2);
  // The two replies differ on purpose: the first is empty and the second has a row. The row must
  // appear, so the list has to follow the later reply and not stay with the earlier one.
  ASSERT_TRUE(net->transport.ReplyTo("getchangescorerecord.php", R"({"result":"success","recordList":[]})"));
  ASSERT_TRUE(net->transport.ReplyTo(
      "getchangescorerecord.php",
      R"({"result":"success","recordList":[{"addTime":"2026-12-25 10:00:00","score":300000,"extraID":1,"csType":101}]})"));
  Run(0.2f);
  auto* points = dynamic_cast<UIWithdrawalrRecord*>(controller->GetView(ENUM_VIEWS::WITH_DRAWAL_RECORD));
  ASSERT_NE(points, nullptr);
  // The row is searched for below the list's own content, so a text elsewhere in the scene cannot
  // stand in for it.
  EXPECT_TRUE(Shows(*points->content, "2026-12-25 10:00:00"));
  EXPECT_FALSE(points->labEmpty->GetGameObject().ActiveSelf());
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.open));
    // The switch closes one view and opens another, which takes some frames before the checks can
    // be made.
    Run(0.5f);
    ASSERT_TRUE(ViewContoller::IsContainView(step.open));
    EXPECT_FALSE(ViewContoller::IsContainView(step.closed));
    // Fetched again in each step, since a switch replaces the view that the earlier pointer
    // referred to.
    auto* records = dynamic_cast<UIWithdrawalrRecord*>(controller->GetView(step.open));
    ASSERT_NE(records, nullptr);
    ASSERT_NE(records->btnSwitch, nullptr);
    EXPECT_TRUE(records->btnSwitch->GetGameObject().ActiveSelf());
    EXPECT_EQ(records->labSwitch->GetText(), step.switchText);
    EXPECT_EQ(records->labTitle->GetText(), LocalizeUtil::GetDescByID(static_cast<int>(step.open)));
    // Also runs after the last step, so the loop ends with the cash-out records open; that is the
    // view closed below.
    records->SwitchList();
  }
  Run(0.5f);
  ViewContoller::CloseView(ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD);
  auto* dividends = dynamic_cast<UIWithdrawalrRecord*>(
      controller->CreateView(ENUM_VIEWS::ProfitWithdrawalrRecord)->GetComponent<UIWithdrawalrRecord>());
  ASSERT_NE(dividends, nullptr);
  // The dividend view may lack the button or keep it hidden; either way the player cannot switch
  // from there.
  EXPECT_TRUE(dividends->btnSwitch == nullptr || !dividends->btnSwitch->GetGameObject().ActiveSelf());
}
