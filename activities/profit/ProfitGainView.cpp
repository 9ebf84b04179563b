/*
 * Shows a single gain, with a title and picture text chosen by the kind of thing won. Awake binds
 * the template's children and the two closing buttons, and InitView then fills them from the
 * view's parameters. Both buttons simply close the view.
 */
#include "activities/profit/ProfitGainView.h"

#include <string>

#include "activities/profit/ProfitViewKit.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"

void ProfitGainView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  picture = bind.Object("Panel/picture");
  pictureText = bind.Text("Panel/picture/name");
  gainTitle = bind.Text("Panel/labGain");
  timeText = bind.Text("Panel/labTime");
  profitview::SetTexts(bind, {{"Panel/btnOk/Label", "profit_gain_ok"}});
  bind.Click("Panel/btnOk", [this] { OnCloseClick(); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void ProfitGainView::InitView(ENUM_VIEWS id, const ViewParams& params) {
  InitTitle(id);
  profitview::Set(labTitle, LocalizeUtil::GetText("profit_gain_title"));
  const int type = static_cast<int>(params.Int("type").value_or(0));
  const std::string time = params.String("time").value_or("");
  // Types 1 to 5 are pieces, and the range check also guards the key table, which is indexed from
  // 0: type 3 reads entry 2. Type 10 is the finished dragon. Anything else, a missing type
  // included, is a wheel prize whose wording arrives in the time parameter.
  if (type >= 1 && type <= 5) {
    const std::string piece = LocalizeUtil::GetText(profitview::kPieceKeys[type - 1]);
    profitview::Set(pictureText, piece);
    profitview::Set(gainTitle, LocalizeUtil::GetText("profit_gain_piece", piece));
  } else if (type == 10) {
    profitview::Set(pictureText, LocalizeUtil::GetText("profit_dragon"));
    profitview::Set(gainTitle, LocalizeUtil::GetText("profit_compound_done"));
  } else {
    profitview::Set(pictureText, time);
    profitview::Set(gainTitle, LocalizeUtil::GetText("profit_spin_won", time));
  }
  // The flag arrives as text and must read exactly "true". A prize of category 6 hides the line
  // even then; a missing EnumType counts as 0 and does not.
  const bool showTime =
      params.String("isShowTime").value_or("") == "true" && params.Int("EnumType").value_or(0) != 6;
  if (timeText != nullptr) {
    timeText->GetGameObject().SetActive(showTime);
    timeText->SetText(showTime ? time : "");
  }
}
