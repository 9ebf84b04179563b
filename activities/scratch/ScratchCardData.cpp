/*
 * Keeps the scratch-card state (rounds, money, odds, rankings, records) and talks to the server
 * about it. Each Send method posts a request whose reply reaches an On handler; the handler checks
 * the reply, passes it to a parser such as AnalysisData or SetRecordList, and these store the
 * result and raise an event for the views. The parsers fill local lists first and swap them in at
 * the end, so a dropped reply leaves the old state whole. Opening a card is also guarded by a
 * timed lock, taken on sending and released by the reply.
 */
#include "activities/scratch/ScratchCardData.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "net/DataManager.h"
#include "net/IViewOpener.h"
#include "net/LogGame.h"
#include "net/NCommonHelper.h"
#include "net/RedPacketData.h"
#include "net/envelope/JsonWriter.h"

using wsnet::RedPacketData;
using wsnet::ReplyDict;
using wsnet::ReplyValue;

namespace {

// Two days, longer than the wait for a round at any hour of the day, so GetNextRoundTime returns
// it only when there is no round or no server time.
constexpr int kNoRoundSeconds = 172800;

// On failure out keeps its value and the key is logged, so callers can chain these calls with ||
// and stop at the first bad field.
bool NeedInt(const ReplyDict& d, const char* key, int& out) {
  const auto v = d.Int(key);
  if (!v) {
    wslog::Warning("[ScratchCardData] The reply lacks \"", key, "\" or it is malformed; the reply is dropped.");
    return false;
  }
  out = *v;
  return true;
}

// Gives the client only when requests may go out; null means the caller should send nothing.
RedPacketData* Sendable() {
  RedPacketData* client = RedPacketData::Instance();
  return client != nullptr && !client->isBanLogin ? client : nullptr;
}

// A reply that said "success". Otherwise: "error" logs in again, a refusal
// with a message shows it; an unreadable reply is logged by the parser.
std::optional<ReplyDict> Successful(const std::string& text) {
  auto dict = RedPacketData::ParseReply(text);
  if (!dict) return std::nullopt;
  const auto result = dict->String("result");
  if (result == "success") return dict;
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr) return std::nullopt;
  // A refusal carries a message for the player; an error without one (a lost session) logs in again.
  if (result == "error" && (!dict->Has("retMsg") || dict->Int("status") == -4)) {
    client->InitLogin(false);
  } else if (const auto message = dict->String("retMsg")) {
    client->Views().ShowMessageBox("Text_option_title", *message, 30);
  }
  return std::nullopt;
}

std::int64_t NowMs() {
  return wsnet::NCommonHelper::Clock().NowUtcMs();
}

}  // namespace

int ScratchSection::GetSendNum() const {
  int n = 0;
  for (const auto& c : cardCountList) n += c.count;
  return n;
}

int ScratchSection::GetLoseNum() const {
  int n = 0;
  for (const auto& c : cardCountList) n += c.leftCount;
  return n;
}

// Hands back the former handler, so a caller can put it back later.
std::function<void(const ReplyDict&)> ScratchCardData::SetShowCard(std::function<void(const ReplyDict&)> f) {
  return std::exchange(s_showCard, std::move(f));
}

std::function<void(float)> ScratchCardData::SetShowMoneyTip(std::function<void(float)> f) {
  return std::exchange(s_showMoneyTip, std::move(f));
}

// Clears the data and the card lock but raises no event, and the two handlers set from outside
// stay in place.
void ScratchCardData::Reset() {
  scratchSectionList.clear();
  itemList.clear();
  scratchEnabled = false;
  moneyAmount = 0;
  moneyMsgId = 0;
  scratchRankItemDic.clear();
  myRank.clear();
  scratchRecordList.clear();
  hourseList.clear();
  odds.clear();
  isOpenCard = false;
  openCardAtMs = 0;
}

// Reads a full data reply, or with isReward the reply to an opened card. One malformed round or
// card count drops the whole reply, and nothing is stored until all the required fields have been
// read.
bool ScratchCardData::AnalysisData(const ReplyDict& reply, bool isReward) {
  int scratchCount = 0, dailyScratchCount = 0;
  if (!NeedInt(reply, "scratchCount", scratchCount) || !NeedInt(reply, "dailyScratchCount", dailyScratchCount))
    return false;
  const auto list = reply.List("scratchList");
  if (!list) {
    wslog::Warning("[ScratchCardData] The reply lacks \"scratchList\"; the reply is dropped.");
    return false;
  }
  std::vector<ScratchSection> sections;
  for (const auto& v : *list) {
    const auto s = v.AsMap();
    ScratchSection section;
    int status = 0;
    if (!s || !NeedInt(*s, "scratchId", section.scratchId) || !NeedInt(*s, "beginHour", section.beginHour) ||
        !NeedInt(*s, "intervalHour", section.intervalHour) || !NeedInt(*s, "status", status))
      return false;
    // The range is checked before the cast, so section.status can hold only 0, 1 or 2.
    if (status < 0 || status > 2) {
      wslog::Warning("[ScratchCardData] A round has the unknown status ", status, "; the reply is dropped.");
      return false;
    }
    section.status = static_cast<ScratchStatus>(status);
    char time[16];
    // Hour 9 becomes "09:00:00", the form GetTotalSeconds reads back.
    std::snprintf(time, sizeof time, "%02d:00:00", section.beginHour);
    section.timeStr = time;
    // A round without cardCountList is accepted as having no cards, unlike a card entry with a bad
    // field, which rejects the reply.
    for (const auto& c : s->List("cardCountList").value_or(std::vector<ReplyValue>{})) {
      const auto card = c.AsMap();
      ScratchCard item;
      if (!card || !NeedInt(*card, "type", item.mType) || !NeedInt(*card, "count", item.count) ||
          !NeedInt(*card, "leftCount", item.leftCount))
        return false;
      section.cardCountList.push_back(item);
    }
    sections.push_back(std::move(section));
  }
  // A card's reply is not required to carry these two fields, so the values already held stay.
  if (!isReward) {
    const auto enabled = reply.Bool("scratchEnabled");
    const auto amount = reply.Double("amount");
    if (!enabled || !amount) {
      wslog::Warning("[ScratchCardData] The scratch data lacks \"scratchEnabled\" or \"amount\"; dropped.");
      return false;
    }
    scratchEnabled = *enabled;
    moneyAmount = static_cast<float>(*amount);
  }
  // The odds are optional: without them the former table stays. Entries that are not maps are
  // skipped, missing numbers become 0, and each prize is stored as a flat row that repeats its
  // card type.
  if (const auto published = reply.List("odds")) {
    std::vector<ScratchOdds> table;
    for (const auto& k : *published) {
      const auto kind = k.AsMap();
      if (!kind) continue;
      const int type = kind->Int("type").value_or(0);
      for (const auto& p : kind->List("prizes").value_or(std::vector<ReplyValue>{})) {
        const auto prize = p.AsMap();
        if (!prize) continue;
        table.push_back({type, prize->Int("cate").value_or(0), prize->Int("count").value_or(0),
                         prize->Double("probability").value_or(0.0)});
      }
    }
    odds = std::move(table);
  }
  // SetScratchItem builds from the stored sections, and listeners of the event may read both
  // lists, so the order of these three steps matters.
  scratchSectionList = std::move(sections);
  SetScratchItem();
  ScratchRefresh.Invoke();
  return true;
}

void ScratchCardData::SetScratchItem() {
  itemList.clear();
  for (const auto& s : scratchSectionList)
    itemList.push_back({s.timeStr, s.GetSendNum(), s.GetLoseNum(), s.IsOnDoing(), false, false});
  const std::size_t n = itemList.size();
  // The round after the running one is next, wrapping at the end: of 4 rounds, running index 1
  // marks 2, and running index 3 marks 0. A single running round is its own next.
  for (std::size_t i = 0; i < n; ++i)
    if (itemList[i].isRun) itemList[(i + 1) % n].isNext = true;
  const auto next = std::find_if(itemList.begin(), itemList.end(), [](const ScratchItem& r) { return r.isNext; });
  // With no round running nothing is next, and no round is marked as waiting.
  if (next == itemList.end()) return;
  const bool lastRuns = itemList.back().isRun;
  // If index 1 of 4 runs, rounds 2 and 3 wait. If the last one runs, only round 0 is marked, since
  // the loop stops after one step.
  for (auto it = next; it != itemList.end(); ++it) {
    it->isWait = true;
    if (lastRuns) break;  // the next one is tomorrow's first round
  }
}

// Gives -1 when no round is running, so callers must test for it before using the id.
int ScratchCardData::GetCurScratchID() {
  for (const auto& s : scratchSectionList)
    if (s.IsOnDoing()) return s.scratchId;
  return -1;
}

// Cards left in rounds that are not running do not count.
bool ScratchCardData::CheckRemainTimes(int type) {
  for (const auto& s : scratchSectionList) {
    if (!s.IsOnDoing()) continue;
    for (const auto& c : s.cardCountList)
      if (c.mType == type && c.leftCount > 0) return true;
  }
  return false;
}

int ScratchCardData::GetTotalSeconds(const std::string& text) {
  int h = 0, m = 0, s = 0;
  // Parts that are missing stay 0, so "9:30" gives 34200; text without a leading number gives 0.
  if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) < 1) return 0;
  return h * 3600 + m * 60 + s;
}

// Takes now as seconds since midnight. A start already past today counts for tomorrow: at 21:00
// (75600), a 09:00 round gives 32400 - 75600 + 86400 = 43200 and a 20:00 round gives 82800, so the
// answer is 43200. A round starting exactly now gives 0.
int ScratchCardData::GetNextRoundTime(int now) {
  int best = kNoRoundSeconds;
  for (const auto& s : scratchSectionList) {
    int d = GetTotalSeconds(s.timeStr) - now;
    if (d < 0) d += 86400;
    best = std::min(best, d);
  }
  return best;
}

int ScratchCardData::GetNextRoundTime() {
  const auto now = wsnet::DataManager::GetServerTime();
  if (!now) return kNoRoundSeconds;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now->hour, now->minute, now->second);
  wsnet::LogGame::Log(std::string("[ScratchCardData] nowTime:") + text);
  return GetNextRoundTime(now->SecondsOfDay());
}

std::string ScratchCardData::GetRewardString(int rank) {
  if (rank == 1) return LocalizeUtil::GetText("scratch_amount_yuan", "100");
  if (rank >= 2 && rank <= 10) return LocalizeUtil::GetText("scratch_amount_yuan", "10");
  // Rank 0, which AnalysisRank stores when a ranking cannot be read, ends up here too.
  return LocalizeUtil::GetText("scratch_rank_no_prize");
}

const std::vector<ScratchRankItem>& ScratchCardData::GetScratchRankData(int type) {
  // The function returns a reference, so an unknown type needs an empty list that outlives the
  // call; looking up with find also adds no entry.
  static const std::vector<ScratchRankItem> kNone;
  auto it = scratchRankItemDic.find(type);
  return it == scratchRankItemDic.end() ? kNone : it->second;
}

int ScratchCardData::GetMyRanking(int type) {
  auto it = myRank.find(type);
  // 0 stands for a player with no known place.
  return it == myRank.end() ? 0 : it->second.first;
}

int ScratchCardData::GetMyScore(int type) {
  auto it = myRank.find(type);
  return it == myRank.end() ? 0 : it->second.second;
}

bool ScratchCardData::AnalysisRank(const ReplyDict& reply, int type) {
  const auto list = reply.List("rankingList");
  std::vector<ScratchRankItem> rows;
  if (list) {
    for (const auto& v : *list) {
      const auto r = v.AsMap();
      // Entries without a ranking are left out; other missing fields become empty text or 0.
      if (!r || !r->Has("ranking")) continue;
      ScratchRankItem item;
      item.rankIndex = r->Int("ranking").value_or(0);
      item.rankName = r->String("nickname").value_or("");
      item.headUrl = r->String("headImgUrl").value_or("");
      item.firecracker = r->Int("score").value_or(0);
      item.money = GetRewardString(item.rankIndex);
      rows.push_back(std::move(item));
    }
  }
  // Creates a 0, 0 entry for a new type. Place and score are then updated separately, so a reply
  // that lacks one keeps its former value.
  auto& own = myRank[type];
  if (const auto place = reply.Int("myRanking")) own.first = *place;
  if (const auto score = reply.Int("myScore")) own.second = *score;
  // A reply without a list keeps the rows already held, while an empty list clears them.
  if (list) scratchRankItemDic[type] = std::move(rows);
  RankRefresh.Invoke(type);
  return true;
}

bool ScratchCardData::SetRecordList(const ReplyDict& reply) {
  const auto list = reply.List("recordList");
  if (!list) {
    wslog::Warning("[ScratchCardData] The records lack \"recordList\"; the reply is dropped.");
    return false;
  }
  std::vector<ScratchRecordItem> records;
  for (const auto& v : *list) {
    const auto r = v.AsMap();
    if (!r) continue;
    ScratchRecordItem item;
    item.time = r->String("payTime").value_or("");
    item.amount = r->Int("amount").value_or(0);
    item.resultCode = r->Int("resultCode").value_or(0);
    records.push_back(std::move(item));
  }
  scratchRecordList = std::move(records);
  ScratchRefresh.Invoke();
  return true;
}

// Stores the new balance as given, not as a sum, and returns the first positive change or -1 if
// there is none: changes of -5, 3 and 2 give 3. The tip appears only for such a gain and when the
// client's GetRedPacketEntry allows it, but the refresh event is raised either way.
float ScratchCardData::UpdateScore(float amount, int msgId, const std::vector<float>& changes, bool showTip) {
  moneyAmount = amount;
  moneyMsgId = msgId;
  float gain = -1;
  for (float c : changes) {
    if (c > 0) {
      gain = c;
      break;
    }
  }
  RedPacketData* client = RedPacketData::Instance();
  if (gain > 0 && showTip && s_showMoneyTip && client != nullptr && client->GetRedPacketEntry()) s_showMoneyTip(gain);
  ScratchRefresh.Invoke();
  return gain;
}

std::vector<ReplyDict> ScratchCardData::FilterStratch(const std::vector<ReplyDict>& records) {
  // The list is emptied first, so it holds only the contents found by the latest call. Records
  // with other titles are returned in their order.
  hourseList.clear();
  std::vector<ReplyDict> rest;
  for (const auto& r : records) {
    if (r.String("title") == MATCH_HORSE) {
      hourseList.push_back(r.String("content").value_or(""));
    } else {
      rest.push_back(r);
    }
  }
  return rest;
}

bool ScratchCardData::IsCardLocked() {
  // The time limit lets the player open cards again when a reply does not arrive; isOpenCard
  // itself may still be true by then.
  return isOpenCard && NowMs() - openCardAtMs < kCardLockSeconds * 1000LL;
}

void ScratchCardData::SendGetScratchDataRequest() {
  RedPacketData* client = Sendable();
  if (!client) return;
  client->Post("{0}/getscratchdata.php", client->CommonJson().ToString(), OnScratchData);
}

void ScratchCardData::SendScratchCardRequest(int scratchId, int type) {
  RedPacketData* client = Sendable();
  if (!client || IsCardLocked()) return;
  // The lock is taken before posting, so a second tap while the reply is pending is ignored.
  isOpenCard = true;
  openCardAtMs = NowMs();
  auto w = client->CommonJson();
  w.Add("type", type);
  w.Add("scratchId", scratchId);
  // The reply handler needs the round and card type for the reward view, so they travel with the
  // callback.
  client->Post("{0}/scratchcard.php", w.ToString(),
               [scratchId, type](const std::string& text) { OnScratchCard(text, scratchId, type); });
}

void ScratchCardData::SendClaimScratchRewardRequest(int scratchId, bool isDouble) {
  RedPacketData* client = Sendable();
  if (!client) return;
  auto w = client->CommonJson();
  w.Add("isDouble", isDouble);
  w.Add("scratchId", scratchId);
  client->Post("{0}/claimscratchprize.php", w.ToString(), OnClaim);
}

void ScratchCardData::SendExchangeScratchMoneyRequest(int type) {
  RedPacketData* client = Sendable();
  if (!client) return;
  auto w = client->CommonJson();
  w.Add("type", type);
  client->Post("{0}/redeemscratch.php", w.ToString(), OnExchange);
}

void ScratchCardData::SendExchangeRecordScratchMoneyRequest() {
  RedPacketData* client = Sendable();
  if (!client) return;
  client->Post("{0}/getredeemscratchrecord.php", client->CommonJson().ToString(), OnRecords);
}

void ScratchCardData::SendGetRankingRequest(int type, int start, int stop, bool reverse) {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || client->BanSendHttp()) return;
  auto w = client->CommonJson();
  w.Add("rankingType", type);
  w.Add("start", start);
  w.Add("stop", stop);
  w.Add("reverse", reverse);
  client->Post("{0}/getrankinglist.php", w.ToString(), OnRanking);
}

void ScratchCardData::OnScratchData(const std::string& text) {
  wsnet::LogGame::Log("[ScratchCardData] jsonString:" + text);
  if (const auto dict = Successful(text)) AnalysisData(*dict, false);
}

void ScratchCardData::OnScratchCard(const std::string& text, int scratchId, int type) {
  wsnet::LogGame::Log("[ScratchCardData] jsonString:" + text);
  // Every reply, readable or not, frees the cards.
  ReleaseCardLock();
  // Done before the reply is checked, so a refused or unreadable reply does not leave the
  // indicator up.
  if (auto* client = RedPacketData::Instance()) client->Views().HideBusyIndicator();
  const auto dict = Successful(text);
  if (!dict) return;
  ShowScratchViewReward(*dict, scratchId, type);
  if (auto* client = RedPacketData::Instance()) client->Views().RefreshView(43);
}

void ScratchCardData::ShowScratchViewReward(const ReplyDict& reply, int scratchId, int type) {
  // The result is ignored on purpose of order: the prize below is read separately, so it can still
  // be shown when the rounds in the reply were dropped.
  AnalysisData(reply, true);
  const auto cate = reply.Int("cate");
  const auto count = reply.Int("count");
  if (!cate || !count) return;
  // The rounds are already updated at this point; an unknown kind only replaces the card view with
  // a message.
  if (*cate != 0 && *cate != 3 && *cate != 100) {
    wslog::Warning("[ScratchCardData] The card's prize kind ", *cate, " cannot be shown.");
    if (auto* client = RedPacketData::Instance())
      client->Views().ShowMessageBox("Text_option_title", LocalizeUtil::GetText("scratch_card_unknown_prize"), 30);
    return;
  }
  wsnet::JsonWriter w;
  w.Add("cate", *cate).Add("count", *count).Add("type", type).Add("scratchId", scratchId);
  // The card handler takes a ReplyDict, so the values are written as JSON and parsed back into
  // one.
  const auto params = ReplyDict::Parse(w.ToString());
  if (params && s_showCard) s_showCard(*params);
}

void ScratchCardData::OnClaim(const std::string& text) {
  wsnet::LogGame::Log("[ScratchCardData] jsonString:" + text);
  const auto dict = Successful(text);
  if (!dict) return;
  RedPacketData* client = RedPacketData::Instance();
  if (dict->Has("score") && client != nullptr) {
    (void)client->UpdateScoreFrom(*dict, true);
    const auto msgId = dict->Int("msgId");
    const auto amount = dict->Double("amount");
    const auto amounts = dict->List("changeAmountList");
    // The money changes only if both the balance and the list of changes are present; the score
    // above is updated regardless.
    if (amount && amounts) {
      std::vector<float> list;
      // An unreadable change becomes 0, which UpdateScore does not take for a gain.
      for (const auto& v : *amounts) list.push_back(static_cast<float>(v.AsDouble().value_or(0)));
      UpdateScore(static_cast<float>(*amount), msgId.value_or(0), list, true);
    }
  }
  // Runs after each successful claim, even one without a score, so the ranking is asked for again.
  SendGetRankingRequest(RANKINGTYPE_SCRATCH_TODAY, 0, 49, true);
}

void ScratchCardData::OnExchange(const std::string& text) {
  wsnet::LogGame::Log("[ScratchCardData] jsonString:" + text);
  const auto dict = Successful(text);
  if (!dict) return;
  const auto amount = dict->Double("amount");
  // Without a balance the handler stops here: no message, no event and no new request for records.
  if (!amount) return;
  std::vector<float> list;
  // A missing list of changes means no gain, so the balance is updated without a tip.
  for (const auto& v : dict->List("changeAmountList").value_or(std::vector<ReplyValue>{}))
    list.push_back(static_cast<float>(v.AsDouble().value_or(0)));
  UpdateScore(static_cast<float>(*amount), dict->Int("msgId").value_or(0), list, true);
  if (auto* client = RedPacketData::Instance()) {
    client->Views().RefreshView(46);
    client->Views().ShowMessageBox("Tips", "Cash out successfully", 30);
  }
  ExchangeDone.Invoke();
  // Fetches the records again so that the list takes in this exchange.
  SendExchangeRecordScratchMoneyRequest();
}

void ScratchCardData::OnRecords(const std::string& text) {
  wsnet::LogGame::Log("[ScratchCardData] jsonString:" + text);
  if (const auto dict = Successful(text)) SetRecordList(*dict);
}

void ScratchCardData::OnRanking(const std::string& text) {
  wsnet::LogGame::Log("[ScratchCardData] jsonString:" + text);
  // Parsed directly instead of through Successful, so a refused ranking request neither shows a
  // message nor logs in again.
  const auto dict = RedPacketData::ParseReply(text);
  if (!dict || dict->String("result") != "success") return;
  const auto type = dict->Int("rankingType");
  // The type comes from the reply, not from the request, so replies arriving out of order still
  // land under their own ranking.
  if (type) AnalysisRank(*dict, *type);
}
