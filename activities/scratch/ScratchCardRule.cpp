#include "activities/scratch/ScratchCardRule.h"

#include <cstdio>

#include "activities/scratch/ScratchCardData.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

namespace {

const engine::Color kCalm{101 / 255.0f, 91 / 255.0f, 73 / 255.0f, 1.0f};
const engine::Color kOver{213 / 255.0f, 63 / 255.0f, 79 / 255.0f, 1.0f};

std::string Percent(double p) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", p * 100.0);
  return text;
}

}  // namespace

engine::GameObject& ScratchCardRule::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ScratchCardRule");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {640, 1080});
  auto& view = root.AddComponent<ScratchCardRule>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 40, {580, 60}, {0, 480}, redlook::kGold, true);
  view.labCount = &uikit::Label(card, "labCount", "", 28, {580, 40}, {0, 420}, redlook::kCream);
  for (int i = 0; i < kMaxRows; ++i) {
    engine::GameObject& row = uikit::Panel(card, "Row" + std::to_string(i), {580, 64}, {0, 350 - i * 72.0f},
                                           redlook::kCream, 12);
    Row r;
    r.object = &row;
    r.time = &uikit::Label(row, "labTime", "", 26, {100, 50}, {-220, 0}, uikit::kInk, true);
    r.send = &uikit::Label(row, "labSend", "", 24, {180, 50}, {-60, 0}, uikit::kInk);
    r.state = &uikit::Label(row, "labState", "", 24, {180, 50}, {130, 0}, kCalm);
    r.current = &uikit::Label(row, "Current", LocalizeUtil::GetText("scratch_round_now"), 20, {70, 40}, {250, 0},
                              kOver, true)
                     .GetGameObject();
    r.next = &uikit::Label(row, "Next", LocalizeUtil::GetText("scratch_round_next"), 20, {70, 40}, {250, 0}, kCalm,
                           true)
                  .GetGameObject();
    view.rows.push_back(r);
  }
  view.labOdds = &uikit::Label(card, "labOdds", "", 22, {580, 300}, {0, -340}, redlook::kCream);
  view.labOdds->SetWrap(true);
  uikit::CloseButton(card).onClick.ConnectForever([v = &view] { v->OnCloseClick(); });
  return root;
}

void ScratchCardRule::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ScratchCardRule, [](engine::GameObject& p) { return &Build(p); });
}

void ScratchCardRule::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  RefreshView();
}

void ScratchCardRule::RefreshView() {
  const auto& items = ScratchCardData::GetScratchItemList();
  labCount->SetText(LocalizeUtil::GetText("scratch_card_num", static_cast<long long>(items.size())));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    r.object->SetActive(i < items.size());
    if (i >= items.size()) continue;
    const ScratchItem& item = items[i];
    r.time->SetText(item.timeStr.substr(0, 5));
    r.send->SetText(LocalizeUtil::GetText("send_card_num", static_cast<long long>(item.sendNum)));
    if (item.isRun) {
      r.state->SetText(LocalizeUtil::GetText("remain_card_num", static_cast<long long>(item.loseNum)));
    } else if (item.isWait) {
      r.state->SetText(LocalizeUtil::GetText("wait_send"));
    } else {
      r.state->SetText(LocalizeUtil::GetText("lose_card_num", static_cast<long long>(item.loseNum)));
    }
    r.state->color = item.isRun || item.isWait ? kCalm : kOver;
    r.current->SetActive(item.isRun);
    r.next->SetActive(item.isNext && !item.isRun);
  }
  // The prize tables the server draws from, as it publishes them.
  std::string odds = LocalizeUtil::GetText("scratch_odds_title");
  for (const auto& o : ScratchCardData::GetOdds()) {
    const char* what = o.cate == 3 ? "scratch_prize_cash" : o.cate == 100 ? "scratch_prize_firecracker"
                                                                          : "scratch_prize_points";
    const std::string amount = o.cate == 3 ? std::to_string(o.count / 100) + "." + (o.count % 100 < 10 ? "0" : "") +
                                                 std::to_string(o.count % 100)
                                           : std::to_string(o.count);
    odds += "\n" + LocalizeUtil::GetText("scratch_odds_row", {std::to_string(o.type), LocalizeUtil::GetText(what, amount),
                                                              Percent(o.probability)});
  }
  labOdds->SetText(odds);
}
