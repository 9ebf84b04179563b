/*
 * Shows the dividend figures and opens the ranking, compounding, wheel and detail pages. InitView
 * subscribes to the data store, asks the server for new figures and draws what the store already
 * holds. When the reply has been parsed, ViewRefresh brings control back to RefreshView, which
 * copies the store into the labels. OnDestroy ends the subscription.
 */
#include "activities/profit/ProfitMainView.h"

#include <string>

#include "activities/profit/ProfitDataMgr.h"
#include "activities/profit/ProfitRequests.h"
#include "activities/profit/ProfitViewKit.h"
#include "config/LocalizeUtil.h"
#include "ui/ViewBinder.h"

using profitview::Number;
using profitview::Set;

void ProfitMainView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  platformGains = bind.Text("Panel/platformGains/value");
  totalPlatformGains = bind.Text("Panel/totalPlatformGains/value");
  gainsPerPoint = bind.Text("Panel/gainsPerPoint/value");
  totalPoint = bind.Text("Panel/totalPoint/value");
  todayProduceCount = bind.Text("Panel/todayProduceCount/value");
  preProduceCount = bind.Text("Panel/preProduceCount/value");
  myDragons = bind.Text("Panel/mine/myDragons");
  myAmount = bind.Text("Panel/mine/myAmount");
  // Captions and button labels do not depend on the data, so they are set once here and
  // RefreshView touches only the values.
  profitview::SetTexts(bind, {{"Panel/platformGains/caption", "profit_platform_gains"},
                              {"Panel/totalPlatformGains/caption", "profit_total_platform_gains"},
                              {"Panel/gainsPerPoint/caption", "profit_gains_per_point"},
                              {"Panel/totalPoint/caption", "profit_total_point"},
                              {"Panel/todayProduceCount/caption", "profit_today_produce"},
                              {"Panel/preProduceCount/caption", "profit_pre_produce"},
                              {"Panel/btnDetails1/Label", "profit_details_earnings"},
                              {"Panel/btnDetails2/Label", "profit_details_dragons"},
                              {"Panel/btnRank/Label", "profit_rank_button"},
                              {"Panel/btnCompound/Label", "profit_compound_button"},
                              {"Panel/btnAssistant/Label", "profit_wheels_button"}});
  bind.Click("Panel/btnDetails1", [] { profitview::Open(ENUM_VIEWS::ProfitEarnings); });
  bind.Click("Panel/btnDetails2", [] { profitview::Open(ENUM_VIEWS::ProfitDetails); });
  bind.Click("Panel/btnRank", [this] { RankClick(); });
  bind.Click("Panel/btnCompound", [] { profitview::Open(ENUM_VIEWS::ProfitCompound); });
  bind.Click("Panel/btnAssistant", [] { profitview::Open(ENUM_VIEWS::ProfitAssistant); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void ProfitMainView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  Set(labTitle, LocalizeUtil::GetText("profit_title"));
  // Connected before the request goes out, so that its reply finds this view listening. The
  // callback captures this, so the connection must not outlive the view.
  m_refresh = ProfitDataMgr::getInstance().ViewRefresh.Connect([this] { RefreshView(); });
  ProfitRequests::SendGetBonusRequest();
  // The reply comes later; until then the page shows the last stored figures, or zeros on a new
  // store.
  RefreshView();
}

// Runs on each ViewRefresh, wheel updates and spin results included, so it must stay cheap and
// free of requests: sending the bonus request from here would start a loop of reply and refresh.
void ProfitMainView::RefreshView() {
  const auto& d = ProfitDataMgr::getInstance();
  Set(platformGains, Number(d.platformGains));
  Set(totalPlatformGains, Number(d.totalPlatformGains));
  Set(gainsPerPoint, Number(d.gainsPerPoint));
  Set(totalPoint, std::to_string(d.totalPoint));
  Set(todayProduceCount, std::to_string(d.todayProduceCount));
  Set(preProduceCount, std::to_string(d.preProduceCount));
  // Without a dragon the line uses a text of its own instead of a count of 0.
  Set(myDragons, d.point > 0 ? LocalizeUtil::GetText("profit_my_dragons", static_cast<long long>(d.point))
                             : LocalizeUtil::GetText("profit_no_dragon"));
  Set(myAmount, LocalizeUtil::GetText("profit_my_amount", Number(d.amount)));
}

void ProfitMainView::RankClick() {
  profitview::Open(ENUM_VIEWS::ProfitRank);
}

void ProfitMainView::OnDestroy() {
  // Without this the next ViewRefresh would call into a destroyed view, since the store outlives
  // the page.
  m_refresh.Disconnect();
}
