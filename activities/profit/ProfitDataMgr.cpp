/*
 * Holds one shared store of dividend, ranking and bonus wheel state, filled by server replies and
 * read by the views. Each Analysis method takes the fields a reply carries into the public
 * members, and a field that is absent mostly keeps its last value. The dividend, wheel and spin
 * parsers then raise ViewRefresh so that subscribers redraw; the ranking and buff parsers do not.
 * Follow-up requests and messages leave through s_hooks, which are tested before each call. The
 * getters work on the stored state alone, apart from the wheel countdown, which lives in
 * BuffTimeMgr.
 */
#include "config/LocalizeUtil.h"
#include "activities/profit/ProfitDataMgr.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "countdowns/BuffTimeMgr.h"
#include "core/Log.h"

using wsnet::ReplyDict;
using wsnet::ReplyValue;

namespace {

// The pointer sits in a function-local static, so it is built on first use, and ResetInstance can
// empty it for getInstance to fill again. A reference taken before a reset dangles afterwards.
std::unique_ptr<ProfitDataMgr>& Slot() {
  static std::unique_ptr<ProfitDataMgr> instance;
  return instance;
}

// An empty optional leaves the field alone, which lets a partial reply update a few values without
// zeroing the rest.
template <typename T, typename Get>
void Set(T& field, const std::optional<Get>& value) {
  if (value) field = static_cast<T>(*value);
}

std::vector<ReplyValue> ListOf(const ReplyDict& reply, const char* key) {
  return reply.List(key).value_or(std::vector<ReplyValue>{});
}

// Entries that are not maps, or lack type or count, are skipped rather than stored as zero.
std::map<int, WheelCount> Counts(const std::vector<ReplyValue>& list) {
  std::map<int, WheelCount> out;
  for (const auto& v : list) {
    auto m = v.AsMap();
    if (!m) continue;
    auto type = m->Int("type");
    auto count = m->Int("count");
    if (!type || !count) continue;
    out.emplace(*type, WheelCount{*type, *count});  // the first entry per type is kept
  }
  return out;
}

}  // namespace

std::string WheelDisplayName(int wheel) {
  switch (wheel) {
    case 2:
      return LocalizeUtil::GetText("profit_wheel_name_2");
    case 3:
      return LocalizeUtil::GetText("profit_wheel_name_3");
    case 4:
      return LocalizeUtil::GetText("profit_wheel_name_4");
    default:
      return LocalizeUtil::GetText("profit_wheel_name_1");
  }
}

ProfitDataMgr& ProfitDataMgr::getInstance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new ProfitDataMgr());
  return *slot;
}

// Only the instance goes: s_hooks is static and keeps its callbacks for the next instance.
void ProfitDataMgr::ResetInstance() {
  Slot().reset();
}

void ProfitDataMgr::AnalysisData(const ReplyDict& reply) {
  Set(isPointClaimed, reply.Bool("isPointClaimed"));
  Set(activeProgress, reply.Double("activeProgress"));
  Set(progressPerSon, reply.Double("progressPerSon"));
  Set(point, reply.Int("point"));
  Set(amount, reply.Double("amount"));
  Set(totalPoint, reply.Int("totalPoint"));
  Set(todayProduceCount, reply.Int("todayProduceCount"));
  Set(preProduceCount, reply.Int("preProduceCount"));
  Set(gainsPerPoint, reply.Double("gainsPerPoint"));
  Set(platformGains, reply.Double("platformGains"));
  Set(totalPlatformGains, reply.Double("totalPlatformGains"));
  // The key's presence decides: a reply without ticketList keeps the old tickets, while an empty
  // list clears them. The same holds for pieceList below.
  if (reply.Has("ticketList")) {
    profitTickets.clear();
    for (const auto& v : ListOf(reply, "ticketList")) {
      auto m = v.AsMap();
      if (!m || !m->Int("type") || !m->Int("count")) continue;
      const int type = *m->Int("type");
      // A repeated ticket type overwrites the earlier entry, unlike the pieces below, whose counts
      // add up: two entries of piece type 2 with counts 3 and 4 store 7.
      profitTickets[type] = PrifitTicket{type, m->Int("amount").value_or(0), *m->Int("count")};
    }
  }
  if (reply.Has("pieceList")) {
    pieceList.clear();
    for (const auto& v : ListOf(reply, "pieceList")) {
      auto m = v.AsMap();
      if (!m || !m->Int("type") || !m->Int("count")) continue;
      pieceList[static_cast<PieceType>(*m->Int("type"))] += *m->Int("count");
    }
  }
  // Full progress claims the dragon at once. The reply to that claim comes back through this
  // method, so isPointClaimed has to be true by then for the claiming to end.
  if (activeProgress >= 1.0f && !isPointClaimed && s_hooks.claimPoint) s_hooks.claimPoint();
  ViewRefresh.Invoke();
}

void ProfitDataMgr::AnalysisRank(const ReplyDict& reply, int rankingType) {
  // The current value and the one filed under rankingType are set together, so myRanking always
  // belongs to the latest reply that carried one, whatever its type.
  if (auto v = reply.Int("myRanking")) myRanking = myRankingDic[rankingType] = *v;
  if (auto v = reply.Int("myScore")) myScore = myScoreDic[rankingType] = *v;
  // Without a list the stored rows stay and the scratchRanking hook is not called.
  if (!reply.Has("rankingList")) return;
  rankList.clear();
  std::map<int, RankItem> fresh;
  for (const auto& v : ListOf(reply, "rankingList")) {
    auto m = v.AsMap();
    if (!m || !m->Int("ranking")) continue;
    RankItem item;
    item.ranking = *m->Int("ranking");
    Set(item.playerid, m->Int("playerId"));
    Set(item.score, m->Int("score"));
    if (auto s = m->String("nickname")) item.nickname = *s;
    if (auto s = m->String("headImgUrl")) item.headImgUrl = *s;
    // rankList holds the rows of the last list received, of any type, and rankListDic keeps one
    // list per type. Rows are keyed by place, so a repeated place keeps the later row.
    rankList[item.ranking] = item;
    fresh[item.ranking] = item;
  }
  rankListDic[rankingType] = std::move(fresh);
  if (s_hooks.scratchRanking) s_hooks.scratchRanking(rankingType);
}

bool ProfitDataMgr::AnalysisWheelData(const ReplyDict& reply) {
  auto prizes = reply.List("prizeList");
  auto sons = reply.List("sonCountList");
  auto usable = reply.List("usableCountList");
  auto daily = reply.Int("dailySonCount");
  // All four parts are checked before the first write, so a rejected reply leaves the old wheels
  // whole.
  if (!prizes || !sons || !usable || !daily) {
    wslog::Error(
        "[ProfitDataMgr] wheel data without prizeList, sonCountList, usableCountList or dailySonCount");
    return false;
  }
  Set(bonusWheelEnabled, reply.Bool("bonusWheelEnabled"));
  Set(activeGotTimes, reply.Int("activeGotTimes"));
  prizeList.clear();
  for (std::size_t i = 0; i < prizes->size(); ++i) {
    // Wheels count from 1 while the reply's lists count from 0: the list at index 0 belongs to
    // wheel 1. Indexing the map creates the entry even when the wheel has no valid cells.
    auto& ids = prizeList[static_cast<int>(i) + 1];
    for (const auto& cell : (*prizes)[i].AsList().value_or(std::vector<ReplyValue>{})) {
      auto m = cell.AsMap();
      if (!m || !m->Int("prizeId")) continue;
      WheelDataConfig c;
      c.prizeId = *m->Int("prizeId");
      if (auto s = m->String("descr")) c.descr = *s;
      if (auto prize = m->Map("prize")) {
        Set(c.prizeCate, prize->Int("cate"));
        Set(c.prizeCount, prize->Int("count"));
      }
      ids.push_back(c.prizeId);
      // allPrize is not cleared with prizeList, and emplace keeps the first description stored for
      // an id, so later replies only add new ids.
      allPrize.emplace(c.prizeId, c);
    }
  }
  sonCountList = Counts(*sons);
  usableCountList = Counts(*usable);
  invitNum = *daily;
  wheelDataKnown = true;
  // Subscribers share one event, and refreshType tells them what changed: 1 for the wheel data, 2
  // for a spin's result. It has to be set before Invoke.
  refreshType = 1;
  ViewRefresh.Invoke();
  return true;
}

void ProfitDataMgr::AnalysisWheelPlayData(const ReplyDict& reply) {
  refreshType = 2;
  auto code = reply.Int("retCode");
  if (!code) return;
  // A refused spin keeps the previous wheelType, usableCount and prizeId. IsSuccess tells the
  // views not to read them as a new prize.
  if (*code != 0) {
    IsSuccess = false;
    ViewRefresh.Invoke();
    if (s_hooks.showMessage)
      s_hooks.showMessage(LocalizeUtil::GetText("profit_notice_title"), LocalizeUtil::GetText("profit_spin_failed"));
    return;
  }
  Set(wheelType, reply.Int("type"));
  Set(usableCount, reply.Int("usableCount"));
  Set(prizeId, reply.Int("prizeId"));
  IsSuccess = true;
  if (s_hooks.wheelAfterSpin) s_hooks.wheelAfterSpin();
  ViewRefresh.Invoke();
}

void ProfitDataMgr::AnalysisWheelBuffData(const ReplyDict& reply) {
  // With exceptions turned off, unparsable text comes back as a discarded value, which is tested
  // next.
  auto json = nlohmann::json::parse(reply.Dump(), nullptr, false);
  if (json.is_discarded()) return;
  _bonusBuffData.Update(json);
  if (_bonusBuffData.remaining <= 0) return;
  // The server's remaining time replaces the countdown rather than adding to it.
  auto& buffs = BuffTimeMgr::GetInstance();
  buffs.RemoveBuffItem(BuffTimeEnum::WheelBuffRemain);
  buffs.AddBuffTime(BuffTimeEnum::WheelBuffRemain, _bonusBuffData.remaining);
  // The part of the buff already used up, counted in whole steps of 5: with begin 0, end 3600 and
  // remaining 3000, elapsed is 600 and the points start at 120 times incrAmount. A negative
  // elapsed counts as 0.
  const std::int64_t elapsed = _bonusBuffData.endTime - _bonusBuffData.beginTime - _bonusBuffData.remaining;
  curAssistantPoints = _bonusBuffData.incrAmount * static_cast<float>(std::max<std::int64_t>(0, elapsed) / 5);
}

bool ProfitDataMgr::IsCountEnough() const {
  if (pieceList.size() < 5) return false;
  for (const auto& [kind, count] : pieceList)
    if (count <= 5) return false;
  return true;
}

bool ProfitDataMgr::IsCountEnough(WheelEnum wheel) const {
  auto it = usableCountList.find(static_cast<int>(wheel));
  return it != usableCountList.end() && it->second.count > 0;
}

int ProfitDataMgr::GetWheelCount(WheelEnum wheel) const {
  auto it = sonCountList.find(static_cast<int>(wheel));
  return it == sonCountList.end() ? std::numeric_limits<int>::max() : it->second.count;
}

bool ProfitDataMgr::CheckWithDrawIsEnough(int redeemType) const {
  auto it = profitTickets.find(redeemType);
  return it != profitTickets.end() && it->second.count > 0;
}

std::optional<RankItem> ProfitDataMgr::GetRankItem(int ranking) const {
  auto it = rankList.find(ranking);
  if (it == rankList.end()) return std::nullopt;
  return it->second;
}

RankItem ProfitDataMgr::GetMyRank() const {
  RankItem mine;
  // A stored ranking of 0 is shown as place 999. Name, picture and level keep the defaults of
  // RankItem.
  mine.ranking = myRanking == 0 ? 999 : myRanking;
  mine.score = myScore;
  return mine;
}

int ProfitDataMgr::GetMyScore(int rankingType) const {
  auto it = myScoreDic.find(rankingType);
  return it == myScoreDic.end() ? 0 : it->second;
}

int ProfitDataMgr::GetMyInviteNum() const {
  if (progressPerSon <= 0) return 0;
  // A small allowance so that 0.75 / 0.25 in single precision still reads 3.
  return static_cast<int>(activeProgress / progressPerSon + 1e-4f);
}

int ProfitDataMgr::GetTotalNeedInvite() const {
  if (progressPerSon <= 0) return 0;
  // Invitations for a full progress of 1: a progressPerSon of 0.25 gives 4. The check above keeps
  // a zero step from dividing.
  return static_cast<int>(1.0f / progressPerSon + 1e-4f);
}

float ProfitDataMgr::GetPerMinuteGains() {
  if (perMinuteGains < 0) {
    // Spreads gainsPerPoint over 24 hours of 60 minutes and rounds to hundredths: 144 gives 0.1,
    // and 6 gives about 0.004, which becomes 0. Results below zero are stored as 0, because a
    // negative perMinuteGains means not computed yet.
    const float rounded = std::round(gainsPerPoint / 24.0f / 60.0f * 100.0f) / 100.0f;
    perMinuteGains = rounded > 0 ? rounded : 0;
  }
  return perMinuteGains;
}

int ProfitDataMgr::GetWheelBuffTime() const {
  auto item = BuffTimeMgr::GetInstance().GetBuffItem(BuffTimeEnum::WheelBuffRemain);
  return item ? item->remainSeconds : 0;
}

float ProfitDataMgr::GetProfitAssMoney(int seconds) {
  // This getter changes state: each call adds its steps to curAssistantPoints, so asking twice for
  // the same seconds counts them twice. Only whole steps of 5 count, so 12 seconds add two.
  curAssistantPoints += _bonusBuffData.incrAmount * static_cast<float>(seconds / 5);
  // Up to whole cents; the allowance keeps single-precision noise (0.4 * 100 = 40.000001) from adding one.
  return std::ceil(curAssistantPoints * 100.0f - 1e-3f) / 100.0f;
}
