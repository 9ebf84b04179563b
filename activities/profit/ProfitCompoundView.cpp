/*
 * Shows the pieces and dragons held, and sends the compound request after a turning animation.
 * CompoundClick checks the stock first, then locks the button and turns the background; the end of
 * the turn unlocks it and sends the request. New amounts arrive through the data manager's refresh
 * signal, which redraws the view.
 */
#include "activities/profit/ProfitCompoundView.h"

#include <string>

#include "activities/profit/ProfitDataMgr.h"
#include "activities/profit/ProfitRequests.h"
#include "activities/profit/ProfitViewKit.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/kit/MoneyPopTip.h"

void ProfitCompoundView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  background = bind.Object("Panel/background");
  dragons = bind.Text("Panel/labDragons");
  for (int i = 0; i < kPieces; ++i) {
    // Template slots and PieceType count from 1 and the arrays from 0, so pieceImages[0] belongs
    // to piece1.
    const std::string slot = "Panel/piece" + std::to_string(i + 1);
    pieceImages[i] = bind.Get<engine::Image>(slot + "/image");
    pieceCounts[i] = bind.Text(slot + "/count");
    profitview::Set(bind.Text(slot + "/image/name"), LocalizeUtil::GetText(profitview::kPieceKeys[i]));
  }
  profitview::SetTexts(bind, {{"Panel/background/dragon", "profit_dragon"},
                              {"Panel/labRule", "profit_compound_rule"},
                              {"Panel/btnCompound/Label", "profit_compound_button"}});
  compound = bind.Click("Panel/btnCompound", [this] { CompoundClick(); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void ProfitCompoundView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  profitview::Set(labTitle, LocalizeUtil::GetText("profit_compound_title"));
  m_refresh = ProfitDataMgr::getInstance().ViewRefresh.Connect([this] { RefreshView(); });
  RefreshView();
}

void ProfitCompoundView::RefreshView() {
  const auto& d = ProfitDataMgr::getInstance();
  for (int i = 0; i < kPieces; ++i) {
    auto it = d.pieceList.find(static_cast<PieceType>(i + 1));
    // A piece missing from the list is treated like a count of 0: its image is hidden and the text
    // reads x0.
    const bool held = it != d.pieceList.end() && it->second > 0;
    if (pieceImages[i] != nullptr) pieceImages[i]->GetGameObject().SetActive(held);
    profitview::Set(pieceCounts[i], "x" + std::to_string(held ? it->second : 0));
  }
  profitview::Set(dragons, LocalizeUtil::GetText("profit_my_dragons", static_cast<long long>(d.point)));
}

void ProfitCompoundView::CompoundClick() {
  // A click during the turn is ignored, so one turn sends one request.
  if (m_turning) return;
  // Checked before the turn, so a short stock shows the tip at once and sends nothing.
  if (!ProfitDataMgr::getInstance().IsCountEnough()) {
    MoneyPopTip::ShowAddMoney(LocalizeUtil::GetText("profit_compound_short"));
    return;
  }
  // Shared by the finished turn and by the two cases without one, a missing background and a tween
  // that was not created.
  auto done = [this] {
    m_turning = false;
    if (compound != nullptr) compound->SetInteractable(true);
    ProfitRequests::SendCompoundRequest(false, true);
  };
  if (background == nullptr) {
    done();  // nothing to turn: compound at once
    return;
  }
  m_turning = true;
  if (compound != nullptr) compound->SetInteractable(false);
  // Five full turns in three seconds, slowing down, then the server compounds.
  auto* tween = engine::Tween::RotateZ(*background, engine::TweenStyle::Linear, 0, 1800, 3000,
                                       engine::LoopType::None, [done](engine::GameObject&) { done(); });
  // The curve makes the linear turn slow down: at half the time it gives 1 - 0.125 = 0.875, or
  // 1575 of the 1800 degrees.
  if (tween != nullptr)
    tween->animationCurve = [](float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); };
  else
    done();
}

void ProfitCompoundView::OnDestroy() {
  // Ends the refresh handler, which captures this view.
  m_refresh.Disconnect();
}
