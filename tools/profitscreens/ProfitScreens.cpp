// Renders the dividend views headless to PNG files for the README: the
// overview, compounding, the dragon ranking, a bonus wheel, the cash-out and a
// spin's gain, each filled from a reply as the economy server sends it.
//
//   profit-screens --resources resources --out docs/screenshots

#include <cstdio>
#include <string>

#include "activities/profit/ProfitAssistantView.h"
#include "activities/profit/ProfitCompoundView.h"
#include "activities/profit/ProfitDataMgr.h"
#include "activities/profit/ProfitGainView.h"
#include "activities/profit/ProfitMainView.h"
#include "activities/profit/ProfitRankView.h"
#include "activities/profit/ProfitViews.h"
#include "activities/profit/ProfitWithdrawView.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "net/envelope/ReplyDict.h"

namespace {

// Adjacent raw literals join into one text with nothing in between, so the comma between two
// fields has to stand inside one of the pieces.
constexpr const char* kData =
    R"({"result":"success","isPointClaimed":true,"activeProgress":1.0,"progressPerSon":0.25,"point":3,)"
    R"("amount":12.47,"unclaimedAmount":0.0,"requestClaimDailyBonusPrize":false,"totalPoint":1288,)"
    R"("todayProduceCount":37,"preProduceCount":52,"gainsPerPoint":14.4,"platformGains":18547.2,)"
    R"("totalPlatformGains":402311.65,"pieceList":[{"type":1,"count":6},{"type":2,"count":4},{"type":3,"count":7},)"
    R"({"type":5,"count":2}],"ticketList":[{"type":7,"amount":1,"count":1},{"type":8,"amount":5,"count":1}]})";
// myRanking 6 and myScore 3 repeat the last row of the list; change them together, or the player's
// own figures will contradict the table.
constexpr const char* kRank =
    R"({"result":"success","rankingType":1,"myRanking":6,"myScore":3,"rankingList":[)"
    R"({"ranking":1,"playerId":17,"score":42,"nickname":"Lucky Lin"},{"ranking":2,"playerId":9,"score":31,"nickname":"Mei"},)"
    R"({"ranking":3,"playerId":23,"score":18,"nickname":"Jun"},{"ranking":4,"playerId":4,"score":9,"nickname":"Ada"},)"
    R"({"ranking":5,"playerId":31,"score":5,"nickname":"Bo"},{"ranking":6,"playerId":12,"score":3,"nickname":"You"}]})";

// The prize list holds four inner lists, of which the first has eight prizes and the others are
// empty. Both count lists run over the types 1 to 4, and type 1 alone has a usable count above 0.
constexpr const char* kWheels =
    R"({"result":"success","bonusWheelEnabled":true,"activeGotTimes":1,"dailySonCount":1,"prizeList":[[)"
    R"({"prizeId":101,"descr":"30分钟","prize":{"cate":1,"count":30}},{"prizeId":102,"descr":"五福龙","prize":{"cate":2,"count":1}},)"
    R"({"prizeId":103,"descr":"200","prize":{"cate":3,"count":200}},{"prizeId":104,"descr":"谢谢参与","prize":{"cate":6,"count":0}},)"
    R"({"prizeId":105,"descr":"60分钟","prize":{"cate":1,"count":60}},{"prizeId":106,"descr":"500","prize":{"cate":3,"count":500}},)"
    R"({"prizeId":107,"descr":"五福龙x2","prize":{"cate":2,"count":2}},{"prizeId":108,"descr":"1000","prize":{"cate":3,"count":1000}}],)"
    R"([],[],[]],"sonCountList":[{"type":1,"count":1},{"type":2,"count":3},{"type":3,"count":5},{"type":4,"count":10}],)"
    R"("usableCountList":[{"type":1,"count":1},{"type":2,"count":0},{"type":3,"count":0},{"type":4,"count":0}]})";

// The view of id from its template, opened as the view controller opens it.
template <typename View>
engine::GameObject* Open(engine::Engine& e, const char* path, ENUM_VIEWS id, const ViewParams& params) {
  engine::GameObject* root = e.Templates().Instantiate(path, e.Root());
  View* view = root ? root->GetComponent<View>() : nullptr;
  // Covers two cases: the template could not be instantiated, or its root carries no component of
  // the View type.
  if (view == nullptr) {
    wslog::Error("[ProfitScreens] no view from ", path);
    return nullptr;
  }
  // The call is looked up on UIBaseView, so it does not matter whether the concrete view hides the
  // method or narrows its access.
  static_cast<UIBaseView*>(view)->InitView(id, params);  // as the controller calls it
  return root;
}

// Gives the view 90 frames before the picture, which is 1.5 seconds of engine time at the step of
// 1/60 set in main. The path is printed once the file is written, so stdout lists the finished
// pictures.
bool Shot(engine::Engine& e, const std::string& path) {
  for (int i = 0; i < 90; ++i) e.RunFrame();
  if (!e.Screenshot(path)) {
    wslog::Error("[ProfitScreens] cannot write ", path);
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string resources = "resources", out = ".";
  // Arguments are read in pairs. An unknown flag is passed over with its value, and a last flag
  // without a value is ignored, leaving the default.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--resources")
      resources = argv[i + 1];
    else if (flag == "--out")
      out = argv[i + 1];
  }
  engine::EngineConfig config;
  config.headless = true;
  // Engine time follows the frame count and not the speed of the machine, so a slow run gives a
  // view the same 1.5 seconds.
  config.fixedStepSeconds = 1.0f / 60.0f;
  config.audio = false;
  config.resourcesDir = resources;
  std::string error;
  auto e = engine::Engine::Create(config, error);
  if (!e) {
    wslog::Error("[ProfitScreens] no engine: ", error);
    return 1;
  }
  ResourceText::SetRoot(resources);
  LocalizeUtil::Reload();
  const auto data = wsnet::ReplyDict::Parse(kData);
  const auto rank = wsnet::ReplyDict::Parse(kRank);
  const auto wheels = wsnet::ReplyDict::Parse(kWheels);
  // The order matters: the wheel reply is used only after all three have parsed. This call also
  // loads the wheel data into the manager, while the other two replies are loaded below, before a
  // view opens.
  if (!data || !rank || !wheels || !ProfitDataMgr::getInstance().AnalysisWheelData(*wheels)) {
    wslog::Error("[ProfitScreens] a sample reply does not parse");
    return 1;
  }
  auto& mgr = ProfitDataMgr::getInstance();
  mgr.AnalysisData(*data);
  // The second argument equals the rankingType in kRank.
  mgr.AnalysisRank(*rank, 1);

  ProfitViews::RegisterBuilders();
  // One row per picture. Instances of Open for different view types share one signature, so a
  // plain function pointer lets them sit in the same table; `params` is what InitView receives.
  struct Screen {
    engine::GameObject* (*open)(engine::Engine&, const char*, ENUM_VIEWS, const ViewParams&);
    const char* path;
    ENUM_VIEWS id;
    const char* file;
    ViewParams params;
  };
  // A spin that won thirty minutes of a limited dragon.
  ViewParams won;
  // The flag goes in as the text "true", not as a bool, and the time as ready-made display text.
  won.Set("type", 6).Set("EnumType", 1).Set("isShowTime", "true").Set("time", "30分钟");
  // Pictures are taken in this order. The gain view is the one row with parameters; the others
  // show what the manager was filled with above.
  const Screen screens[] = {
      {&Open<ProfitMainView>, "Prefabs/ProfitMain", ENUM_VIEWS::ProfitMain, "profit-main.png", {}},
      {&Open<ProfitCompoundView>,
       "Prefabs/ProfitCompound",
       ENUM_VIEWS::ProfitCompound,
       "profit-compound.png",
       {}},
      {&Open<ProfitRankView>, "Prefabs/ProfitRank", ENUM_VIEWS::ProfitRank, "profit-rank.png", {}},
      {&Open<ProfitAssistantView>,
       "Prefabs/ProfitAssistant",
       ENUM_VIEWS::ProfitAssistant,
       "profit-wheel.png",
       {}},
      {&Open<ProfitWithdrawView>,
       "Prefabs/ProfitWithdraw",
       ENUM_VIEWS::ProfitWithdraw,
       "profit-withdraw.png",
       {}},
      {&Open<ProfitGainView>, "Prefabs/ProfitGain", ENUM_VIEWS::ProfitGain, "profit-gain.png", won},
  };
  bool ok = true;
  for (const Screen& screen : screens) {
    engine::GameObject* root = screen.open(*e, screen.path, screen.id, screen.params);
    // `ok` stands last so that an earlier failure does not keep Shot from running: if the second
    // screen fails, the third is still written, and the result stays false.
    ok = root != nullptr && Shot(*e, out + "/" + screen.file) && ok;
    // All the views hang under the same engine root, so this one is hidden after its picture to
    // keep it out of the next.
    if (root != nullptr) root->SetActive(false);
  }
  return ok ? 0 : 1;
}
