// The view templates are the only layout of the views: every shipped
// template loads without a warning, and every view finds every child it
// binds in its own template.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
#include "activities/sign/UILoginReward.h"
#include "activities/withdraw/WithdrawViews.h"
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
#include "ui/SimpleInfoCheckWindow.h"
#include "ui/UIMessageTip.h"
#include "ui/ViewBinder.h"
#include "ui/kit/MoneyPopTip.h"

namespace {

using ViewTemplatesTest = rewardtest::CashViewTest;

template <typename View>
std::function<const std::vector<std::string>*(engine::GameObject&)> Missing() {
  return [](engine::GameObject& top) -> const std::vector<std::string>* {
    const View* view = top.GetComponent<View>();
    return view ? &view->MissingChildren() : nullptr;
  };
}

// The game's own components may save next to where they run: the test runs
// in a folder of its own under the temporary folder.
class InOwnFolder {
 public:
  InOwnFolder()
      : m_before(std::filesystem::current_path()),
        m_folder(std::filesystem::temp_directory_path() /
                 ("ws-view-templates-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
    std::filesystem::create_directories(m_folder);
    std::filesystem::current_path(m_folder);
  }
  ~InOwnFolder() {
    std::error_code ec;
    std::filesystem::current_path(m_before, ec);
    std::filesystem::remove_all(m_folder, ec);
  }
  InOwnFolder(const InOwnFolder&) = delete;
  InOwnFolder& operator=(const InOwnFolder&) = delete;

 private:
  std::filesystem::path m_before;
  std::filesystem::path m_folder;
};

TEST_F(ViewTemplatesTest, EveryShippedTemplateLoadsWithoutAWarning) {
  InOwnFolder folder;
  UILoginReward::Register();
  WithdrawViews::RegisterBuilders();
  ShareViews::RegisterBuilders();
  ScratchViews::Register();
  WechatSignInView::RegisterComponent();
  game::RegisterGameComponents();
  game::ScreenComponents::Register();
  const std::filesystem::path root = std::filesystem::path(WS_SOURCE_DIR) / "resources";
  int seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Prefabs")) {
    if (entry.path().extension() != ".json") continue;
    std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    SCOPED_TRACE(path);
    ++seen;
    wslog::Capture log;
    engine::GameObject* object = engine->Templates().Instantiate(path, engine->Root());
    ASSERT_NE(object, nullptr);
    for (const std::string& line : log.Lines())
      EXPECT_EQ(line.find("[TemplateLoader]"), std::string::npos) << line;
    object->Destroy();
    engine->RunFrame();
  }
  EXPECT_GT(seen, 0) << "no templates under " << root;
}

TEST_F(ViewTemplatesTest, EveryViewFindsEveryChildItBinds) {
  UILoginReward::Register();
  WithdrawViews::RegisterBuilders();
  ShareViews::RegisterBuilders();
  ScratchViews::Register();
  WechatSignInView::RegisterComponent();
  struct Case {
    const char* path;
    std::function<const std::vector<std::string>*(engine::GameObject&)> missing;
  };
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::GameObject* object = engine->Templates().Instantiate(c.path, engine->Root());
    ASSERT_NE(object, nullptr);
    const std::vector<std::string>* missing = c.missing(*object);
    ASSERT_NE(missing, nullptr) << "the template's top object carries no view of that type";
    for (const std::string& path : *missing) ADD_FAILURE() << "no child \"" << path << "\"";
    object->Destroy();
    engine->RunFrame();
  }
}

// A template that lacks a child the view binds: the view still opens, the
// missing child is named in the log, and the rest of the view works.
TEST_F(ViewTemplatesTest, AMissingChildIsLoggedAndTheRestStillBinds) {
  engine::GameObject& top = engine->Root().AddChild("Broken");
  engine::GameObject& panel = top.AddChild("Panel");
  panel.AddChild("labTitle").AddComponent<engine::Text>();
  wslog::Capture log;
  auto& view = top.AddComponent<UIRedRule>();
  engine->RunFrame();
  EXPECT_NE(view.labTitle, nullptr);
  EXPECT_EQ(view.labText, nullptr);
  EXPECT_EQ(view.MissingChildren(), (std::vector<std::string>{"Panel/labText", "Panel/Close"}));
  EXPECT_TRUE(log.Contains("[ViewBinder] The template of Broken: \"Panel/labText\" is missing"));
  view.InitView(ENUM_VIEWS::RedRuleView);  // sets only what exists
}

}  // namespace
