/*
 * Keeps the list of cash sign-in tasks and today's sign flag in step with the server. Two requests
 * post to it, one for the list and one to sign, and their replies return to the single instance,
 * which swaps in the new list, updates the flag and calls the refresh hook. The sign request also
 * reports its outcome to the caller, after the stored data has been updated.
 */
#include "activities/sign/CashSignData.h"

#include "core/Log.h"
#include "net/LogGame.h"
#include "net/RedPacketData.h"
#include "net/envelope/JsonWriter.h"

using wsnet::RedPacketData;
using wsnet::ReplyDict;
using wsnet::ReplyValue;

CashSignData& CashSignData::Instance() {
  static CashSignData instance;
  return instance;
}

// Forgets the tasks and the flag but leaves the refresh hook set and does not call it.
void CashSignData::Clear() {
  m_order.clear();
  m_isSignToday = false;
}

// Takes the whole list or nothing: tasks are gathered in a local vector that replaces m_order only
// after the last one has passed. One bad task returns false and keeps the old list; an empty list
// is valid and clears it.
bool CashSignData::UpdateSignData(const std::vector<ReplyValue>& list) {
  std::vector<CashSignModule> order;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto m = list[i].AsMap();
    const auto prize = m ? m->Map("prize") : std::nullopt;
    CashSignModule s;
    bool ok = m && prize;
    // A missing number clears ok and stores 0, so the remaining reads can go on and the check
    // below rejects the task.
    const auto read = [&](const ReplyDict& d, const char* key, int& out) {
      const auto v = d.Int(key);
      if (!v) ok = false;
      out = v.value_or(0);
    };
    if (ok) {
      read(*m, "signId", s.signId);
      read(*m, "signCount", s.signCount);
      read(*m, "finishSignCount", s.finishSignCount);
      read(*m, "sonCount", s.sonCount);
      read(*m, "finishSonCount", s.finishSonCount);
      read(*m, "showCount", s.showCount);
      read(*m, "status", s.status);
      read(*prize, "type", s.prizeType);
      read(*prize, "score", s.prizeScore);
      const auto amount = prize->Double("amount");
      if (!amount) ok = false;
      s.prizeAmount = static_cast<float>(amount.value_or(0));
      // The one optional key: when absent it counts as not signed and does not reject the task.
      s.signedToday = m->Bool("signedToday").value_or(false);
    }
    if (!ok) {
      wslog::Warning("[CashSignData] cash sign-in task ", i, " lacks a key; the list is not used.");
      return false;
    }
    order.push_back(s);
  }
  m_order = std::move(order);
  return true;
}

// Returns the first match, or null if the id is unknown. The pointer leads into m_order, so do not
// keep it past a Clear or the next list update.
const CashSignModule* CashSignData::GetSignItem(int signId) const {
  for (const auto& s : m_order)
    if (s.signId == signId) return &s;
  return nullptr;
}

void CashSignData::SendSignDataRequest() {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || !client->GetRedPacketEntry() || client->BanSendHttp()) return;
  client->Post("{0}/getcashsigndata.php", client->CommonJson().ToString(),
               [](const std::string& text) { Instance().OnSignData(text); });
}

void CashSignData::SendSignRequest(int signId, Done done) {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || client->BanSendHttp()) {
    // The caller gets a default result at once, before this function returns, so it is not left
    // waiting when nothing can be sent.
    if (done) done({});
    return;
  }
  wsnet::JsonWriter w = client->CommonJson();
  w.Add("signId", signId);
  client->Post("{0}/cashsign.php", w.ToString(),
               [done = std::move(done)](const std::string& text) { Instance().OnSign(text, done); });
}

void CashSignData::OnSignData(const std::string& text) {
  wsnet::LogGame::Log("[CashSignData] 请求现金签到数据 jsonString:" + text);
  const auto dict = RedPacketData::ParseSuccessReply(text);
  if (!dict) return;
  if (dict->Has("signList")) {
    const auto list = dict->List("signList");
    // A list that cannot be used ends the handling here, so neither the flag changes nor the
    // refresh hook runs.
    if (!list || !UpdateSignData(*list)) return;
  }
  if (dict->Has("isTodaySigned")) m_isSignToday = dict->Bool("isTodaySigned").value_or(false);
  if (m_refresh) m_refresh();
}

// Each path calls finish exactly once. ParseReply is used here because a refusal also carries data
// to store.
void CashSignData::OnSign(const std::string& text, const Done& done) {
  wsnet::LogGame::Log("[CashSignData] 请求现金签到 jsonString:" + text);
  RedPacketData* client = RedPacketData::Instance();
  const auto finish = [&done](CashSignResult result) {
    if (done) done(result);
  };
  const auto dict = RedPacketData::ParseReply(text);
  if (!dict || !dict->Has("result")) return finish({});
  const auto result = dict->String("result");
  if (result == "error") {
    if (auto list = dict->List("signList")) UpdateSignData(*list);
    // An unreadable value keeps the present flag here, whereas the data reply above falls back to
    // false.
    if (dict->Has("isTodaySigned")) m_isSignToday = dict->Bool("isTodaySigned").value_or(m_isSignToday);
    // The re-login handler shows the server's message of a refusal (status -5).
    const bool told = dict->Int("status") == -5 && !dict->String("retMsg").value_or("").empty();
    if (client) client->RestartLogin(*dict);
    if (m_refresh) m_refresh();
    return finish({false, told});
  }
  if (result != "success") return finish({});
  if (dict->Has("signList")) {
    const auto list = dict->List("signList");
    if (!list || !ReqSignRsp(*list)) return finish({});
  }
  if (dict->Has("isTodaySigned")) {
    // The sign reply sends a JSON boolean.
    const auto v = dict->Get("isTodaySigned");
    // A value of another kind, such as a number, leaves the flag as it was.
    if (v.GetKind() == wsnet::ReplyValue::Kind::Boolean) m_isSignToday = v.AsBool().value_or(false);
  }
  // The hook runs before finish, so listeners have the new state when the caller acts on the
  // result.
  if (m_refresh) m_refresh();
  finish({true, false});
}
