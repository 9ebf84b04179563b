/*
 * Fetches the lottery's records from the server and holds them in static members that the panels
 * read. A Send method posts a request and names the On method that takes the reply. That method
 * parses the text, lets an Update method fill a local record and move it over the held one, and
 * then raises an event for the panels. Because the move comes last, a reply with a missing field
 * leaves the earlier record whole. The remaining helpers turn times and number runs into display
 * text and touch no shared state.
 */
#include "activities/raiders/RaidersData.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <optional>

#include "core/Log.h"
#include "net/IViewOpener.h"
#include "net/LogGame.h"
#include "net/RedPacketData.h"

using wsnet::RedPacketData;
using wsnet::ReplyDict;
using wsnet::ReplyValue;

namespace {

// The result is false in every case, so a reader can log the key and fail in one return statement.
bool Dropped(const char* key) {
  wslog::Warning("[RaidersData] The reply lacks \"", key, "\" or it is malformed; the reply is dropped.");
  return false;
}

// Writes out only when the key holds an int; on failure the caller's value stays as it was.
bool NeedInt(const ReplyDict& d, const char* key, int& out) {
  const auto v = d.Int(key);
  if (!v) return Dropped(key);
  out = *v;
  return true;
}

bool NeedText(const ReplyDict& d, const char* key, std::string& out) {
  const auto v = d.String(key);
  if (!v) return Dropped(key);
  out = *v;
  return true;
}

// Collects the runs in a local list, so one entry without a number or count fails the whole list
// and leaves out untouched. An empty list is accepted.
bool NeedRuns(const ReplyDict& d, const char* key, RaidersRuns& out) {
  const auto list = d.List(key);
  if (!list) return Dropped(key);
  RaidersRuns runs;
  for (const auto& v : *list) {
    const auto run = v.AsMap();
    const auto number = run ? run->Int("number") : std::nullopt;
    const auto count = run ? run->Int("count") : std::nullopt;
    if (!number || !count) return Dropped(key);
    runs.emplace_back(*number, *count);
  }
  out = std::move(runs);
  return true;
}

// The fields every settled-term record has.
bool ReadRecord(const ReplyDict& d, RaidersSettlepreModule& r) {
  // The chain stops at the first missing field, so the log names just that one. By then r may be
  // half filled, which is why callers pass a local record.
  return NeedInt(d, "activityId", r.activityId) && NeedText(d, "displayActivityId", r.displayActivityId) &&
         NeedInt(d, "catchNumber", r.catchNumber) && NeedInt(d, "prize", r.prize) &&
         NeedInt(d, "playerId", r.playerId) && NeedInt(d, "catchCount", r.catchCount) &&
         NeedText(d, "beginTime", r.beginTime) && NeedText(d, "endTime", r.endTime) &&
         NeedText(d, "firstCatchTime", r.firstCatchTime) && NeedText(d, "nickname", r.nickname) &&
         NeedText(d, "headImgUrl", r.headImgUrl);
}

// When this refuses, the Send methods return silently: nothing is posted and no event follows.
bool Sendable(RedPacketData* client) {
  return client != nullptr && client->GetRedPacketEntry() && !client->BanSendHttp();
}

void HideBusy() {
  if (auto* client = RedPacketData::Instance()) client->Views().HideBusyIndicator();
}

void RestartLogin(const ReplyDict& dict) {
  if (auto* client = RedPacketData::Instance()) client->RestartLogin(dict);
}

// Pads to at least three digits: 7 becomes "007", while 1234 keeps its four.
std::string Three(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return buf;
}

}  // namespace

// Raises no event, so a panel that is open keeps its old texts until its next refresh.
void RaidersData::Reset() {
  _RaidersDataModule = {};
  _RaidersSettlepreModule = {};
  _AllPlayerHistoryList.clear();
  _MyHistoryList.clear();
}

// A run's count is how many numbers follow its first one, hence the + 1: {5, 2} and {100, 0} hold
// 3 + 1 = 4 numbers.
int RaidersData::GetTotalCount(const RaidersRuns& runs) {
  int total = 0;
  for (const auto& [number, count] : runs) total += count + 1;
  return total;
}

// Returns whether the held record was replaced. It raises no event itself; OnTreasureData and
// OnExchange do that on true.
bool RaidersData::UpdateRaidersData(const ReplyDict& reply) {
  RaidersDataModule m;
  if (!NeedInt(reply, "activityId", m.activityId) ||
      !NeedText(reply, "displayActivityId", m.displayActivityId) ||
      !NeedText(reply, "firstCatchTime", m.firstCatchTime) ||
      !NeedInt(reply, "activityStatus", m.activityStatus) ||
      !NeedInt(reply, "catchNumberLimit", m.catchNumberLimit) || !NeedInt(reply, "prize", m.prize) ||
      !NeedInt(reply, "countLimit", m.countLimit) ||
      !NeedInt(reply, "allPlayersCatchCount", m.allPlayersCatchCount) ||
      !NeedRuns(reply, "numberList", m.numberList))
    return false;
  _RaidersDataModule = std::move(m);
  return true;
}

bool RaidersData::UpdateSetlepreData(const ReplyDict& reply) {
  RaidersSettlepreModule s;
  if (!ReadRecord(reply, s) || !NeedRuns(reply, "preNumberList", s.preNumberList)) return false;
  _RaidersSettlepreModule = std::move(s);
  return true;
}

// One bad entry rejects the whole list and keeps the held one, whereas an empty list replaces it
// with nothing. The player's runs are not read here, unlike in UpdateMyHistory.
bool RaidersData::UpdateAllPlayerHistory(const std::vector<ReplyValue>& list) {
  std::vector<RaidersSettlepreModule> records;
  for (const auto& v : list) {
    const auto d = v.AsMap();
    RaidersSettlepreModule r;
    if (!d) return Dropped("recordList");
    if (!ReadRecord(*d, r)) return false;
    records.push_back(std::move(r));
  }
  _AllPlayerHistoryList = std::move(records);
  return true;
}

// Reads one record from the top level of the reply, so the player's own list never holds more than
// one entry.
bool RaidersData::UpdateMyHistory(const ReplyDict& reply) {
  RaidersSettlepreModule r;
  if (!ReadRecord(reply, r) || !NeedRuns(reply, "preNumberList", r.preNumberList)) return false;
  _MyHistoryList.clear();
  _MyHistoryList.push_back(std::move(r));
  return true;
}

// Splits at the colons and weighs the fields from the right by 1, 100 and 10000: "10:05:30" gives
// 30 + 500 + 100000 = 100530.
std::int64_t RaidersData::ChangeRaidersTimeToInteger(const std::string& timeStr) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto colon = timeStr.find(':', start);
    parts.push_back(timeStr.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  std::int64_t sum = 0;
  int k = 0;
  // "HH:mm:ss" -> HHmmss; a text from the server with more fields or larger
  // numbers must not overflow, so only three two-digit fields count.
  std::int64_t scale = 1;
  // Starting at the last field keeps the seconds in the lowest place when the hours are absent:
  // "05:30" gives 530. In a text of four fields the first is ignored.
  for (auto it = parts.rbegin(); it != parts.rend() && k < 3; ++it, ++k, scale *= 100) {
    int value = 0;
    try {
      // stoi throws on an empty field, on one that does not start with a number and on one too
      // large for an int; these count 0. Trailing characters are accepted, so "30x" reads as 30.
      value = std::stoi(*it);
    } catch (const std::exception&) {
      value = 0;
    }
    // The clamp keeps a field inside its two digits: "120" counts as 99, and the largest possible
    // sum is 999999.
    sum += static_cast<std::int64_t>(std::clamp(value, 0, 99)) * scale;
  }
  return sum;
}

// The highlighted digits are the thousands group of the product. For "10:00:01" and "10:05:30" it
// is 100001 x 100530 = 10053100530, shown as 10053, then 100 in colour, then 530.
std::string RaidersData::GetRaidersResultDetail(const std::string& firstTime, const std::string& lastTime) {
  const std::int64_t a = ChangeRaidersTimeToInteger(firstTime), b = ChangeRaidersTimeToInteger(lastTime);
  // Both factors are at most 999999, so the product stays below 10^12: too large for 32 bits, well
  // within 64.
  const std::int64_t p = a * b;
  return std::to_string(a) + "x" + std::to_string(b) + " = " + std::to_string(p / 1000000) +
         "<color=#ffffff>" + Three(static_cast<int>(p / 1000 - p / 1000000 * 1000)) + "</color>" +
         Three(static_cast<int>(p % 1000));
}

std::string RaidersData::ClockPart(const std::string& dateTime) {
  return dateTime.size() < 12 ? std::string() : dateTime.substr(11);
}

std::string RaidersData::WithoutColour(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // An opening tag is skipped up to its '>'. Without a '>' further on, it is copied as ordinary
    // text.
    if (text.compare(i, 7, "<color=") == 0 && text.find('>', i) != std::string::npos) {
      i = text.find('>', i) + 1;
    } else if (text.compare(i, 8, "</color>") == 0) {
      i += 8;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string RaidersData::RunsText(const RaidersRuns& runs) {
  std::string text;
  for (const auto& [number, count] : runs) {
    // The bound is inclusive because count leaves out the first number; a run with count 0 still
    // prints one.
    for (int i = 0; i <= count; ++i) {
      if (!text.empty()) text += ' ';
      text += Three(number + i);
    }
  }
  return text;
}

void RaidersData::SendGetTreasureDataRequest() {
  RedPacketData* client = RedPacketData::Instance();
  if (!Sendable(client)) return;
  client->Post("{0}getcatchdata.php", client->CommonJson().ToString(), OnTreasureData);
}

void RaidersData::SendExchangerChatchNumRequest(int count) {
  RedPacketData* client = RedPacketData::Instance();
  if (!Sendable(client)) return;
  // The count joins the common fields as given; its range is not checked here.
  auto w = client->CommonJson();
  w.Add("count", count);
  client->Post("{0}exchangecatchnumber.php", w.ToString(), OnExchange);
}

void RaidersData::SendSetTlepreCatchRequest() {
  RedPacketData* client = RedPacketData::Instance();
  if (!Sendable(client)) return;
  client->Post("{0}settleprecatch.php", client->CommonJson().ToString(), OnSettlePreCatch);
}

void RaidersData::SendGetCatchWinRecordRequest(bool isSelf) {
  RedPacketData* client = RedPacketData::Instance();
  if (!Sendable(client)) return;
  auto w = client->CommonJson();
  w.Add("isSelf", isSelf);
  client->Post("{0}getcatchwinningrecord.php", w.ToString(), OnCatchWinRecord);
}

void RaidersData::SendGetPreCatchRequest() {
  RedPacketData* client = RedPacketData::Instance();
  if (!Sendable(client)) return;
  auto w = client->CommonJson();
  w.Add("isSelf", false);
  client->Post("{0}getprecatch.php", w.ToString(), OnPreCatch);
}

// Handles the reply to SendGetTreasureDataRequest. An error restarts the login from the same reply
// and leaves the held record alone.
void RaidersData::OnTreasureData(const std::string& text) {
  wsnet::LogGame::Log("[RaidersData] 获得夺宝数据 jsonString:" + text);
  const auto dict = RedPacketData::ParseReply(text);
  if (!dict) return;
  const auto result = dict->String("result");
  if (result == "success") {
    if (auto* client = RedPacketData::Instance(); client && dict->Has("ticket")) {
      // The ticket is stored before the record is checked, so it is kept even if the record is
      // dropped, and DataRefresh listeners already see the new value.
      if (auto ticket = dict->Int("ticket")) client->_intPlayerTicket = *ticket;
    }
    if (UpdateRaidersData(*dict)) {
      DataRefresh.Invoke();
      // Raised after DataRefresh, so listeners find the new record in place. A missing flag counts
      // as false.
      if (dict->Bool("requestSettlePreCatch").value_or(false)) SettleWanted.Invoke(true);
    }
  } else if (result == "error") {
    wsnet::LogGame::Log("[RaidersData] QueryBan Error");
    RestartLogin(*dict);
  }
  // Also reached when the record was dropped or the result is neither success nor error, so the
  // indicator does not depend on good data.
  if (dict->Has("result")) HideBusy();
}

void RaidersData::OnExchange(const std::string& text) {
  wsnet::LogGame::Log("[RaidersData] 兑换夺宝号 jsonString:" + text);
  const auto dict = RedPacketData::ParseReply(text);
  if (!dict) return;
  const auto result = dict->String("result");
  if (result == "error") {
    HideBusy();
    RestartLogin(*dict);
    const auto code = dict->Int("retCode");
    const auto message = dict->String("retMsg");
    // Only codes -5 to -1 with a non-empty message reach the player: -3 with a text raises the
    // event, while 0 or -6 does not. The login has been restarted by then in either case.
    if (code && *code >= -5 && *code <= -1 && message && !message->empty()) ExchangeRefused.Invoke(*message);
    return;
  }
  if (result != "success") return;
  if (auto* client = RedPacketData::Instance(); client && dict->Has("ticket")) {
    if (auto ticket = dict->Int("ticket")) client->_intPlayerTicket = *ticket;
  }
  // An incomplete record ends here, so neither DataRefresh nor Exchanged is raised; the ticket
  // stored above remains.
  if (!UpdateRaidersData(*dict)) return;
  DataRefresh.Invoke();
  const auto& runs = _RaidersDataModule.numberList;
  // The last run in the list is taken as the one just obtained. With {120, 4} at the end,
  // listeners get 120 and 4, which means five numbers.
  if (!runs.empty()) Exchanged.Invoke(runs.back().first, runs.back().second);
}

void RaidersData::OnSettlePreCatch(const std::string& text) {
  wsnet::LogGame::Log("[RaidersData] 结算上一期夺宝活动 jsonString:" + text);
  const auto dict = RedPacketData::ParseReply(text);
  if (!dict) return;
  const auto result = dict->String("result");
  if (result == "error") return RestartLogin(*dict);
  if (result != "success") return;
  RedPacketData* client = RedPacketData::Instance();
  // The score is applied before the settlement record is checked and whatever becomes of it; the
  // call's own result is deliberately ignored.
  if (dict->Has("score") && client != nullptr) (void)client->UpdateScoreFrom(*dict, true);
  if (UpdateSetlepreData(*dict)) SettleRefresh.Invoke();
}

void RaidersData::OnPreCatch(const std::string& text) {
  wsnet::LogGame::Log("[RaidersData] 获取玩家上一期的数据 jsonString:" + text);
  const auto dict = RedPacketData::ParseReply(text);
  if (!dict) return;
  const auto result = dict->String("result");
  if (result == "error") {
    HideBusy();
    // Raised on an error too, so the history panel redraws from the list as held.
    MyHistoryRefresh.Invoke();
    return RestartLogin(*dict);
  }
  if (result != "success" || !dict->Has("recordList")) return;
  // The result is ignored: if the record is dropped, the refresh below shows the earlier list
  // again.
  UpdateMyHistory(*dict);
  HideBusy();
  MyHistoryRefresh.Invoke();
}

void RaidersData::OnCatchWinRecord(const std::string& text) {
  wsnet::LogGame::Log("[RaidersData] 获取用户夺宝中奖记录 jsonString:" + text);
  const auto dict = RedPacketData::ParseReply(text);
  if (!dict) return;
  const auto result = dict->String("result");
  if (result == "error") return RestartLogin(*dict);
  if (result != "success" || !dict->Has("recordList")) return;
  const auto list = dict->List("recordList");
  if (!list) return (void)Dropped("recordList");
  // Unlike OnPreCatch, this refreshes the panel only when the whole list was accepted.
  if (UpdateAllPlayerHistory(*list)) AllHistoryRefresh.Invoke();
}
