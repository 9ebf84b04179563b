/*
 * Shows one explanatory page whose title and body depend on the view id it is opened with. Awake
 * binds the shared layout, then InitView turns the id into a text key and fills both labels.
 */
#include "activities/profit/ProfitInfoView.h"

#include <string>

#include "activities/profit/ProfitViewKit.h"
#include "config/LocalizeUtil.h"
#include "ui/ViewBinder.h"

void ProfitInfoView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labText = bind.Text("Panel/labText");
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void ProfitInfoView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  // Each page needs two texts, the key itself for the body and the key with "_title" for the
  // heading. An id not tested here falls through to the cash-out page.
  const std::string key = id == ENUM_VIEWS::ProfitEarnings       ? "profit_info_earnings"
                          : id == ENUM_VIEWS::ProfitDetails      ? "profit_info_details"
                          : id == ENUM_VIEWS::ProfitDetailFriend ? "profit_info_friends"
                                                                 : "profit_info_withdraw";
  profitview::Set(labTitle, LocalizeUtil::GetText(key + "_title"));
  profitview::Set(labText, LocalizeUtil::GetText(key));
}
