#include "activities/quiz/LotteryResultManager.h"

#include "activities/quiz/QuizData.h"
#include "activities/quiz/QuizText.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "net/RedPacketLanguage.h"
#include "ui/UiKit.h"

LotteryResultManager& LotteryResultManager::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "LotteryResult");
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {640, 900});
  auto& m = root.AddComponent<LotteryResultManager>();
  auto label = [&](const char* name, int size, float x, float y, float w = 560, bool bold = false,
                   engine::Color color = uikit::kInk) {
    return &uikit::Label(panel, name, "", size, {w, 48}, {x, y}, color, bold);
  };
  m.labTitle = label("Title", 44, 0, 390, 560, true, uikit::kAccent);
  m.labLose = label("Lose", 28, 0, 330, 560, false, uikit::kAlert);
  m.labTerm = label("Term", 28, 0, 270);
  m.labBonusTitle = label("BonusTitle", 26, -150, 210, 260, false, uikit::kMutedInk);
  m.labBonus = label("Bonus", 34, -150, 165, 260, true, uikit::kAccent);
  m.labBonus->SetBestFit(true, 16, 34);
  m.labStarts = label("Starts", 24, 130, 210, 320);
  m.labEnds = label("Ends", 24, 130, 165, 320);
  m.labResultTitle = label("ResultTitle", 28, 0, 95, 560, false, uikit::kMutedInk);
  m.labResult = label("Result", 60, 0, 35, 560, true, uikit::kGreen);
  m.labPlayersTitle = label("PlayersTitle", 26, -150, -40, 260, false, uikit::kMutedInk);
  m.labTimesTitle = label("TimesTitle", 26, 150, -40, 260, false, uikit::kMutedInk);
  m.labTimes = label("Times", 30, 150, -90, 260, true);
  m.labNickname = label("Nickname", 26, -110, -150, 200);
  engine::GameObject& icon = uikit::Panel(panel, "Icon", {80, 80}, {-240, -150}, uikit::kMutedInk, 40);
  m._ImageIcon = icon.GetComponent<engine::Image>();
  m.labMyTitle = label("MyTitle", 26, 0, -220, 560, false, uikit::kMutedInk);
  m.labMyNumbers = label("MyNumbers", 28, 0, -270);
  engine::Button& ok = uikit::MakeButton(panel, "BtnOk", "", {260, 84}, {0, -380}, uikit::kGreen);
  m.labButton = ok.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  ok.onClick.ConnectForever([&m] { m.Close(); });
  root.SetActive(false);
  return m;
}

void LotteryResultManager::Open() {
  GetGameObject().SetActive(true);
  OnEnable();
}

void LotteryResultManager::Close() {
  GetGameObject().SetActive(false);
}

void LotteryResultManager::OnEnable() {
  _QuizSettlepreData = QuizData::GetQuizSettlepre();
  const auto* client = wsnet::RedPacketData::Instance();
  _bIdSuccess = client != nullptr && client->GetPalyerId() == _QuizSettlepreData.playerId;
  const auto& s = _QuizSettlepreData;
  auto set = [](engine::Text* t, const std::string& text) {
    if (t) t->SetText(quiztext::Plain(text));
  };
  set(labButton, LocalizeUtil::GetText("quiz_got_it"));
  set(labTitle, LocalizeUtil::GetText(_bIdSuccess ? "quiz_bingo" : "quiz_failed"));
  if (labLose) labLose->GetGameObject().SetActive(!_bIdSuccess);
  set(labLose, LocalizeUtil::GetText("quiz_sorry"));
  set(labTerm, LocalizeUtil::GetText("quiz_term", static_cast<long long>(s.activityId)));
  set(labBonusTitle, LocalizeUtil::GetText("quiz_current_bonus"));
  set(labBonus, wsnet::RedPacketLanguage::GetMoneToTenThousand(s.prize));
  set(labStarts, LocalizeUtil::GetText("quiz_starts", s.beginTime));
  set(labEnds, LocalizeUtil::GetText("quiz_ends", s.endTime));
  set(labResultTitle, LocalizeUtil::GetText("quiz_winning_result"));
  set(labResult, std::to_string(s.guessNumber));
  set(labPlayersTitle, LocalizeUtil::GetText("quiz_winning_players"));
  set(labTimesTitle, LocalizeUtil::GetText("quiz_quiz_times"));
  set(labTimes, std::to_string(s.guessCount));
  if (labNickname) labNickname->GetGameObject().SetActive(!_bIdSuccess);
  if (_ImageIcon) _ImageIcon->GetGameObject().SetActive(!_bIdSuccess);
  set(labNickname, s.nickname);
  set(labMyTitle, LocalizeUtil::GetText("quiz_my_quiz_times"));
  set(labMyNumbers, quiztext::Joined(s.preNumberList));
}
