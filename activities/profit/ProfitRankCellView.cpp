/*
 * Fills one ranking row from a RankItem and styles it either as a listed player or as the player's
 * own. Awake looks up the template's parts, so it has to run before Show can display anything.
 */
#include "activities/profit/ProfitRankCellView.h"

#include "activities/profit/ProfitDataMgr.h"
#include "activities/profit/ProfitViewKit.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/kit/RedPacketLook.h"

void ProfitRankCellView::Awake() {
  ViewBinder bind(*this, m_missing);
  // The background is the Image on the row object itself, not a child, so the binder is not used
  // for it.
  background = GetGameObject().GetComponent<engine::Image>();
  badge = bind.Object("badge");
  badgeText = bind.Text("badge/n");
  ranking = bind.Text("ranking");
  nickname = bind.Text("nickname");
  score = bind.Text("score");
  lv = bind.Text("lv");
}

void ProfitRankCellView::Show(const RankItem& item, bool mine) {
  using profitview::Set;
  GetGameObject().SetName(mine ? "mine" : "rank" + std::to_string(item.ranking));
  // Badge and plain number exclude each other: places 1 to 3 wear the badge, the others the
  // number. The player's own row keeps the number even in first place.
  const bool medal = item.ranking >= 1 && item.ranking <= 3 && !mine;
  if (badge != nullptr) badge->SetActive(medal);
  if (ranking != nullptr) ranking->GetGameObject().SetActive(!medal);
  Set(badgeText, std::to_string(item.ranking));
  Set(ranking, std::to_string(item.ranking));
  Set(nickname, mine ? LocalizeUtil::GetText("profit_rank_me") : item.nickname.empty() ? "-" : item.nickname);
  Set(score, LocalizeUtil::GetText("profit_rank_score", static_cast<long long>(item.score)));
  Set(lv, "LV." + std::to_string(item.lv));
  if (background != nullptr) background->color = mine ? redlook::kGold : redlook::kDeepRed;
  // Text and background swap colours between the two styles, so both must change together to stay
  // readable.
  const engine::Color ink = mine ? redlook::kDeepRed : redlook::kCream;
  for (engine::Text* text : {ranking, nickname, score, lv})
    if (text != nullptr) text->color = ink;
}
