// Renders the quiz and treasure-lottery panels headless to PNG files for
// the README: the quiz screen, its confirmation window, the raid screen and
// a settlement result, each filled from a sample reply.
//
//   term-screens --resources resources --out docs/screenshots

#include <cstdio>
#include <string>

#include "activities/quiz/QuizActivityManager.h"
#include "activities/quiz/QuizData.h"
#include "activities/quiz/ScrollDragManager.h"
#include "activities/raiders/RaidersData.h"
#include "activities/raiders/RaidersLotteryResultManager.h"
#include "activities/raiders/RaidersViewaManager.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "net/envelope/ReplyDict.h"

namespace {

// The sample is consistent in itself: the ten distribution counts add up to 46, the same as
// allPlayersGuessCount. Three numbers are listed against a countLimit of 5, so the player still
// has guesses left.
constexpr const char* kQuiz =
    R"({"activityId":20447,"beginTime":"2026-12-24 20:00:00","endTime":"2026-12-25 19:50:00","activityStatus":1,)"
    R"("prize":123450,"countLimit":5,"allPlayersGuessCount":46,"cumulAllPlayersRotateCount":1290,)"
    R"("numberDistriCountList":[1,2,4,9,14,8,5,2,1,0],"numberList":[4120,4388,3975]})";
// The second number has a count of 0, so the list is drawn with both a caught and an uncaught
// entry.
constexpr const char* kRaid =
    R"({"activityId":31,"displayActivityId":"3","firstCatchTime":"2026-12-25 10:00:01","activityStatus":1,)"
    R"("catchNumberLimit":1000,"prize":50000,"countLimit":20,"allPlayersCatchCount":640,)"
    R"("numberList":[{"number":112,"count":4},{"number":530,"count":0}]})";
// Describes activity 30, the one before the running activity 31 in kRaid, so the result window and
// the raid screen do not show the same round.
constexpr const char* kRaidResult =
    R"({"activityId":30,"displayActivityId":"2","beginTime":"2026-12-25 09:00:00","endTime":"2026-12-25 10:05:30",)"
    R"("firstCatchTime":"2026-12-25 10:00:01","catchNumber":100,"prize":50000,"playerId":12,"catchCount":3,)"
    R"("nickname":"Lucky Lin","headImgUrl":"","preNumberList":[{"number":98,"count":2}]})";

// 120 frames at 1/60 s give two seconds of engine time before the capture.
bool Shot(engine::Engine& e, const std::string& path) {
  for (int i = 0; i < 120; ++i) e.RunFrame();  // bars and popups settle
  if (!e.Screenshot(path)) {
    wslog::Error("[TermScreens] cannot write ", path);
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string resources = "resources", out = ".";
  // Flags and values are taken in pairs; an unknown pair is skipped and a flag without a value at
  // the end is ignored.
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
    wslog::Error("[TermScreens] no engine: ", error);
    return 1;
  }
  ResourceText::SetRoot(resources);
  LocalizeUtil::Reload();
  const auto quizReply = wsnet::ReplyDict::Parse(kQuiz);
  const auto raidReply = wsnet::ReplyDict::Parse(kRaid);
  const auto resultReply = wsnet::ReplyDict::Parse(kRaidResult);
  // Each reply is tested before it is dereferenced. All three are stored before the panels are
  // built, including the settlement that OpenResult shows at the end.
  if (!quizReply || !QuizData::UpdateQuizData(*quizReply) || !raidReply ||
      !RaidersData::UpdateRaidersData(*raidReply) || !resultReply ||
      !RaidersData::UpdateSetlepreData(*resultReply)) {
    wslog::Error("[TermScreens] a sample reply does not parse");
    return 1;
  }
  QuizActivityManager& quiz = QuizActivityManager::Build(e->Root());
  quiz.GetGameObject().SetActive(true);
  const int digits[4] = {4, 2, 1, 3};
  // Sets the four digit wheels to 4, 2, 1 and 3 from index 0 up, so the picture shows a chosen
  // number. The manager must hold at least four wheels by the time Build returns.
  for (int i = 0; i < 4; ++i) quiz._ScrollDragManager[static_cast<std::size_t>(i)]->SetNumber(digits[i]);
  bool ok = Shot(*e, out + "/quiz.png");
  quiz.OpenConfirmation();
  // Shot comes first in the && so that it runs even after an earlier failure.
  ok = Shot(*e, out + "/quiz-submit.png") && ok;
  // The quiz is hidden, not destroyed, so that it does not appear in the raid pictures taken under
  // the same root.
  quiz.GetGameObject().SetActive(false);

  RaidersViewaManager& raid = RaidersViewaManager::Build(e->Root());
  raid.GetGameObject().SetActive(true);
  raid.UpdateView();
  ok = Shot(*e, out + "/raiders.png") && ok;
  // The raid panel stays active, so the result is photographed on top of it.
  raid._Result->OpenResult();
  ok = Shot(*e, out + "/raiders-result.png") && ok;
  return ok ? 0 : 1;
}
