// The scratch views made from their templates: double or take shows the
// prize's picture and the video mark only while its button starts a video,
// and the rankings make one row per place from the row template.

#include <gtest/gtest.h>

#include "activities/scratch/ScratchCardRankView.h"
#include "activities/scratch/ScratchModule.h"
#include "activities/scratch/ScratchRankCell.h"
#include "activities/scratch/ScratchViews.h"
#include "activities/scratch/VideoDoubleRewardView.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Text.h"
#include "tests/ui/TestEngine.h"

namespace {

// Fixture that gives each test a new engine with the scratch views registered. Registration comes
// before a test instantiates a template, because the tests expect the new root object to carry the
// matching view component.
class ScratchTemplateViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_ui::MakeEngine();
    // A fatal failure in SetUp keeps the test body from running, so the tests use the engine
    // without checking it again.
    ASSERT_NE(engine, nullptr);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    ScratchViews::Register();
  }
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(ScratchTemplateViewsTest, DoubleOrTakeMarksOnlyTheButtonThatStartsAVideo) {
  struct Case {
    ResKey prize;
    const char* picture;
    bool video;
  };
  // Each row gives a prize, the child of Panel that must be active for it, and whether the video
  // mark shows.
  const Case cases[] = {
      {ResKey::MoneyPage, "iconCash", false},  // cash is taken as it is
      {ResKey::Redpack, "iconRedpack", true},
      {ResKey::Coin, "iconFirecracker", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    engine::GameObject* root = engine->Templates().Instantiate("Prefabs/VideoDoubleRewardView", engine->Root());
    ASSERT_NE(root, nullptr);
    auto* view = root->GetComponent<VideoDoubleRewardView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->videoMark, nullptr);
    ViewParams params;
    // The prize travels as a plain int, so the enum is cast here.
    params.Set("ResKey", static_cast<int>(c.prize)).Set("rewardNum", 150).Set("scratchId", 7);
    view->InitView(ENUM_VIEWS::VideoDoubleRewardView, params);
    EXPECT_EQ(view->videoMark->ActiveSelf(), c.video);
    engine::GameObject* picture = root->Find(std::string("Panel/") + c.picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->ActiveSelf());
    EXPECT_FALSE(view->labText1->GetText().empty());
    // The view is destroyed and one frame run before the next prize, so each case looks at its own
    // copy under the root.
    root->Destroy();
    engine->RunFrame();
  }
}

TEST_F(ScratchTemplateViewsTest, TheRankingsMakeOneRowPerPlaceTopDown) {
  engine::GameObject* root = engine->Templates().Instantiate("Prefabs/ScratchCardRankView", engine->Root());
  ASSERT_NE(root, nullptr);
  auto* view = root->GetComponent<ScratchCardRankView>();
  ASSERT_NE(view, nullptr);
  // This has to be fatal: with an empty list the loop below would check nothing, and rows[2]
  // further down would be out of range.
  ASSERT_EQ(view->rows.size(), static_cast<std::size_t>(ScratchCardRankView::kRows));
  for (std::size_t i = 1; i < view->rows.size(); ++i) {
    // Subtracting the lower row from the one above tests direction as well as spacing, since rows
    // in reverse order would give the step with the opposite sign.
    const float above = view->rows[i - 1]->GetTransform().anchoredPosition.y;
    EXPECT_FLOAT_EQ(above - view->rows[i]->GetTransform().anchoredPosition.y, ScratchCardRankView::kRowStep);
  }
  ScratchRankItem item;
  item.rankIndex = 3;
  item.firecracker = 150;
  item.money = "10";
  // Places count from 1 and rows from 0, so place 3 goes to index 2. The score label must show the
  // 150 firecrackers and not the money text, "10".
  view->rows[2]->Show(item);
  EXPECT_EQ(view->rows[2]->labPlace->GetText(), "3");
  EXPECT_EQ(view->rows[2]->labName->GetText(), "--");  // no nickname
  EXPECT_EQ(view->rows[2]->labScore->GetText(), "150");
}

}  // namespace
