/*
 * Shows the outcome of an exchange: ExchangeCount turns the panel on and writes its texts, and the
 * button turns it off again through SetFalse. The panel object is hidden, not destroyed, so it can
 * serve the next exchange.
 */
#include "activities/raiders/RaidersExchanderView.h"

#include "activities/raiders/RaidersData.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"

void RaidersExchanderView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/Title");
  labCount = bind.Text("Panel/Count");
  labNumbers = bind.Text("Panel/Numbers");
  labCheck = bind.Text("Panel/Check");
  labButton = bind.Text("Panel/BtnOk/Label");
  bind.Click("Panel/BtnOk", [this] { SetFalse(); });
}

// With begin 5 and count 2 the panel announces 3 numbers and lists "005 006 007".
void RaidersExchanderView::ExchangeCount(int begin, int count, int minutes) {
  GetGameObject().SetActive(true);
  auto set = [](engine::Text* t, const std::string& text) {
    // A label that was not bound is skipped, so the others still get their text.
    if (t) t->SetText(text);
  };
  set(labTitle, LocalizeUtil::GetText("raid_cash_out"));
  set(labCount, LocalizeUtil::GetText("raid_cash_out_count", static_cast<long long>(count + 1)));
  set(labNumbers, RaidersData::RunsText({{begin, count}}));
  set(labCheck, LocalizeUtil::GetText("raid_check_result", static_cast<long long>(minutes)));
  set(labButton, LocalizeUtil::GetText("quiz_got_it"));
}

void RaidersExchanderView::SetFalse() {
  GetGameObject().SetActive(false);
}
