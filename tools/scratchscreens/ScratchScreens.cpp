// Renders the scratch-card views headless to PNG files for the README: the
// main view, a card rubbed half open, the double-or-take window, the
// withdrawal, the ranking and the round schedule, each filled from sample
// replies.
//
//   scratch-screens --resources resources --out docs/screenshots

#include <cstdio>
#include <string>

#include "activities/scratch/ScratchCardData.h"
#include "activities/scratch/ScratchCardMain.h"
#include "activities/scratch/ScratchCardRankView.h"
#include "activities/scratch/ScratchCardRule.h"
#include "activities/scratch/ScratchCardView.h"
#include "activities/scratch/ScratchCardWithdrawalView.h"
#include "activities/scratch/ScratchViews.h"
#include "activities/scratch/VideoDoubleRewardView.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/Engine.h"
#include "engine/input/InputSystem.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/ErasableImage.h"
#include "net/envelope/ReplyDict.h"
#include "ui/kit/RewardRandom.h"

namespace {

// The raw strings join into one JSON reply. Its three rounds abut: 8 + 4 = 12, 12 + 8 = 20 and 20
// + 4 = 24, and each has a different status (2, 1, 0), so the schedule gets one row of each kind.
// Keep the ids in step with the scratchId parameters set in main.
constexpr const char* kData =
    R"({"result":"success","scratchEnabled":true,"amount":3.5,"scratchCount":2,"dailyScratchCount":20,"scratchList":[)"
    R"({"scratchId":2046200,"beginHour":8,"intervalHour":4,"status":2,"cardCountList":[{"type":1,"count":500,"leftCount":0},{"type":2,"count":200,"leftCount":0},{"type":3,"count":50,"leftCount":0}]},)"
    R"({"scratchId":2046201,"beginHour":12,"intervalHour":8,"status":1,"cardCountList":[{"type":1,"count":500,"leftCount":312},{"type":2,"count":200,"leftCount":87},{"type":3,"count":50,"leftCount":0}]},)"
    R"({"scratchId":2046202,"beginHour":20,"intervalHour":4,"status":0,"cardCountList":[{"type":1,"count":500,"leftCount":500},{"type":2,"count":200,"leftCount":200},{"type":3,"count":50,"leftCount":50}]}]})";
// One record with resultCode 1 and one with 0, so the withdrawal view is fed both outcomes.
constexpr const char* kRecords =
    R"({"result":"success","recordList":[{"payTime":"2026-12-25 13:02:11","amount":1,"resultCode":1},)"
    R"({"payTime":"2026-12-24 09:40:52","amount":5,"resultCode":0}]})";
// myRanking 4 and myScore 120 agree with the fourth entry. The third entry has an empty nickname
// on purpose of coverage: the list must cope with a player who has no name.
constexpr const char* kRanking =
    R"({"result":"success","rankingType":3,"myRanking":4,"myScore":120,"rankingList":[)"
    R"({"ranking":1,"playerId":7,"score":460,"nickname":"Lucky Lin","headImgUrl":""},)"
    R"({"ranking":2,"playerId":3,"score":310,"nickname":"Mei","headImgUrl":""},)"
    R"({"ranking":3,"playerId":9,"score":150,"nickname":"","headImgUrl":""},)"
    R"({"ranking":4,"playerId":12,"score":120,"nickname":"Word Fan","headImgUrl":""}]})";

// Runs 60 frames before the capture, which at the fixed step of 1/60 s is one second of engine
// time for the view to settle. The path goes to stdout only after the file was written; a failure
// is logged and returned, leaving the caller to go on with the next picture.
bool Shot(engine::Engine& e, const std::string& path) {
  for (int i = 0; i < 60; ++i) e.RunFrame();
  if (!e.Screenshot(path)) {
    wslog::Error("[ScratchScreens] cannot write ", path);
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

// Setup failures (no engine, a bad sample reply) end the run with 1 before any picture is taken.
// After that each view has its own block, and a failure there only clears ok, so one broken
// template does not cost the other pictures.
int main(int argc, char** argv) {
  std::string resources = "resources", out = ".";
  // Arguments are read in pairs, so an unknown flag is skipped together with its value, and a last
  // flag without a value is ignored: with argc 4, i = 1 is read and i = 3 stops the loop because 4
  // < 4 is false.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--resources")
      resources = argv[i + 1];
    else if (flag == "--out")
      out = argv[i + 1];
  }
  engine::EngineConfig config;
  config.headless = true;
  // A fixed step ties engine time to the frame count rather than to the speed of the machine,
  // which is what makes the frame counts in Shot meaningful.
  config.fixedStepSeconds = 1.0f / 60.0f;
  config.audio = false;
  config.resourcesDir = resources;
  std::string error;
  auto e = engine::Engine::Create(config, error);
  if (!e) {
    wslog::Error("[ScratchScreens] no engine: ", error);
    return 1;
  }
  ResourceText::SetRoot(resources);
  LocalizeUtil::Reload();
  ScratchViews::Register();
  double seed = 0.37;
  // Keeps the fractional part of seed * 7.13, so each run draws the same numbers and the pictures
  // stay comparable: 0.37 gives 2.6381 and so 0.6381, which gives 4.5497 and so 0.5497. The
  // capture is by reference because seed carries the state from one call to the next.
  RewardRandom::Set([&seed] { return seed = seed * 7.13 - static_cast<int>(seed * 7.13); });
  const auto data = wsnet::ReplyDict::Parse(kData);
  const auto records = wsnet::ReplyDict::Parse(kRecords);
  const auto ranking = wsnet::ReplyDict::Parse(kRanking);
  // The || chain tests each parsed reply before it is dereferenced, so the order within each pair
  // must stay. The replies go into ScratchCardData through static calls before any view exists;
  // most views below are then given nothing but their id.
  if (!data || !ScratchCardData::AnalysisData(*data, false) || !records || !ScratchCardData::SetRecordList(*records) ||
      !ranking || !ScratchCardData::AnalysisRank(*ranking, RANKINGTYPE_SCRATCH_TODAY)) {
    wslog::Error("[ScratchScreens] a sample reply does not parse");
    return 1;
  }
  bool ok = true;
  {
    // root is null when the template does not load, and view is null also when the root lacks the
    // component. Both cases end in the error branch, and the root, if there is one, is still
    // destroyed.
    engine::GameObject* root = e->Templates().Instantiate("Prefabs/ScratchCardMain", e->Root());
    ScratchCardMain* view = root ? root->GetComponent<ScratchCardMain>() : nullptr;
    if (view != nullptr) {
      view->InitView(ENUM_VIEWS::ScratchCardMain);
      // Shot stands left of && so that it runs even when ok is already false. The other way round,
      // one failure would suppress every later picture.
      ok = Shot(*e, out + "/scratch-main.png") && ok;
    } else {
      wslog::Error("[ScratchScreens] no main view from its template");
      ok = false;
    }
    // All views hang under the same engine root, so each one has to go before the next is
    // photographed.
    if (root) root->Destroy();
  }
  {
    engine::GameObject* root = e->Templates().Instantiate("Prefabs/ScratchCardView", e->Root());
    ScratchCardView* card = root ? root->GetComponent<ScratchCardView>() : nullptr;
    // The cover is checked too, because its rectangle and its rubbed fraction are needed below.
    if (card != nullptr && card->cover != nullptr) {
      ViewParams params;
      // scratchId picks the second sample round, the one with status 1, whose type 2 entry still
      // has 87 of 200 left.
      params.Set("cate", 3).Set("count", 150).Set("type", 2).Set("scratchId", 2046201);
      card->InitView(ENUM_VIEWS::ScratchCardView, params);
      // The view gets one frame after InitView before its cover is measured for the pointer
      // positions.
      e->RunFrame();
      // Rub the top half of the card in a zigzag.
      const engine::Rect r = card->cover->GetTransform().ScreenRect();
      auto& in = e->Input();
      in.InjectPointerDown(r.x + 20, r.y + 20);
      // Six lanes 42 apart put y at 20, 62, 104, 146, 188 and 230 below r.y. Even lanes run left
      // to right and odd ones back, so each lane starts on the side where the last one ended. Lane
      // 5 ends at the left, where the pointer is then released.
      for (int lane = 0; lane < 6; ++lane) {
        const float y = r.y + 20 + lane * 42.0f;
        const float from = lane % 2 == 0 ? r.x + 20 : r.XMax() - 20, to = lane % 2 == 0 ? r.XMax() - 20 : r.x + 20;
        // Each lane is 21 points, both ends included. With a cover 420 wide the lane runs from 20
        // to 400, in steps of 19.
        for (int s = 0; s <= 20; ++s) in.InjectPointerMove(from + (to - from) * s / 20.0f, y);
      }
      in.InjectPointerUp(r.x + 20, r.y + 230);
      std::printf("rubbed %.0f%%\n", card->cover->RubbedFraction() * 100.0);
      ok = Shot(*e, out + "/scratch-card.png") && ok;
    } else {
      wslog::Error("[ScratchScreens] no card view from its template");
      ok = false;
    }
    if (root) root->Destroy();
  }
  {
    engine::GameObject* root = e->Templates().Instantiate("Prefabs/VideoDoubleRewardView", e->Root());
    VideoDoubleRewardView* view = root ? root->GetComponent<VideoDoubleRewardView>() : nullptr;
    if (view != nullptr) {
      ViewParams params;
      params.Set("ResKey", 101).Set("rewardNum", 30).Set("scratchId", 2046201);
      view->InitView(ENUM_VIEWS::VideoDoubleRewardView, params);
      ok = Shot(*e, out + "/scratch-double.png") && ok;
    } else {
      wslog::Error("[ScratchScreens] no double-or-take view from its template");
      ok = false;
    }
    if (root) root->Destroy();
  }
  {
    engine::GameObject* root = e->Templates().Instantiate("Prefabs/ScratchCardWithdrawalView", e->Root());
    ScratchCardWithdrawalView* view = root ? root->GetComponent<ScratchCardWithdrawalView>() : nullptr;
    if (view != nullptr) {
      view->InitView(ENUM_VIEWS::ScratchCardWithdrawalView);
      ok = Shot(*e, out + "/scratch-withdrawal.png") && ok;
    } else {
      wslog::Error("[ScratchScreens] no withdrawal view from its template");
      ok = false;
    }
    if (root) root->Destroy();
  }
  {
    engine::GameObject* root = e->Templates().Instantiate("Prefabs/ScratchCardRankView", e->Root());
    ScratchCardRankView* view = root ? root->GetComponent<ScratchCardRankView>() : nullptr;
    if (view != nullptr) {
      view->InitView(ENUM_VIEWS::ScratchCardRankView);
      ok = Shot(*e, out + "/scratch-ranking.png") && ok;
    } else {
      wslog::Error("[ScratchScreens] no ranking view from its template");
      ok = false;
    }
    if (root) root->Destroy();
  }
  {
    engine::GameObject* root = e->Templates().Instantiate("Prefabs/ScratchCardRule", e->Root());
    ScratchCardRule* view = root ? root->GetComponent<ScratchCardRule>() : nullptr;
    if (view != nullptr) {
      view->InitView(ENUM_VIEWS::ScratchCardRule);
      ok = Shot(*e, out + "/scratch-rounds.png") && ok;
    } else {
      wslog::Error("[ScratchScreens] no round schedule from its template");
      ok = false;
    }
    if (root) root->Destroy();
  }
  // The exit code is 0 only if every view loaded and every picture was written, so a script can
  // rely on it.
  return ok ? 0 : 1;
}
