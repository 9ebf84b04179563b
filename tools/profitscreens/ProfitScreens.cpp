// Renders the dividend views headless to PNG files for the README: the
// overview, compounding and the dragon ranking, each filled from a reply as
// the economy server sends it.
//
//   profit-screens --resources resources --out docs/screenshots

#include <cstdio>
#include <string>

#include "activities/profit/ProfitDataMgr.h"
#include "activities/profit/ProfitViews.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "net/envelope/ReplyDict.h"

namespace {

constexpr const char* kData =
    R"({"result":"success","isPointClaimed":true,"activeProgress":1.0,"progressPerSon":0.25,"point":3,)"
    R"("amount":12.47,"unclaimedAmount":0.0,"requestClaimDailyBonusPrize":false,"totalPoint":1288,)"
    R"("todayProduceCount":37,"preProduceCount":52,"gainsPerPoint":14.4,"platformGains":18547.2,)"
    R"("totalPlatformGains":402311.65,"pieceList":[{"type":1,"count":6},{"type":2,"count":4},{"type":3,"count":7},)"
    R"({"type":5,"count":2}],"ticketList":[{"type":7,"amount":1,"count":1},{"type":8,"amount":5,"count":1}]})";
constexpr const char* kRank =
    R"({"result":"success","rankingType":1,"myRanking":6,"myScore":3,"rankingList":[)"
    R"({"ranking":1,"playerId":17,"score":42,"nickname":"Lucky Lin"},{"ranking":2,"playerId":9,"score":31,"nickname":"Mei"},)"
    R"({"ranking":3,"playerId":23,"score":18,"nickname":"Jun"},{"ranking":4,"playerId":4,"score":9,"nickname":"Ada"},)"
    R"({"ranking":5,"playerId":31,"score":5,"nickname":"Bo"},{"ranking":6,"playerId":12,"score":3,"nickname":"You"}]})";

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
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--resources")
      resources = argv[i + 1];
    else if (flag == "--out")
      out = argv[i + 1];
  }
  engine::EngineConfig config;
  config.headless = true;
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
  if (!data || !rank) {
    wslog::Error("[ProfitScreens] a sample reply does not parse");
    return 1;
  }
  auto& mgr = ProfitDataMgr::getInstance();
  mgr.AnalysisData(*data);
  mgr.AnalysisRank(*rank, 1);

  bool ok = true;
  engine::GameObject& main = ProfitMainView::Build(e->Root());
  main.GetComponent<ProfitMainView>()->InitView(ENUM_VIEWS::ProfitMain);
  ok = Shot(*e, out + "/profit-main.png") && ok;
  main.SetActive(false);

  engine::GameObject& compound = ProfitCompoundView::Build(e->Root());
  compound.GetComponent<ProfitCompoundView>()->InitView(ENUM_VIEWS::ProfitCompound);
  ok = Shot(*e, out + "/profit-compound.png") && ok;
  compound.SetActive(false);

  engine::GameObject& ranking = ProfitRankView::Build(e->Root());
  ranking.GetComponent<ProfitRankView>()->InitView(ENUM_VIEWS::ProfitRank);
  ok = Shot(*e, out + "/profit-rank.png") && ok;
  return ok ? 0 : 1;
}
