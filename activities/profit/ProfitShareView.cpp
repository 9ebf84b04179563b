/*
 * Binds a title, a text and a close button when it wakes, then fills both texts in InitView,
 * taking link and code from ProfitViews::Share.
 */
#include "activities/profit/ProfitShareView.h"

#include <string>
#include <vector>

#include "activities/profit/ProfitViewKit.h"
#include "activities/profit/ProfitViews.h"
#include "config/LocalizeUtil.h"
#include "ui/ViewBinder.h"

void ProfitShareView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labText = bind.Text("Panel/textBox/labText");
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void ProfitShareView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  profitview::Set(labTitle, LocalizeUtil::GetText("profit_share_title"));
  const auto [link, code] = ProfitViews::Share();
  // The text takes the link first, then the code; without a share source both are empty strings.
  profitview::Set(labText, LocalizeUtil::GetText("profit_share_text", std::vector<std::string>{link, code}));
}
