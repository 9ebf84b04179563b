/*
 * Gives the cash and reward view tests a common fixture, a scripted ad service and a builder for
 * task JSON. SetUp creates the engine, loads the texts, logs the client in, sets the hooks and
 * registers the views before it creates the canvas; TearDown restores the hooks before it drops
 * the engine and the client. A view's request for a video reaches FakeAds through the RewardAds
 * hook, and the test sends the outcome back through the stored listener. Strings from Task, joined
 * into an array, reach the client through SetTasks.
 */
#pragma once
// A headless engine with the cash canvas, a logged-in server client on a
// fake transport and an ad facade whose videos end when the test says so.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/redpacket/RedPacketViews.h"
#include "activities/rewards/RewardViews.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/core/ScopedHook.h"
#include "engine/scene/GameObject.h"
#include "game/IAdService.h"
#include "tests/net/support/FakeClient.h"
#include "tests/ui/TestEngine.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardAds.h"
#include "ui/kit/RewardRandom.h"

namespace rewardtest {

class FakeAds final : public game::IAdService {
 public:
  struct Request {
    std::string name;
    bool record;
    std::string place;
  };
  bool IsRewardReady() override { return true; }
  void ShowRewardedAd(game::AD_FINISH_STATE listener, const std::string& name, bool record,
                      const std::string& place) override {
    requests.push_back({name, record, place});
    // Only the latest listener is kept: a second request before Finish replaces the first, which
    // is then never called.
    m_listener = std::move(listener);
  }
  // Ends the video on screen.
  void Finish(game::AdFinishState state) {
    // The listener is moved out and the member cleared before the call, so a listener that asks
    // for another video at once keeps its new registration. With no video pending, Finish does
    // nothing.
    auto listener = std::move(m_listener);
    m_listener = nullptr;
    if (listener) listener(state);
  }
  void Complete() { Finish(game::AdFinishState::ADState_RewardedAdCompleted); }
  void Skip() { Finish(game::AdFinishState::ADState_RewardedAdSkip); }
  void ShowInterstitialAdProb2() override {}
  void ShowBannerAd() override {}
  void SetIsInGame(bool) override {}
  void PurchaseCoin(const std::string&) override {}
  engine::Event<std::string>& PurchaseCompleted() override { return m_purchase; }

  // Grows through the whole test and is never cleared here, so back() is the latest request.
  std::vector<Request> requests;

 private:
  game::AD_FINISH_STATE m_listener;
  engine::Event<std::string> m_purchase;
};

class CashViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_ui::MakeEngine();
    // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which copes
    // with pointers that are still null.
    ASSERT_NE(engine, nullptr);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    net = std::make_unique<wsnet::test::FakeClient>();
    // points is read here, so changing it later does not alter the login reply.
    net->LogIn(wsnet::test::LoginReply(points, 5));
    hooks.Set(&ViewContoller::SetEntryCheck, [] {
      auto* c = wsnet::RedPacketData::Instance();
      return c != nullptr && c->GetRedPacketEntry();
    });
    // Tests may draw their own numbers; the fixture puts the source back.
    hooks.Set(&RewardRandom::Set, RewardRandom::Source{});
    RewardViews::Register();
    RedPacketViews::Register();
    ASSERT_NE(ViewContoller::CreateCanvas(engine->Root()), nullptr);
    engine->RunFrame();
    controller = ViewContoller::instance();
    ASSERT_NE(controller, nullptr);
    hooks.Set(&RewardAds::Set, static_cast<game::IAdService*>(&ads));
  }
  void TearDown() override {
    ViewContoller::DropWaitingWindows();  // a box left waiting belongs to this test only
    hooks.RestoreAll();
    // The engine goes before the client, so views torn down with it can still reach the client.
    engine.reset();
    net.reset();
  }
  // Replaces the client's task list.
  void SetTasks(const std::string& listJson) {
    // Wraps the bare array in an object: "[]" becomes {"taskList":[]}. A failed assertion in this
    // helper ends only the helper, not the calling test.
    auto dict = wsnet::ReplyDict::Parse(R"({"taskList":)" + listJson + "}");
    ASSERT_TRUE(dict);
    net->client->taskLisk.clear();
    ASSERT_TRUE(net->client->SetTaskList(*dict->List("taskList")));
  }
  [[nodiscard]] std::string Sent(const std::string& suffix) const { return net->JsonTo(suffix); }
  [[nodiscard]] int CountTo(const std::string& suffix) const {
    int n = 0;
    for (std::size_t i = 0; i < net->transport.Count(); ++i) {
      const auto& url = net->transport.At(i).url;
      // The length is compared first, because the unsigned subtraction would wrap around for a url
      // shorter than the suffix.
      if (url.size() >= suffix.size() && url.compare(url.size() - suffix.size(), suffix.size(), suffix) == 0)
        ++n;
    }
    return n;
  }
  void Run(float seconds) { testing_ui::RunSeconds(*engine, seconds); }

  int points = 12345;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<wsnet::test::FakeClient> net;
  ViewContoller* controller = nullptr;
  FakeAds ads;
  engine::ScopedHooks hooks;  // restored before the fakes they point at go
};

// One task of a "taskList" reply.
inline std::string Task(int taskId, int prize, int status, int targetId, int finish = 0, int count = 1,
                        int taskCount = 1, int taskFinish = 0) {
  // finish and count describe the single target, taskFinish and taskCount the task itself.
  // Task(52002, 1000, 0, 1005, 1, 3) has one of three steps of its target done.
  return R"({"taskId":)" + std::to_string(taskId) + R"(,"preTaskId":0,"prize":)" + std::to_string(prize) +
         R"(,"taskCount":)" + std::to_string(taskCount) + R"(,"taskFinishCount":)" +
         std::to_string(taskFinish) + R"(,"status":)" + std::to_string(status) +
         R"(,"target":[{"targetType":100,"targetId":)" + std::to_string(targetId) +
         R"(,"targetExtra":0,"targetCount":)" + std::to_string(count) + R"(,"targetFinishCount":)" +
         std::to_string(finish) + R"(,"leftFinishCount":0}]})";
}

}  // namespace rewardtest
