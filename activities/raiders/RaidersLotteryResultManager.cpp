/*
 * Fills one panel template with a settled lottery term, either as the player's own result or as
 * the details of a chosen record. Awake binds the labels by path. OpenResult and OpenDetailView
 * then copy a record, show the panel and call Fill with two flags that decide whether the winner's
 * name and the player's own numbers are visible. The details class inherits the binding and the
 * filling and differs only in its title, the hidden "lose" label and those flags.
 */
#include "activities/raiders/RaidersLotteryResultManager.h"

#include "activities/raiders/RaidersData.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "net/RedPacketLanguage.h"
#include "ui/ViewBinder.h"

namespace {

// Strips colour markup; everything this panel takes from LocalizeUtil goes through here, directly
// or by way of T.
std::string Plain(const std::string& text) {
  return RaidersData::WithoutColour(text);
}

std::string T(const char* key) {
  return Plain(LocalizeUtil::GetText(key));
}

}  // namespace

// A child that is not found leaves its label null, so every later use of a label tests it first.
void RaidersLotteryResultManager::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/Title");
  labLose = bind.Text("Panel/Lose");
  labTerm = bind.Text("Panel/Term");
  labBonusTitle = bind.Text("Panel/BonusTitle");
  labBonus = bind.Text("Panel/Bonus");
  labFirst = bind.Text("Panel/First");
  labLottery = bind.Text("Panel/Lottery");
  labNumberTitle = bind.Text("Panel/NumberTitle");
  labNumber = bind.Text("Panel/Number");
  labDetail = bind.Text("Panel/Detail");
  labPlayersTitle = bind.Text("Panel/PlayersTitle");
  labTimesTitle = bind.Text("Panel/TimesTitle");
  labTimes = bind.Text("Panel/Times");
  labNickname = bind.Text("Panel/Nickname");
  icon = bind.Get<engine::Image>("Panel/Icon");
  labMyTitle = bind.Text("Panel/MyTitle");
  labMyNumbers = bind.Text("Panel/MyNumbers");
  labButton = bind.Text("Panel/BtnOk/Label");
  bind.Click("Panel/BtnOk", [this] { Close(); });
}

// The player has won when the client's id equals the record's playerId; with no client the result
// counts as lost. A winner sees neither the "lose" line nor the winner's name and picture, since
// that is the player.
void RaidersLotteryResultManager::OpenResult() {
  record = RaidersData::GetSettlepreData();
  const auto* client = wsnet::RedPacketData::Instance();
  winner = client != nullptr && client->GetPalyerId() == record.playerId;
  GetGameObject().SetActive(true);
  if (labTitle) labTitle->SetText(T(winner ? "quiz_bingo" : "quiz_failed"));
  if (labLose) labLose->GetGameObject().SetActive(!winner);
  Fill(record, !winner, true);
}

// The record is copied, so the panel does not depend on the caller's one afterwards. The own
// numbers appear only when preNumberList has at least one run.
void RaidersDetailManager::OpenDetailView(const RaidersSettlepreModule& r) {
  record = r;
  GetGameObject().SetActive(true);
  if (labTitle) labTitle->SetText(T("raid_details"));
  if (labLose) labLose->GetGameObject().SetActive(false);
  Fill(record, true, !r.preNumberList.empty());
}

void RaidersLotteryResultManager::Close() {
  GetGameObject().SetActive(false);
}

// Sets every text on each call, hidden ones too, and switches visibility separately.
void RaidersLotteryResultManager::Fill(const RaidersSettlepreModule& r, bool showWinnerName, bool showOwn) {
  auto set = [](engine::Text* t, const std::string& text) {
    if (t) t->SetText(text);
  };
  // The two clock texts are worked out once, because the time lines and the result explanation
  // must show the same values.
  const std::string first = RaidersData::ClockPart(r.firstCatchTime),
                    last = RaidersData::ClockPart(r.endTime);
  set(labButton, T("quiz_got_it"));
  set(labLose, T("quiz_sorry"));
  set(labTerm, Plain(LocalizeUtil::GetText("raid_term", r.displayActivityId)));
  set(labBonusTitle, T("quiz_current_bonus"));
  set(labBonus, wsnet::RedPacketLanguage::GetMoneToTenThousand(r.prize));
  set(labFirst, Plain(LocalizeUtil::GetText("raid_first_time_fmt", first)));
  set(labLottery, Plain(LocalizeUtil::GetText("raid_lottery_time_fmt", last)));
  set(labNumberTitle, T("raid_winning"));
  set(labNumber, std::to_string(r.catchNumber));
  set(labDetail, Plain(RaidersData::GetRaidersResultDetail(first, last)));
  set(labPlayersTitle, T("quiz_winning_players"));
  set(labTimesTitle, T("raid_raid_times"));
  set(labTimes, std::to_string(r.catchCount));
  set(labNickname, r.nickname);
  // Visibility is set both ways on each call, as the same panel may show a lost term first and a
  // won one later.
  if (labNickname) labNickname->GetGameObject().SetActive(showWinnerName);
  if (icon) icon->GetGameObject().SetActive(showWinnerName);
  set(labMyTitle, T("raid_my_number"));
  set(labMyNumbers, RaidersData::RunsText(r.preNumberList));
  if (labMyTitle) labMyTitle->GetGameObject().SetActive(showOwn);
  if (labMyNumbers) labMyNumbers->GetGameObject().SetActive(showOwn);
}
