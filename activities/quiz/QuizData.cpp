#include "activities/quiz/QuizData.h"

#include <optional>

#include "core/Log.h"
#include "net/IViewOpener.h"
#include "net/LogGame.h"
#include "net/RedPacketData.h"
#include "net/envelope/JsonWriter.h"

using wsnet::RedPacketData;
using wsnet::ReplyDict;
using wsnet::ReplyValue;

namespace {

// Reads one required key; logs the missing one.
template <typename T, typename Read>
bool Need(const ReplyDict& d, const char* key, T& out, Read read) {
  auto v = read(d.Get(key));
  if (!v) {
    wslog::Warning("[QuizData] The reply lacks \"", key, "\" or it is malformed; the reply is dropped.");
    return false;
  }
  out = *v;
  return true;
}

bool NeedInt(const ReplyDict& d, const char* key, int& out) {
  return Need(d, key, out, [](const ReplyValue& v) { return v.AsInt(); });
}

bool NeedText(const ReplyDict& d, const char* key, std::string& out) {
  return Need(d, key, out, [](const ReplyValue& v) { return v.AsString(); });
}

bool NeedInts(const ReplyDict& d, const char* key, std::vector<int>& out) {
  const auto list = d.List(key);
  if (!list) {
    wslog::Warning("[QuizData] The reply lacks the list \"", key, "\"; the reply is dropped.");
    return false;
  }
  std::vector<int> values;
  for (const auto& v : *list) {
    const auto n = v.AsInt();
    if (!n) {
      wslog::Warning("[QuizData] \"", key, "\" holds something that is not a number; the reply is dropped.");
      return false;
    }
    values.push_back(*n);
  }
  out = std::move(values);
  return true;
}

bool Sendable(RedPacketData* client) {
  return client != nullptr && client->GetRedPacketEntry() && !client->BanSendHttp();
}

// A reply that said "success"; "error" restarts the login, anything else is dropped.
std::optional<ReplyDict> Successful(const std::string& text, const char* errorLog = nullptr) {
  auto dict = RedPacketData::ParseReply(text);
  if (!dict) return std::nullopt;
  const auto result = dict->String("result");
  if (result == "error") {
    if (errorLog) wsnet::LogGame::Log(std::string("[QuizData] ") + errorLog);
    if (auto* client = RedPacketData::Instance()) client->RestartLogin(*dict);
    return std::nullopt;
  }
  if (result != "success") return std::nullopt;
  return dict;
}

}  // namespace

void QuizData::Reset() {
  _QuizModule = {};
  _QuizHistoryModule = {};
  _QuizMyHistoryModule = {};
  _QuizSettlepreModule = {};
  requestSettlePreGuess = false;
  _cost = 100;
}

int QuizData::GetLimitCount() {
  return _QuizModule.countLimit - static_cast<int>(_QuizModule.numberList.size());
}

bool QuizData::UpdateQuizData(const ReplyDict& reply) {
  QuizModule m;
  if (!NeedInt(reply, "activityId", m.activityId) || !NeedText(reply, "beginTime", m.beginTime) ||
      !NeedText(reply, "endTime", m.endTime) || !NeedInt(reply, "activityStatus", m.activityStatus) ||
      !NeedInt(reply, "prize", m.prize) || !NeedInt(reply, "countLimit", m.countLimit) ||
      !NeedInt(reply, "allPlayersGuessCount", m.allPlayersGuessCount) ||
      !NeedInt(reply, "cumulAllPlayersRotateCount", m.cumulAllPlayersRotateCount) ||
      !NeedInts(reply, "numberDistriCountList", m.numberDistriCountList) ||
      !NeedInts(reply, "numberList", m.numberList))
    return false;
  if (const auto cost = reply.Int("cost"); cost && *cost > 0) _cost = *cost;
  m.changeScoreList = std::move(_QuizModule.changeScoreList);
  _QuizModule = std::move(m);
  return true;
}

bool QuizData::UpdateHistory(const ReplyDict& reply) {
  QuizHistoryModule h;
  if (!NeedInt(reply, "totalPrize", h.totalPrize) || !NeedInt(reply, "totalRecordCount", h.totalRecordCount))
    return false;
  const auto list = reply.List("recordList");
  if (!list) {
    wslog::Warning("[QuizData] The history lacks \"recordList\"; the reply is dropped.");
    return false;
  }
  for (const auto& v : *list) {
    const auto r = v.AsMap();
    QuizHistoryItemModule item;
    if (!r || !NeedInt(*r, "activityId", item.activityId) || !NeedInt(*r, "guessNumber", item.guessNumber) ||
        !NeedInt(*r, "prize", item.prize) || !NeedInt(*r, "playerId", item.playerId) ||
        !NeedText(*r, "nickname", item.nickname) || !NeedText(*r, "headImgUrl", item.headImgUrl))
      return false;
    h.recordList.push_back(std::move(item));
  }
  _QuizHistoryModule = std::move(h);
  return true;
}

bool QuizData::UpdateMyHistory(const ReplyDict& reply) {
  const auto list = reply.List("recordList");
  if (!list) {
    wslog::Warning("[QuizData] The own history lacks \"recordList\"; the reply is dropped.");
    return false;
  }
  std::vector<QuizHistoryItemModule> records;
  for (const auto& v : *list) {
    const auto r = v.AsMap();
    QuizHistoryItemModule item;
    if (!r || !NeedInt(*r, "activityId", item.activityId) || !NeedInt(*r, "guessNumber", item.guessNumber) ||
        !NeedInt(*r, "prize", item.prize))
      return false;
    records.push_back(std::move(item));
  }
  _QuizMyHistoryModule.recordList = std::move(records);
  return true;
}

bool QuizData::UpdateSetlepreData(const ReplyDict& reply) {
  QuizSettlepreModule s;
  if (!NeedInt(reply, "activityId", s.activityId) || !NeedText(reply, "beginTime", s.beginTime) ||
      !NeedText(reply, "endTime", s.endTime) || !NeedInt(reply, "guessNumber", s.guessNumber) ||
      !NeedInt(reply, "prize", s.prize) || !NeedInt(reply, "playerId", s.playerId) ||
      !NeedInt(reply, "guessCount", s.guessCount) || !NeedText(reply, "nickname", s.nickname) ||
      !NeedText(reply, "headImgUrl", s.headImgUrl) || !NeedInts(reply, "preNumberList", s.preNumberList))
    return false;
  _QuizSettlepreModule = std::move(s);
  return true;
}

void QuizData::SendGetQuizRequest() {
  RedPacketData* client = RedPacketData::Instance();
  if (!Sendable(client)) return;
  client->Post("{0}getguessdata.php", client->CommonJson().ToString(), OnQuizData);
}

void QuizData::SendGetHistoryRequest(bool isSelf) {
  RedPacketData* client = RedPacketData::Instance();
  if (!Sendable(client)) return;
  auto w = client->CommonJson();
  w.Add("isSelf", isSelf);
  client->Post("{0}getguesswinningrecord.php", w.ToString(),
               [isSelf](const std::string& text) { OnHistory(text, isSelf); });
}

void QuizData::SendSettlepreguessRequest() {
  RedPacketData* client = RedPacketData::Instance();
  if (!Sendable(client) || !requestSettlePreGuess) return;
  client->Post("{0}settlepreguess.php", client->CommonJson().ToString(), OnSettlepreguess);
}

void QuizData::SendSubmitNumberRequest(int number) {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || client->BanSendHttp()) return;
  auto w = client->CommonJson();
  w.Add("number", number);
  client->Post("{0}submitnumber.php", w.ToString(), OnSubmitNumber);
}

void QuizData::OnQuizData(const std::string& text) {
  wsnet::LogGame::Log("[QuizData] 请求竞猜 jsonString:" + text);
  const auto dict = Successful(text);
  if (!dict) return;
  const auto pending = dict->Bool("requestSettlePreGuess");
  if (!pending) {
    wslog::Warning("[QuizData] The quiz data lacks \"requestSettlePreGuess\"; the reply is dropped.");
    return;
  }
  if (!UpdateQuizData(*dict)) return;
  requestSettlePreGuess = *pending;
  QuizRefresh.Invoke();
}

namespace {

// The server's balance after a change, when the reply carries one.
void ApplyScore(const wsnet::ReplyDict& dict, const char* what) {
  RedPacketData* client = RedPacketData::Instance();
  if (!dict.Has("score") || client == nullptr) return;
  const auto score = dict.Int("score");
  const auto msgId = dict.Int("msgId");
  const auto changes = dict.List("changeScoreList");
  if (!score || !msgId || !changes) {
    wslog::Warning("[QuizData] The ", what, "'s \"score\" comes without \"msgId\" or \"changeScoreList\".");
    return;
  }
  std::vector<int> list;
  for (const auto& v : *changes) list.push_back(v.AsInt().value_or(0));
  client->UpdateScore(*score, *msgId, list, true);
}

}  // namespace

void QuizData::OnSubmitNumber(const std::string& text) {
  wsnet::LogGame::Log("[QuizData] 请求提交竞猜 jsonString:" + text);
  const auto dict = Successful(text);
  if (!dict) return;
  ApplyScore(*dict, "submission");
  if (UpdateQuizData(*dict)) QuizRefresh.Invoke();
}

void QuizData::OnHistory(const std::string& text, bool isSelf) {
  wsnet::LogGame::Log("[QuizData] 请求竞猜历史 jsonString:" + text);
  const auto parsed = RedPacketData::ParseReply(text);
  // The own list's busy indicator stops with any readable reply.
  if (parsed && isSelf) {
    if (auto* client = RedPacketData::Instance()) client->Views().HideBusyIndicator();
  }
  const auto dict = Successful(text);
  if (!dict) return;
  if (isSelf ? UpdateMyHistory(*dict) : UpdateHistory(*dict)) HistoryRefresh.Invoke(isSelf);
}

void QuizData::OnSettlepreguess(const std::string& text) {
  wsnet::LogGame::Log("[QuizData] 请求竞猜结果 jsonString:" + text);
  const auto dict = Successful(text, "Settlepreguess Error");
  if (!dict) return;
  // The winner's prize is in the balance the result carries.
  ApplyScore(*dict, "result");
  if (!UpdateSetlepreData(*dict)) return;
  requestSettlePreGuess = false;
  SettleRefresh.Invoke();
}
