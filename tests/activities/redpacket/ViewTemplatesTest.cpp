// The view templates are the only layout of the views: every shipped
// template loads without a warning, and every view finds every child it
// binds in its own template.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "activities/profit/ProfitAssistantView.h"
#include "activities/profit/ProfitCloseTip.h"
#include "activities/profit/ProfitCompoundView.h"
#include "activities/profit/ProfitGainView.h"
#include "activities/profit/ProfitInfoView.h"
#include "activities/profit/ProfitMainView.h"
#include "activities/profit/ProfitRankCellView.h"
#include "activities/profit/ProfitRankView.h"
#include "activities/profit/ProfitShareView.h"
#include "activities/profit/ProfitViews.h"
#include "activities/profit/ProfitWithdrawView.h"
#include "activities/quiz/LotteryResultManager.h"
#include "activities/quiz/QuizActivityManager.h"
#include "activities/quiz/QuizHistoryManager.h"
#include "activities/quiz/QuizSubmitWindow.h"
#include "activities/quiz/QuizViews.h"
#include "activities/quiz/ScrollDragManager.h"
#include "activities/raiders/RaidersExchanderView.h"
#include "activities/raiders/RaidersHistoryManager.h"
#include "activities/raiders/RaidersLotteryResultManager.h"
#include "activities/raiders/RaidersTipWindow.h"
#include "activities/raiders/RaidersViewaManager.h"
#include "activities/raiders/RaidersViews.h"
#include "activities/redpacket/ButtonRedPacket.h"
#include "activities/redpacket/RandRedpackView.h"
#include "activities/redpacket/UILevelUpRedView.h"
#include "activities/redpacket/UIOneYuanRedpack.h"
#include "activities/redpacket/UIRedGuide.h"
#include "activities/rewards/GainScoreView.h"
#include "activities/rewards/UIReborn.h"
#include "activities/rewards/UITaskCell.h"
#include "activities/rewards/UITaskView.h"
#include "activities/share/ShareViews.h"
#include "activities/scratch/ScratchCardMain.h"
#include "activities/scratch/ScratchCardRankView.h"
#include "activities/scratch/ScratchCardRule.h"
#include "activities/scratch/ScratchCardView.h"
#include "activities/scratch/ScratchCardWithdrawalView.h"
#include "activities/scratch/ScratchRankCell.h"
#include "activities/scratch/ScratchViews.h"
#include "activities/scratch/VideoDoubleRewardView.h"
#include "activities/scratch/ScratchWidthdrwalRule.h"
#include "activities/sign/SignInDialog.h"
#include "activities/sign/UICashSignView.h"
#include "activities/sign/UILoginReward.h"
#include "activities/sign/SignViews.h"
#include "activities/sign/UISignView.h"
#include "activities/withdraw/WithdrawViews.h"
#include "activities/coinwheel/LuckeyPan.h"
#include "activities/wheel/DrawMainManager.h"
#include "activities/wheel/RedpackDialView.h"
#include "activities/wheel/WheelLuckyView.h"
#include "activities/wheel/WheelRuleTipManager.h"
#include "activities/wheel/WheelViews.h"
#include "activities/wheel/WheelWindows.h"
#include "ads/AdPlaceholderView.h"
#include "ads/AdViews.h"
#include "ads/OfferWalls.h"
#include "ads/wechat/WechatSignInView.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/screens/ScreenComponents.h"
#include "tests/activities/rewards/RewardTestKit.h"
#include "ui/CommonWindowManager.h"
#include "ui/PopTip.h"
#include "ui/PromptController.h"
#include "ui/SimpleInfoCheckWindow.h"
#include "ui/UIBaseView.h"
#include "ui/UIMessageTip.h"
#include "ui/ViewBinder.h"
#include "ui/kit/MoneyPopTip.h"

namespace {

using ViewTemplatesTest = rewardtest::CashViewTest;

// Builds a check to be run later on an instantiated template. It looks for View on the top object
// itself, not below it, and the two kinds of "nothing" differ: null means there is no such
// component, an empty list means the view found all it binds.
template <typename View>
std::function<const std::vector<std::string>*(engine::GameObject&)> Missing() {
  return [](engine::GameObject& top) -> const std::vector<std::string>* {
    const View* view = top.GetComponent<View>();
    // The address points at a list the view holds, so it is good only while the component lives.
    // Callers have to read it before they destroy the object.
    return view ? &view->MissingChildren() : nullptr;
  };
}

// The view on the object at path below the top object. That object and
// the ones above it up to the top are shown first: a hidden panel or window binds its
// children when it is first shown.
template <typename View>
std::function<const std::vector<std::string>*(engine::GameObject&)> MissingAt(std::string path) {
  // The path is captured by value, because the check runs long after the argument of MissingAt has
  // gone.
  return [path](engine::GameObject& top) -> const std::vector<std::string>* {
    engine::GameObject* object = top.Find(path);
    // A path that leads to no object gives null, the same answer as an object without the
    // component, so the caller's null assertion covers both.
    if (object == nullptr) return nullptr;
    std::vector<engine::GameObject*> chain;
    // Collects the object and its parents from the inside out. For "Panel/QuizSubmitWindow" the
    // chain is QuizSubmitWindow, Panel, top.
    for (engine::GameObject* o = object; o != nullptr; o = o->Parent()) {
      chain.push_back(o);
      // The walk ends at the top object, which is included, so the engine root above it is never
      // switched.
      if (o == &top) break;
    }
    // Goes through the chain backwards, outermost first. When the wanted object is switched on,
    // its parents are already active, so it really becomes visible and binds its children; from
    // the inside out it would still sit under a hidden parent.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SetActive(true);
    // Read only after the chain is active, since before that a hidden view has not bound anything
    // and its list would say nothing about the template.
    const View* view = object->GetComponent<View>();
    return view ? &view->MissingChildren() : nullptr;
  };
}

// The game's own components may save next to where they run: the test runs
// in a folder of its own under the temporary folder.
class InOwnFolder {
 public:
  // Notes the current folder before anything changes it, then derives the new folder's name from
  // the test run's seed and this object's address.
  InOwnFolder()
      : m_before(std::filesystem::current_path()),
        m_folder(std::filesystem::temp_directory_path() /
                 ("ws-view-templates-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
    // The folder must exist before it can become the current one. Both calls throw on failure, so
    // a test never goes on in the wrong folder.
    std::filesystem::create_directories(m_folder);
    std::filesystem::current_path(m_folder);
  }
  ~InOwnFolder() {
    // The error code overloads keep the destructor from throwing. A failure to go back or to
    // delete is ignored and does not fail the test.
    std::error_code ec;
    // Leaves the folder before deleting it, as some platforms refuse to remove the folder a
    // process is running in.
    std::filesystem::current_path(m_before, ec);
    std::filesystem::remove_all(m_folder, ec);
  }
  // A copy would change back and delete the same folder a second time, so copying is ruled out.
  InOwnFolder(const InOwnFolder&) = delete;
  InOwnFolder& operator=(const InOwnFolder&) = delete;

 private:
  std::filesystem::path m_before;
  std::filesystem::path m_folder;
};

// Takes its templates from the folder tree, so a newly added file is checked without touching this
// test. The registrations all come before the first template is instantiated; RewardViews and
// RedPacketViews are already registered by the fixture's SetUp.
TEST_F(ViewTemplatesTest, EveryShippedTemplateLoadsWithoutAWarning) {
  // Lives until the end of the test body, so the old working folder is back before the fixture's
  // TearDown runs.
  InOwnFolder folder;
  UILoginReward::Register();
  SignViews::Register();
  WithdrawViews::RegisterBuilders();
  ShareViews::RegisterBuilders();
  ScratchViews::Register();
  ProfitViews::RegisterBuilders();
  WheelViews::Register();
  LuckeyPan::Register();
  QuizViews::Register();
  RaidersViews::Register();
  WechatSignInView::RegisterComponent();
  AdViews::Register();
  game::RegisterGameComponents();
  game::ScreenComponents::Register();
  // The process now runs in the temporary folder, so WS_SOURCE_DIR has to be an absolute path for
  // this to reach the resources.
  const std::filesystem::path root = std::filesystem::path(WS_SOURCE_DIR) / "resources";
  // Counts the templates actually tried, for the check after the loop.
  int seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Prefabs")) {
    if (entry.path().extension() != ".json") continue;
    // Turns the file into the name the loader is given: relative to resources, without extension
    // and with forward slashes on every platform. A file resources/Prefabs/X.json becomes
    // "Prefabs/X".
    std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    SCOPED_TRACE(path);
    ++seen;
    // A new capture for each template, opened before Instantiate, so that the lines read below
    // belong to this template alone.
    wslog::Capture log;
    engine::GameObject* object = engine->Templates().Instantiate(path, engine->Root());
    // A null object ends the whole test here, while a warning below only marks it as failed and
    // lets the remaining templates be tried.
    ASSERT_NE(object, nullptr);
    // Only lines with the loader's tag count. Components may log other things while they are
    // created without failing the test.
    for (const std::string& line : log.Lines())
      EXPECT_EQ(line.find("[TemplateLoader]"), std::string::npos) << line;
    // The object is destroyed and a frame is run before the next template, so the templates do not
    // pile up under the root.
    object->Destroy();
    engine->RunFrame();
  }
  // With no .json file in the folder the loop would check nothing and the test would pass, so at
  // least one template is required.
  EXPECT_GT(seen, 0) << "no templates under " << root;
}

// Instantiates the template of each row and asks the view in it what it could not bind. Unlike the
// template walk above, this test works from a hand-written table, so a new view is covered only
// once it has a row here.
TEST_F(ViewTemplatesTest, EveryViewFindsEveryChildItBinds) {
  UILoginReward::Register();
  SignViews::Register();
  WithdrawViews::RegisterBuilders();
  ShareViews::RegisterBuilders();
  ScratchViews::Register();
  ProfitViews::RegisterBuilders();
  WheelViews::Register();
  LuckeyPan::Register();
  QuizViews::Register();
  RaidersViews::Register();
  WechatSignInView::RegisterComponent();
  AdViews::Register();
  // One template and the check to run on its instance. The path is a borrowed pointer, fed by
  // string literals and the views' kTemplatePath constants.
  struct Case {
    const char* path;
    std::function<const std::vector<std::string>*(engine::GameObject&)> missing;
  };
  // Missing is for a view on the template's top object, MissingAt for one nested below it. A
  // template may take several rows: WheelWindows has four, one for its manager and three for the
  // windows under Panel. A view class may also serve several templates, as ProfitInfoView does for
  // four.
  const Case cases[] = {
      {"Prefabs/UILevelUpRedView", Missing<UILevelUpRedView>()},
      {"Prefabs/OneYuanRedpack", Missing<UIOneYuanRedpack>()},
      {"Prefabs/RandRedpackView", Missing<RandRedpackView>()},
      {"Prefabs/UIRedGuide", Missing<UIRedGuide>()},
      {"Prefabs/UIRedRule", Missing<UIRedRule>()},
      {"Prefabs/GainScore", Missing<GainScoreView>()},
      {"Prefabs/UIReborn", Missing<UIReborn>()},
      {"Prefabs/UITaskView", Missing<UITaskView>()},
      {UITaskCell::kTemplatePath, Missing<UITaskCell>()},
      {UILoginReward::kTemplatePath, Missing<UILoginReward>()},
      {"Prefabs/UIMessageTip", Missing<UIMessageTip>()},
      {ButtonRedPacket::kTemplatePath, Missing<ButtonRedPacket>()},
      {MoneyPopTip::kTemplatePath, Missing<MoneyPopTip>()},
      {CommonWindowManager::kTemplatePath, Missing<CommonWindowManager>()},
      {PopTip::kTemplatePath, Missing<PopTip>()},
      {WechatSignInView::kTemplatePath, Missing<WechatSignInView>()},
      {"Prefabs/SimpleInfoCheckWindow", Missing<SimpleInfoCheckWindow>()},
      {"Prefabs/UIShopMainView", Missing<UIShopMainView>()},
      {"Prefabs/UICashWithdrawal", Missing<UICashWithdrawal>()},
      {"Prefabs/UISendMail", Missing<UISendMailView>()},
      {"Prefabs/DrawalDetails", Missing<DrawalDetailsView>()},
      {"Prefabs/UIWithdrawalrRecord", Missing<UIWithdrawalrRecord>()},
      {"Prefabs/UIProfitWithdrawalrRecord", Missing<UIWithdrawalrRecord>()},
      {"Prefabs/UIInviteCodeView", Missing<UIInviteCodeView>()},
      {"Prefabs/UICommissionView", Missing<UIFriendList>()},
      {"Prefabs/UIFriendHistoryView", Missing<UIFriendList>()},
      {"Prefabs/UIShareQRView", Missing<UIShareQRView>()},
      {"Prefabs/ShareView", Missing<ShareView>()},
      {"Prefabs/UIApprenticeView", Missing<UIApprenticeView>()},
      {"Prefabs/UIInviteFrinedView", Missing<UIApprenticeView>()},
      {"Prefabs/ScratchWidthdrwalRule", Missing<ScratchWidthdrwalRule>()},
      {"Prefabs/ScratchCardRankView", Missing<ScratchCardRankView>()},
      {ScratchRankCell::kTemplatePath, Missing<ScratchRankCell>()},
      {"Prefabs/ScratchCardRule", Missing<ScratchCardRule>()},
      {"Prefabs/ScratchCardMain", Missing<ScratchCardMain>()},
      {"Prefabs/ScratchCardView", Missing<ScratchCardView>()},
      {"Prefabs/VideoDoubleRewardView", Missing<VideoDoubleRewardView>()},
      {"Prefabs/ScratchCardWithdrawalView", Missing<ScratchCardWithdrawalView>()},
      {"Prefabs/ProfitMain", Missing<ProfitMainView>()},
      {"Prefabs/ProfitCompound", Missing<ProfitCompoundView>()},
      {"Prefabs/ProfitEarnings", Missing<ProfitInfoView>()},
      {"Prefabs/ProfitDetails", Missing<ProfitInfoView>()},
      {"Prefabs/ProfitDetailFriend", Missing<ProfitInfoView>()},
      {"Prefabs/ProfitWithDrwDetailView", Missing<ProfitInfoView>()},
      {"Prefabs/ProfitShare", Missing<ProfitShareView>()},
      {"Prefabs/ProfitRank", Missing<ProfitRankView>()},
      {ProfitRankCellView::kTemplatePath, Missing<ProfitRankCellView>()},
      {"Prefabs/ProfitGain", Missing<ProfitGainView>()},
      {"Prefabs/ProfitWithdraw", Missing<ProfitWithdrawView>()},
      {"Prefabs/ProfitAssistant", Missing<ProfitAssistantView>()},
      {"Prefabs/ProfitCloseTip", Missing<ProfitCloseTip>()},
      {DrawMainManager::kTemplatePath, Missing<DrawMainManager>()},
      {WheelHubCard::kTemplatePath, Missing<WheelHubCardView>()},
      {RedpackDialView::kTemplatePath, Missing<RedpackDialView>()},
      {WheelWindows::kTemplatePath, Missing<CommonWindowManager>()},
      {WheelWindows::kTemplatePath, MissingAt<WheelGetRewardWindow>("Panel/WheelGetRewardWindow")},
      {WheelWindows::kTemplatePath, MissingAt<WheelWatchAdTipWindow>("Panel/WheelWatchAdTipWindow")},
      {WheelWindows::kTemplatePath, MissingAt<SimpleTipWindow>("Panel/SimpleTipWindow")},
      {"Prefabs/WheelLuckyView", Missing<WheelLuckyView>()},
      {"Prefabs/WheelRuleTipManager", Missing<WheelRuleTipManager>()},
      {LuckeyPan::kTemplatePath, Missing<LuckeyPan>()},
      {QuizActivityManager::kTemplatePath, Missing<QuizActivityManager>()},
      {QuizActivityManager::kTemplatePath, MissingAt<ScrollDragManager>("Panel/Units")},
      {"Prefabs/LotteryResult", Missing<LotteryResultManager>()},
      {"Prefabs/QuizHistory", Missing<QuizHistoryManager>()},
      {"Prefabs/QuizMyHistory", Missing<QuizMyHistoryManager>()},
      {QuizHistoryItem::kTemplatePath, Missing<QuizHistoryItem>()},
      {"Prefabs/QuizWindows", Missing<CommonWindowManager>()},
      {"Prefabs/QuizWindows", MissingAt<QuizSubmitWindow>("Panel/QuizSubmitWindow")},
      {"Prefabs/SimpleTipWindow", Missing<SimpleTipWindow>()},
      {RaidersViewaManager::kTemplatePath, Missing<RaidersViewaManager>()},
      {"Prefabs/RaidersExchanger", Missing<RaidersExchanderView>()},
      {"Prefabs/RaidersLotteryResult", Missing<RaidersLotteryResultManager>()},
      {"Prefabs/RaidersDetail", Missing<RaidersDetailManager>()},
      {"Prefabs/RaidersHistory", Missing<RaidersHistoryManager>()},
      {RaidersHistoryItem::kTemplatePath, Missing<RaidersHistoryItem>()},
      {"Prefabs/RaidersWindows", Missing<CommonWindowManager>()},
      {"Prefabs/RaidersWindows", MissingAt<RaidersTipWindow>("Panel/RaidersTipWindow")},
      {"Prefabs/RaidersWindows", MissingAt<SimpleTipWindow>("Panel/ConfirmWindow")},
      {"Prefabs/UIDaySignView", Missing<UIBaseView>()},
      {"Prefabs/DaySignRewardGetShowView", Missing<UIBaseView>()},
      {SignInDialog::kTemplatePath, Missing<SignInDialog>()},
      {UISignView::kTemplatePath, Missing<UISignView>()},
      {UISignItem::kTemplatePath, Missing<UISignItem>()},
      {UICashSignView::kTemplatePath, Missing<UICashSignView>()},
      {UICashSignItem::kTemplatePath, Missing<UICashSignItem>()},
      {UITapjoyManager::kTemplatePath, Missing<UITapjoyManager>()},
      {ChooseOfferwallManager::kTemplatePath, Missing<ChooseOfferwallManager>()},
      {OfferwallChooser::kTemplatePath, Missing<OfferwallChooser>()},
      {OfferwallChooser::kTemplatePath, MissingAt<TapjoyButtonScript>("Box/btnFree")},
      {TapjoyButtonScript::kTemplatePath, Missing<TapjoyButtonScript>()},
      {AdPlaceholderView::kTemplatePath, Missing<AdPlaceholderView>()},
      {PromptView::kTemplatePath, Missing<PromptView>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Each row gets an instance of its own, so windows that MissingAt switched on for one row do
    // not affect the next.
    engine::GameObject* object = engine->Templates().Instantiate(c.path, engine->Root());
    ASSERT_NE(object, nullptr);
    const std::vector<std::string>* missing = c.missing(*object);
    // Null also comes from a MissingAt row whose path leads to no object. It stops the test,
    // because there is no list to go through.
    ASSERT_NE(missing, nullptr) << "the template's top object carries no view of that type";
    // Each missing child is a failure of its own and the loop goes on, so one run names all of
    // them for all rows. The list belongs to the view, so this has to happen before Destroy.
    for (const std::string& path : *missing) ADD_FAILURE() << "no child \"" << path << "\"";
    object->Destroy();
    engine->RunFrame();
  }
}

// A template that lacks a child the view binds: the view still opens, the
// missing child is named in the log, and the rest of the view works.
TEST_F(ViewTemplatesTest, AMissingChildIsLoggedAndTheRestStillBinds) {
  // Builds the faulty layout by hand instead of loading one. Of the children UIRedRule binds, only
  // Panel/labTitle is there.
  engine::GameObject& top = engine->Root().AddChild("Broken");
  engine::GameObject& panel = top.AddChild("Panel");
  panel.AddChild("labTitle").AddComponent<engine::Text>();
  // Opened before the view is added, so that no message from binding can slip past it.
  wslog::Capture log;
  auto& view = top.AddComponent<UIRedRule>();
  engine->RunFrame();
  EXPECT_NE(view.labTitle, nullptr);
  EXPECT_EQ(view.labText, nullptr);
  // Compares the whole list, order included. labTitle was found, so it must not appear; the two
  // absent children are named by their full path below the view.
  EXPECT_EQ(view.MissingChildren(), (std::vector<std::string>{"Panel/labText", "Panel/Close"}));
  EXPECT_TRUE(log.Contains("[ViewBinder] The template of Broken: \"Panel/labText\" is missing"));
  // No expectation follows: the point is that filling the view with labText unset returns without
  // a crash.
  view.InitView(ENUM_VIEWS::RedRuleView);  // sets only what exists
}

}  // namespace
