/*
 * Draws the round schedule and the published prize odds from the data ScratchCardData holds. Awake
 * collects the template's complete rows, and RefreshView assigns rounds to them in order, hiding
 * the rows left over. InitView draws once and neither subscribes nor sends a request, so the view
 * shows the data as it stood at that refresh.
 */
#include "activities/scratch/ScratchCardRule.h"

#include <cstdio>

#include "activities/scratch/ScratchCardData.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace {

const engine::Color kCalm{101 / 255.0f, 91 / 255.0f, 73 / 255.0f, 1.0f};
const engine::Color kOver{213 / 255.0f, 63 / 255.0f, 79 / 255.0f, 1.0f};

// Takes a fraction, not a percentage: 0.125 gives "12.5%". One decimal is kept, so 0.0004 reads
// "0.0%".
std::string Percent(double p) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", p * 100.0);
  return text;
}

}  // namespace

void ScratchCardRule::Register() {
  engine::TemplateRegistry::Register<ScratchCardRule>("ScratchCardRule");
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::ScratchCardRule);
}

void ScratchCardRule::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labCount = bind.Text("Panel/labCount");
  labOdds = bind.Text("Panel/labOdds");
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
  for (int i = 0; i < kMaxRows; ++i) {
    const std::string path = "Panel/Rows/Row" + std::to_string(i);
    // Only a row with all six parts enters rows, which lets RefreshView use the pointers
    // unchecked. Rounds go by position in rows, so if Row3 were dropped the fourth round would
    // appear in Row4.
    Row r;
    r.object = bind.Object(path);
    r.time = bind.Text(path + "/labTime");
    r.send = bind.Text(path + "/labSend");
    r.state = bind.Text(path + "/labState");
    engine::Text* current = bind.Text(path + "/Current");
    engine::Text* next = bind.Text(path + "/Next");
    if (current) current->SetText(LocalizeUtil::GetText("scratch_round_now"));
    if (next) next->SetText(LocalizeUtil::GetText("scratch_round_next"));
    r.current = current ? &current->GetGameObject() : nullptr;
    r.next = next ? &next->GetGameObject() : nullptr;
    // A row the template lacks in part is not shown.
    if (r.object && r.time && r.send && r.state && r.current && r.next) rows.push_back(r);
    else if (r.object) r.object->SetActive(false);
  }
}

void ScratchCardRule::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  RefreshView();
}

void ScratchCardRule::RefreshView() {
  const auto& items = ScratchCardData::GetScratchItemList();
  // Counts all rounds, including those beyond the rows available.
  if (labCount) labCount->SetText(LocalizeUtil::GetText("scratch_card_num", static_cast<long long>(items.size())));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    r.object->SetActive(i < items.size());
    if (i >= items.size()) continue;
    const ScratchItem& item = items[i];
    // Keeps hours and minutes: "19:30:00" becomes "19:30". A shorter text, even an empty one,
    // passes through unchanged.
    r.time->SetText(item.timeStr.substr(0, 5));
    r.send->SetText(LocalizeUtil::GetText("send_card_num", static_cast<long long>(item.sendNum)));
    // Running is tested before waiting, so it wins if both flags are set. loseNum serves two
    // texts: the cards still left while running, and those that were left once over.
    if (item.isRun) {
      r.state->SetText(LocalizeUtil::GetText("remain_card_num", static_cast<long long>(item.loseNum)));
    } else if (item.isWait) {
      r.state->SetText(LocalizeUtil::GetText("wait_send"));
    } else {
      r.state->SetText(LocalizeUtil::GetText("lose_card_num", static_cast<long long>(item.loseNum)));
    }
    r.state->color = item.isRun || item.isWait ? kCalm : kOver;
    r.current->SetActive(item.isRun);
    // The running round does not get the marker of the next one as well, even when both flags are
    // set.
    r.next->SetActive(item.isNext && !item.isRun);
  }
  // The prize tables the server draws from, as it publishes them.
  std::string odds = LocalizeUtil::GetText("scratch_odds_title");
  for (const auto& o : ScratchCardData::GetOdds()) {
    const char* what = o.cate == 3 ? "scratch_prize_cash" : o.cate == 100 ? "scratch_prize_firecracker"
                                                                          : "scratch_prize_points";
    // Cash counts are in hundredths: 1205 becomes "12.05" and 50 becomes "0.50", the extra zero
    // padding a remainder below 10. Other prizes show the plain count.
    const std::string amount = o.cate == 3 ? std::to_string(o.count / 100) + "." + (o.count % 100 < 10 ? "0" : "") +
                                                 std::to_string(o.count % 100)
                                           : std::to_string(o.count);
    // The line break comes before each entry, so the title keeps the first line and stands alone
    // when there are no odds.
    odds += "\n" + LocalizeUtil::GetText("scratch_odds_row", {std::to_string(o.type), LocalizeUtil::GetText(what, amount),
                                                              Percent(o.probability)});
  }
  if (labOdds) labOdds->SetText(odds);
}
