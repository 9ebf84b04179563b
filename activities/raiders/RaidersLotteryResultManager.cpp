#include "activities/raiders/RaidersLotteryResultManager.h"

#include "activities/raiders/RaidersData.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "net/RedPacketLanguage.h"
#include "ui/UiKit.h"

namespace {

std::string Plain(const std::string& text) {
  return RaidersData::WithoutColour(text);
}

std::string T(const char* key) {
  return Plain(LocalizeUtil::GetText(key));
}

template <typename B>
B& BuildInto(engine::GameObject& parent, const char* name) {
  engine::GameObject& root = uikit::Stretched(parent, name);
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {640, 940});
  auto& m = root.AddComponent<B>();
  auto label = [&](const char* n, int size, float x, float y, float w = 560, bool bold = false,
                   engine::Color color = uikit::kInk) {
    return &uikit::Label(panel, n, "", size, {w, 46}, {x, y}, color, bold);
  };
  m.labTitle = label("Title", 44, 0, 410, 560, true, uikit::kAccent);
  m.labLose = label("Lose", 28, 0, 355, 560, false, uikit::kAlert);
  m.labTerm = label("Term", 28, 0, 300);
  m.labBonusTitle = label("BonusTitle", 26, -160, 245, 260, false, uikit::kMutedInk);
  m.labBonus = label("Bonus", 34, -160, 200, 260, true, uikit::kAccent);
  m.labBonus->SetBestFit(true, 16, 34);
  m.labFirst = label("First", 24, 130, 245, 320);
  m.labLottery = label("Lottery", 24, 130, 200, 320);
  m.labNumberTitle = label("NumberTitle", 28, 0, 135, 560, false, uikit::kMutedInk);
  m.labNumber = label("Number", 60, 0, 80, 560, true, uikit::kGreen);
  m.labDetail = label("Detail", 26, 0, 25, 600);
  m.labPlayersTitle = label("PlayersTitle", 26, -150, -40, 260, false, uikit::kMutedInk);
  m.labTimesTitle = label("TimesTitle", 26, 150, -40, 260, false, uikit::kMutedInk);
  m.labTimes = label("Times", 30, 150, -90, 260, true);
  m.labNickname = label("Nickname", 26, -110, -150, 200);
  engine::GameObject& icon = uikit::Panel(panel, "Icon", {80, 80}, {-240, -150}, uikit::kMutedInk, 40);
  m.icon = icon.GetComponent<engine::Image>();
  m.labMyTitle = label("MyTitle", 26, 0, -225, 560, false, uikit::kMutedInk);
  m.labMyNumbers = &uikit::Label(panel, "MyNumbers", "", 26, {580, 120}, {0, -300}, uikit::kInk);
  m.labMyNumbers->SetWrap(true);
  engine::Button& ok = uikit::MakeButton(panel, "BtnOk", "", {260, 84}, {0, -405}, uikit::kGreen);
  m.labButton = ok.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  ok.onClick.ConnectForever([&m] { m.Close(); });
  root.SetActive(false);
  return m;
}

}  // namespace

RaidersLotteryResultManager& RaidersLotteryResultManager::Build(engine::GameObject& parent,
                                                                const char* name) {
  return BuildInto<RaidersLotteryResultManager>(parent, name);
}

RaidersDetailManager& RaidersDetailManager::Build(engine::GameObject& parent) {
  return BuildInto<RaidersDetailManager>(parent, "RaidersDetail");
}

void RaidersLotteryResultManager::OpenResult() {
  record = RaidersData::GetSettlepreData();
  const auto* client = wsnet::RedPacketData::Instance();
  winner = client != nullptr && client->GetPalyerId() == record.playerId;
  GetGameObject().SetActive(true);
  if (labTitle) labTitle->SetText(T(winner ? "quiz_bingo" : "quiz_failed"));
  if (labLose) labLose->GetGameObject().SetActive(!winner);
  Fill(record, !winner, true);
}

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

void RaidersLotteryResultManager::Fill(const RaidersSettlepreModule& r, bool showWinnerName, bool showOwn) {
  auto set = [](engine::Text* t, const std::string& text) {
    if (t) t->SetText(text);
  };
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
  if (labNickname) labNickname->GetGameObject().SetActive(showWinnerName);
  if (icon) icon->GetGameObject().SetActive(showWinnerName);
  set(labMyTitle, T("raid_my_number"));
  set(labMyNumbers, RaidersData::RunsText(r.preNumberList));
  if (labMyTitle) labMyTitle->GetGameObject().SetActive(showOwn);
  if (labMyNumbers) labMyNumbers->GetGameObject().SetActive(showOwn);
}
