/*
 * Fills and shows the result panel of a settled quiz term. Open either activates the panel, whose
 * OnEnable calls Fill, or calls Fill directly when it is already up. Fill copies the settlement
 * from QuizData, compares its player id with the client's, and from that picks the winner's or the
 * loser's look.
 */
#include "activities/quiz/LotteryResultManager.h"

#include "activities/quiz/QuizData.h"
#include "activities/quiz/QuizText.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "net/RedPacketLanguage.h"
#include "ui/ViewBinder.h"

// Pointers of children the template lacks may stay null, so Fill tests each one before use.
void LotteryResultManager::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/Title");
  labLose = bind.Text("Panel/Lose");
  labTerm = bind.Text("Panel/Term");
  labBonusTitle = bind.Text("Panel/BonusTitle");
  labBonus = bind.Text("Panel/Bonus");
  labStarts = bind.Text("Panel/Starts");
  labEnds = bind.Text("Panel/Ends");
  labResultTitle = bind.Text("Panel/ResultTitle");
  labResult = bind.Text("Panel/Result");
  labPlayersTitle = bind.Text("Panel/PlayersTitle");
  labTimesTitle = bind.Text("Panel/TimesTitle");
  labTimes = bind.Text("Panel/Times");
  labNickname = bind.Text("Panel/Nickname");
  _ImageIcon = bind.Get<engine::Image>("Panel/Icon");
  labMyTitle = bind.Text("Panel/MyTitle");
  labMyNumbers = bind.Text("Panel/MyNumbers");
  labButton = bind.Text("Panel/BtnOk/Label");
  bind.Click("Panel/BtnOk", [this] { Close(); });
}

void LotteryResultManager::Open() {
  // Shown anew it fills itself; already shown, it takes the newer result.
  if (GetGameObject().ActiveSelf())
    Fill();
  else
    GetGameObject().SetActive(true);
}

void LotteryResultManager::Close() {
  // Only hides the panel; the bindings stay, and the next Open fills it again.
  GetGameObject().SetActive(false);
}

void LotteryResultManager::OnEnable() {
  Fill();
}

void LotteryResultManager::Fill() {
  // A copy, so the panel keeps showing this settlement until the next Fill, even if QuizData takes
  // a newer one.
  _QuizSettlepreData = QuizData::GetQuizSettlepre();
  const auto* client = wsnet::RedPacketData::Instance();
  // Without a client the player counts as not having won, and the panel shows the winner's
  // details.
  _bIdSuccess = client != nullptr && client->GetPalyerId() == _QuizSettlepreData.playerId;
  const auto& s = _QuizSettlepreData;
  auto set = [](engine::Text* t, const std::string& text) {
    if (t) t->SetText(quiztext::Plain(text));
  };
  set(labButton, LocalizeUtil::GetText("quiz_got_it"));
  set(labTitle, LocalizeUtil::GetText(_bIdSuccess ? "quiz_bingo" : "quiz_failed"));
  // Set on both branches, because the same panel is used again: a win after a loss must hide this
  // line, and a loss after a win must bring it back.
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
  // Name and picture describe somebody else, so they go when the player is the winner.
  if (labNickname) labNickname->GetGameObject().SetActive(!_bIdSuccess);
  if (_ImageIcon) _ImageIcon->GetGameObject().SetActive(!_bIdSuccess);
  set(labNickname, s.nickname);
  set(labMyTitle, LocalizeUtil::GetText("quiz_my_quiz_times"));
  set(labMyNumbers, quiztext::Joined(s.preNumberList));
}
