// The card view headless: which samples count for which cell, when a cell
// clears, that only the prize cell presents the prize, and that a
// drag over the cover reaches the cells through the rubbing.

#include <gtest/gtest.h>

#include "activities/scratch/DrawMask.h"
#include "activities/scratch/ScratchCardView.h"
#include "activities/scratch/ScratchViews.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/ErasableImage.h"
#include "tests/ui/TestEngine.h"
#include "ui/kit/RewardRandom.h"

namespace {

class ScratchCardViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_ui::MakeEngine();
    ASSERT_NE(engine, nullptr);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    // Every draw picks the first of what is left: the prize lands in cell 0.
    previous = RewardRandom::Set([] { return 0.0; });
    ScratchViews::Register();
    engine::GameObject* root = engine->Templates().Instantiate("Prefabs/ScratchCardView", engine->Root());
    ASSERT_NE(root, nullptr);
    card = root->GetComponent<ScratchCardView>();
    ASSERT_NE(card, nullptr);
    ViewParams params;
    params.Set("cate", 0).Set("count", 100).Set("type", 1).Set("scratchId", 7);
    card->InitView(ENUM_VIEWS::ScratchCardView, params);
    engine->RunFrame();
  }
  void TearDown() override {
    engine.reset();
    RewardRandom::Set(previous);
  }
  void Rub(int cell, int samples, engine::Vector2 offset = {0, 0}) {
    const engine::Vector2 c = card->CellCentre(cell);
    for (int i = 0; i < samples; ++i) card->CheckPosition({c.x + offset.x, c.y + offset.y});
  }

  std::unique_ptr<engine::Engine> engine;
  RewardRandom::Source previous;
  ScratchCardView* card = nullptr;
};

TEST_F(ScratchCardViewTest, ACellClearsOnTheEightyFirstSampleNearItsCentre) {
  ASSERT_EQ(card->PrizeCell(), 0);
  Rub(4, 80);
  EXPECT_FALSE(card->IsCleared(4));
  Rub(4, 1);
  EXPECT_TRUE(card->IsCleared(4));
  // 45 px away counts for nothing; 44 px away still counts.
  Rub(5, 200, {45, 0});
  EXPECT_FALSE(card->IsCleared(5));
  Rub(5, 81, {0, 44});
  EXPECT_TRUE(card->IsCleared(5));
}

TEST_F(ScratchCardViewTest, SamplesOnAClearedCellCountForNoOtherCell) {
  Rub(1, 81);
  ASSERT_TRUE(card->IsCleared(1));
  Rub(1, 100);  // cell 1 is cleared: nothing else is near enough
  EXPECT_FALSE(card->IsCleared(2));
  EXPECT_FALSE(card->IsCleared(4));
}

TEST_F(ScratchCardViewTest, DecoysNeverPresentThePrizeThePrizeCellDoes) {
  for (int cell : {1, 2, 3, 4, 5, 6, 7, 8}) Rub(cell, 81);
  for (int i = 0; i < 60; ++i) engine->RunFrame();
  EXPECT_FALSE(card->PrizePresented());
  EXPECT_TRUE(card->cover->GetGameObject().ActiveSelf());
  Rub(0, 81);
  EXPECT_FALSE(card->cover->GetGameObject().ActiveSelf());  // the whole card shows at once
  for (int i = 0; i < 40; ++i) engine->RunFrame();      // 4 s of presentation
  EXPECT_TRUE(card->PrizePresented());
}

TEST_F(ScratchCardViewTest, DraggingOverTheCoverRubsTheCellUnderTheFinger) {
  const engine::Vector2 c = card->CellCentre(4);
  auto& in = engine->Input();
  in.InjectPointerDown(c.x - 40, c.y);
  for (int pass = 0; pass < 3; ++pass) {
    for (int s = 0; s <= 20; ++s) in.InjectPointerMove(c.x - 40 + 4.0f * s, c.y);
    for (int s = 0; s <= 20; ++s) in.InjectPointerMove(c.x + 40 - 4.0f * s, c.y);
  }
  in.InjectPointerUp(c.x - 40, c.y);
  EXPECT_TRUE(card->IsCleared(4));
  EXPECT_FALSE(card->IsCleared(0));
  EXPECT_GT(card->cover->RubbedFraction(), 0.0f);
}

}  // namespace
