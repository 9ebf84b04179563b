#include "activities/profit/ProfitCloseTip.h"

#include <utility>

#include "activities/profit/ProfitViewKit.h"
#include "config/LocalizeUtil.h"
#include "ui/ViewBinder.h"

void ProfitCloseTip::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labText = bind.Text("Panel/labText");
  ok = bind.Click("Panel/btnOk", [this] { BtnOkClick(); });
  close = bind.Click("Panel/btnClose", [this] { BtnCloseClick(); });
  profitview::SetTexts(bind, {{"Panel/btnOk/Label", "world_des3"}, {"Panel/btnClose/Label", "world_des4"}});
}

void ProfitCloseTip::InitView(ENUM_VIEWS id, const ViewParams& params) {
  InitTitle(id);
  profitview::Set(labTitle, LocalizeUtil::GetText("world_des1"));
  profitview::Set(labText, LocalizeUtil::GetText("world_des2"));
  m_callback = params.GetAction("callback");
}

void ProfitCloseTip::BtnOkClick() {
  // The callback may open another view: close first.
  auto callback = std::move(m_callback);
  CloseView();
  if (callback) callback();
}

void ProfitCloseTip::BtnCloseClick() {
  // Dismissing only closes: it never starts the callback (a video or anything else).
  CloseView();
}
