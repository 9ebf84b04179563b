// The WeChat stand-in (settings, answers, the sign-in page) and the binding
// of the signed-in account through the server client's bind request.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "ads/wechat/StandinWechat.h"
#include "ads/wechat/WechatBinding.h"
#include "ads/wechat/WechatSignInView.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/net/support/FakeClient.h"
#include "tests/ui/TestEngine.h"

namespace {

using Answer = StandinWechatSettings::Answer;
using nlohmann::json;

// Each case gives a JSON section and the settings it must turn into, for the device "dev-9". A
// left-out unionId becomes "standin-" plus the device id, and a left-out openId becomes "open-"
// plus the unionId in use: "u-7" gives "open-u-7", and no unionId gives "open-standin-dev-9". A
// given openId is taken as it is and doesn't affect the unionId.
TEST(StandinWechatSettingsTest, ReadsTheAnswerAndTheAccountAndDerivesWhatIsLeftOut) {
  struct Case {
    const char* section;
    Answer answer;
    const char* unionId;
    const char* openId;
    const char* nickname;
  };
  const Case cases[] = {
      {R"({})", Answer::Interactive, "standin-dev-9", "open-standin-dev-9", "WeChat player"},
      {R"({"standin": {"answer": "accept", "unionId": "u-7", "nickname": "Li"}})", Answer::Accept, "u-7",
       "open-u-7", "Li"},
      {R"({"standin": {"answer": "cancel", "openId": "o-1"}})", Answer::Cancel, "standin-dev-9", "o-1",
       "WeChat player"},
      {R"({"standin": {"answer": "absent"}})", Answer::Absent, "standin-dev-9", "open-standin-dev-9",
       "WeChat player"},
      // Mistyped values keep their defaults.
      {R"({"standin": {"answer": "sometimes", "unionId": 12}})", Answer::Interactive, "standin-dev-9",
       "open-standin-dev-9", "WeChat player"},
      {R"({"standin": "accept"})", Answer::Interactive, "standin-dev-9", "open-standin-dev-9",
       "WeChat player"},
  };
  for (const Case& c : cases) {
    const auto s = StandinWechatSettings::FromJson(json::parse(c.section), "dev-9");
    // The section is printed with each failure, since the cases share these four checks.
    EXPECT_EQ(s.answer, c.answer) << c.section;
    EXPECT_EQ(s.account.unionId, c.unionId) << c.section;
    EXPECT_EQ(s.account.openId, c.openId) << c.section;
    EXPECT_EQ(s.account.nickname, c.nickname) << c.section;
  }
}

// What one sign-in ended with.
struct Outcome {
  // Both stay empty until an answer comes, so a test can tell "no answer yet" from either kind of
  // answer.
  std::optional<WechatAccount> account;
  std::optional<IWechatSdk::Failure> failure;
  // Counts successes and failures together, which exposes a sign-in that is answered twice.
  int calls = 0;
  // The callbacks capture this, so the Outcome has to stay in place and alive until the sign-in
  // has been answered.
  IWechatSdk::Callbacks Callbacks() {
    return {[this](const WechatAccount& a) { account = a, ++calls; },
            [this](IWechatSdk::Failure f) { failure = f, ++calls; }};
  }
};

// The answer is the only thing the tests vary; the account is fixed, and "union-1" and "Li" are
// what they look for later.
StandinWechat Sdk(Answer answer) {
  StandinWechatSettings s;
  s.answer = answer;
  s.account = {"union-1", "open-1", "Li", ""};
  return StandinWechat(s);
}

// Runs one sign-in per answer setting and checks when the answer comes, which it is, and that it
// comes once.
TEST(StandinWechatTest, AnswersBySettingOnTheNextFrameOrWaitsForThePlayer) {
  struct Case {
    Answer answer;
    bool waits;  // for the player's answer on the page
    std::optional<IWechatSdk::Failure> failure;
  };
  for (const Case& c : {Case{Answer::Accept, false, std::nullopt},
                        Case{Answer::Cancel, false, IWechatSdk::Failure::Cancelled},
                        Case{Answer::Absent, false, IWechatSdk::Failure::NotInstalled},
                        Case{Answer::Interactive, true, std::nullopt}}) {
    StandinWechat sdk = Sdk(c.answer);
    // Absent is the setting that makes the app count as not installed. Authorize may still be
    // called then, and fails with NotInstalled.
    EXPECT_EQ(sdk.IsInstalled(), c.answer != Answer::Absent);
    Outcome outcome;
    sdk.Authorize(outcome.Callbacks());
    EXPECT_EQ(outcome.calls, 0) << "never answered inside Authorize";
    EXPECT_EQ(sdk.AwaitsPlayer(), c.waits);
    // Stands for the next frame. The three fixed answers are delivered here, while the interactive
    // one goes on waiting for Accept.
    sdk.Update();
    if (c.waits) {
      EXPECT_EQ(outcome.calls, 0);
      sdk.Accept();
    }
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.failure, c.failure);
    // Exactly one of account and failure may be set.
    EXPECT_EQ(outcome.account.has_value(), !c.failure.has_value());
    if (outcome.account) EXPECT_EQ(outcome.account->unionId, "union-1");
    // Neither another frame nor a late Accept may answer the finished sign-in again, so the count
    // stays at 1.
    sdk.Update();
    sdk.Accept();  // nothing is open any more
    EXPECT_EQ(outcome.calls, 1);
  }
}

// The second request is turned away with Busy inside Authorize itself, without waiting for a
// frame, and the first one stays open. Cancel then answers the first at once as well.
TEST(StandinWechatTest, OneSignInAtATimeAndThePlayerMayCancel) {
  StandinWechat sdk = Sdk(Answer::Interactive);
  Outcome first, second;
  sdk.Authorize(first.Callbacks());
  sdk.Authorize(second.Callbacks());
  EXPECT_EQ(second.failure, IWechatSdk::Failure::Busy);
  sdk.Cancel();
  EXPECT_EQ(first.failure, IWechatSdk::Failure::Cancelled);
  EXPECT_FALSE(sdk.AwaitsPlayer());
}

class WechatSignInViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root must be set before the reload, so that the page is checked against the shipped
    // texts and prefabs.
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    engine = testing_ui::MakeEngine();
    ASSERT_NE(engine, nullptr);
  }
  std::unique_ptr<engine::Engine> engine;
};

// Follows the page through two sign-ins, one accepted and one cancelled, with the same view
// serving both.
TEST_F(WechatSignInViewTest, ThePageShowsWhileASignInWaitsAndItsButtonsAnswer) {
  StandinWechat sdk = Sdk(Answer::Interactive);
  // Gives the root another child, so the check below that the page comes last among its children
  // has something to compare with.
  engine->Root().AddChild("OnTop");
  WechatSignInView* view = WechatSignInView::Build(engine->Root(), sdk);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->btnSignIn, nullptr);
  ASSERT_NE(view->btnCancel, nullptr);
  engine->RunFrame();
  EXPECT_FALSE(view->PageShown());

  Outcome signedIn;
  sdk.Authorize(signedIn.Callbacks());
  // The view notices a waiting sign-in during a frame; Authorize alone doesn't show the page.
  engine->RunFrame();
  ASSERT_TRUE(view->PageShown());
  // Being the last child of the root puts the page above its siblings.
  EXPECT_EQ(&engine->Root().GetChild(engine->Root().ChildCount() - 1), &view->GetGameObject())
      << "the page covers the screen";
  // The text takes the nickname as its argument, so the page must name the account that is about
  // to sign in.
  EXPECT_EQ(view->labText->GetText(), LocalizeUtil::GetText("wechat_signin_text", "Li"));
  // A text equal to its own key would mean that the key was not found in the language file.
  EXPECT_NE(view->labBadge->GetText(), "wechat_signin_standin");
  // Invoked directly, so this tests what the button is wired to and not the pointer input. The
  // frame after it lets the view hide the page.
  view->btnSignIn->onClick.Invoke();
  engine->RunFrame();
  EXPECT_FALSE(view->PageShown());
  ASSERT_TRUE(signedIn.account);
  EXPECT_EQ(signedIn.account->unionId, "union-1");

  Outcome cancelled;
  sdk.Authorize(cancelled.Callbacks());
  engine->RunFrame();
  // No frame is needed before the check: cancelling answers the sign-in within the click.
  view->btnCancel->onClick.Invoke();
  EXPECT_EQ(cancelled.failure, IWechatSdk::Failure::Cancelled);
}

class WechatBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
  }
  // Collects in notices what the binding would show the player. The tests create the sdk before
  // the binding, so the binding is destroyed first.
  std::unique_ptr<WechatBinding> Binding(StandinWechat& sdk) {
    return std::make_unique<WechatBinding>(sdk, *net.client,
                                           [this](const std::string& text) { notices.push_back(text); });
  }
  // Lets the expected notices follow the language file, so a change of wording there doesn't break
  // the tests.
  static std::string T(const char* key) { return LocalizeUtil::GetText(key); }

  wsnet::test::FakeClient net;
  std::vector<std::string> notices;
};

// Follows one binding from the tap to the server's answer: Bind opens the sign-in, the next Update
// delivers the account, the request goes out, and the reply makes the account bound.
TEST_F(WechatBindingTest, TheSignedInAccountIsBoundWithTheServersBindRequest) {
  net.LogIn();
  StandinWechat sdk = Sdk(Answer::Accept);
  auto binding = Binding(sdk);
  int raised = 0;
  engine::ScopedConnection bound = net.client->wechatBindSuccess.Connect([&] { ++raised; });
  binding->Bind();
  EXPECT_TRUE(binding->SigningIn());
  // Find gives -1 when no request to that page is waiting for a reply.
  EXPECT_EQ(net.transport.Find("bindweixin.php"), -1) << "nothing is sent before the sign-in";
  sdk.Update();
  // Compared as text, so the order of the fields counts as well as their values.
  EXPECT_EQ(net.JsonTo("bindweixin.php"),
            R"({"appId":"com.test.ws","deviceId":"dev-1","sid":"S1","unionId":"union-1","nickname":"Li",)"
            R"("headImgUrl":"","openId":"open-1"})");
  EXPECT_FALSE(net.client->unionId.has_value()) << "bound only once the server says so";
  ASSERT_TRUE(net.transport.ReplyTo("bindweixin.php", R"({"result":"success"})"));
  EXPECT_EQ(net.client->unionId, "union-1");
  EXPECT_EQ(binding->BoundUnionId(), "union-1");
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(notices, (std::vector<std::string>{T("wechat_bind_done")}));
  // Rules out that both sides of the check above are merely the untranslated key.
  EXPECT_NE(notices[0], "wechat_bind_done");
}

TEST_F(WechatBindingTest, ARefusedBindLeavesTheAccountUnboundAndShowsTheServersMessage) {
  net.LogIn();
  StandinWechat sdk = Sdk(Answer::Accept);
  auto binding = Binding(sdk);
  binding->Bind();
  sdk.Update();
  // A reply with result "error" ends the attempt; its retMsg is what the player must get to read.
  ASSERT_TRUE(net.transport.ReplyTo(
      "bindweixin.php",
      R"({"result":"error","status":-5,"retMsg":"This WeChat account is already bound to another player."})"));
  EXPECT_FALSE(net.client->unionId.has_value());
  EXPECT_TRUE(binding->BoundUnionId().empty());
  // The refusal is shown in a message box by the client's views, not through the binding's own
  // notices, so it doesn't appear twice.
  ASSERT_EQ(net.views.boxes.size(), 1u);
  EXPECT_EQ(net.views.boxes[0].text, "This WeChat account is already bound to another player.");
  EXPECT_TRUE(notices.empty());
  // The player may try again at once.
  binding->Bind();
  sdk.Update();
  // The first request was taken off by its reply, so one found now comes from the second attempt.
  EXPECT_GE(net.transport.Find("bindweixin.php"), 0);
}

// Each case stops before the request for another reason: the player cancels, the app is missing,
// or the sign-in succeeds but no session exists. Each has its own notice.
TEST(WechatBindingRefusalTest, NoRequestWithoutASignInOrASession) {
  ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
  LocalizeUtil::Reload();
  const auto T = [](const char* key) { return LocalizeUtil::GetText(key); };
  struct Case {
    Answer answer;
    bool loggedIn;
    const char* notice;
  };
  for (const Case& c : {Case{Answer::Cancel, true, "wechat_signin_cancelled"},
                        Case{Answer::Absent, true, "wechat_not_installed"},
                        Case{Answer::Accept, false, "wechat_bind_offline"}}) {
    // A new client for each case, so neither a session nor a request carries over from the one
    // before.
    wsnet::test::FakeClient client;
    if (c.loggedIn) client.LogIn();
    std::vector<std::string> shown;
    StandinWechat sdk = Sdk(c.answer);
    WechatBinding binding(sdk, *client.client, [&](const std::string& text) { shown.push_back(text); });
    binding.Bind();
    sdk.Update();
    EXPECT_EQ(client.transport.Find("bindweixin.php"), -1) << c.notice;
    EXPECT_EQ(shown, (std::vector<std::string>{T(c.notice)})) << c.notice;
    // The binding must be free again after a refusal, or the player could not try once more.
    EXPECT_FALSE(binding.SigningIn()) << c.notice;
  }
}

TEST_F(WechatBindingTest, ASecondTapWhileTheSignInIsOpenStartsNoSecondOne) {
  net.LogIn();
  StandinWechat sdk = Sdk(Answer::Interactive);
  auto binding = Binding(sdk);
  binding->Bind();
  binding->Bind();
  // Accept answers straight away, so no Update is needed before the request can be replied to.
  sdk.Accept();
  ASSERT_TRUE(net.transport.ReplyTo("bindweixin.php", R"({"result":"success"})"));
  // The reply took off the one request; a second one would still be found here.
  EXPECT_EQ(net.transport.Find("bindweixin.php"), -1) << "one request only";
  EXPECT_EQ(notices.size(), 1u);
}

}  // namespace
