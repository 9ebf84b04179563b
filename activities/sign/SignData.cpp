/*
 * Keeps the server's timed sign-in slots and carries out the two requests that change them. Each
 * request posts through RedPacketData, and its reply comes back to the singleton, which parses it,
 * rebuilds the slots and calls the refresh listener. The same slots are held twice, in a map by id
 * and in a vector in reply order, and Rebuild replaces both together.
 */
#include "activities/sign/SignData.h"

#include "core/Log.h"
#include "net/LogGame.h"
#include "net/RedPacketData.h"
#include "net/envelope/JsonWriter.h"

using wsnet::RedPacketData;
using wsnet::ReplyDict;
using wsnet::ReplyValue;

SignData& SignData::Instance() {
  static SignData instance;
  return instance;
}

void SignData::Clear() {
  _SignData.clear();
  m_order.clear();
  _bInitSignData = false;
}

// Works on local containers and swaps them in only after every entry has parsed, so one bad entry
// leaves the old slots intact. An empty list is valid and empties both.
bool SignData::Rebuild(const std::vector<ReplyValue>& list) {
  std::map<int, SignModule> slots;
  std::vector<SignModule> order;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto m = list[i].AsMap();
    const auto id = m ? m->Int("signId") : std::nullopt;
    const auto begin = m ? m->Int("beginHour") : std::nullopt;
    const auto interval = m ? m->Int("intervalHour") : std::nullopt;
    const auto prize = m ? m->Int("prize") : std::nullopt;
    const auto rep = m ? m->Int("repPrize") : std::nullopt;
    const auto status = m ? m->Int("status") : std::nullopt;
    if (!id || !begin || !interval || !prize || !rep || !status) {
      wslog::Warning("[SignData] sign slot ", i, " is not a slot; the list is not used.");
      return false;
    }
    SignModule s{*id, *begin, *interval, *prize, *rep, *status};
    // On a repeated signId the first entry wins; skipping the vector too keeps both containers on
    // the same set.
    if (!slots.emplace(s.signId, s).second) continue;
    order.push_back(s);
  }
  _SignData = std::move(slots);
  m_order = std::move(order);
  return true;
}

// Only this path marks the data as initialised; a list from a sign reply does not.
bool SignData::UpdateSignData(const std::vector<ReplyValue>& list) {
  if (!Rebuild(list)) return false;
  _bInitSignData = true;
  return true;
}

bool SignData::ReqSignRsp(const std::vector<ReplyValue>& list) {
  return Rebuild(list);
}

bool SignData::GetSignState() const {
  for (const auto& [id, s] : _SignData)
    if (s.status == 1 || s.status == 2) return true;
  return false;
}

void SignData::SendSignDataRequest(bool update) {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || !client->GetRedPacketEntry() || client->BanSendHttp()) return;
  // Once a list has arrived, only an update asks again. A failed first request leaves the flag
  // unset, so the next call retries.
  if (_bInitSignData && !update) return;
  client->Post("{0}getsigndata.php", client->CommonJson().ToString(),
               [update](const std::string& text) { Instance().OnSignData(text, update); });
}

void SignData::SendSignRequest(int signId, int mode) {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || client->BanSendHttp()) return;
  wsnet::JsonWriter w = client->CommonJson();
  w.Add("signId", signId).Add("mode", mode);
  client->Post("{0}sign.php", w.ToString(), [mode](const std::string& text) { Instance().OnSign(text, mode); });
}

void SignData::OnSignData(const std::string& text, bool update) {
  wsnet::LogGame::Log("[SignData] 请求签到数据 jsonString:" + text);
  const auto dict = RedPacketData::ParseSuccessReply(text);
  if (!dict) return;
  if (dict->Has("signList")) {
    // An unreadable list ends here without a refresh, while a reply with no list at all still
    // refreshes.
    const auto list = dict->List("signList");
    if (!list || !UpdateSignData(*list)) return;
  }
  if (update && m_refresh) m_refresh();
}

void SignData::OnSign(const std::string& text, int mode) {
  wsnet::LogGame::Log("[SignData] 请求签到 jsonString:" + text);
  RedPacketData* client = RedPacketData::Instance();
  // ParseReply rather than ParseSuccessReply, because an "error" reply is still needed for its
  // slots and for RestartLogin.
  const auto dict = RedPacketData::ParseReply(text);
  if (!dict || !dict->Has("result")) return;
  const auto result = dict->String("result");
  if (result == "error") {
    // A refusal still carries the day's slots as the server sees them.
    if (auto list = dict->List("signList")) ReqSignRsp(*list);
    if (m_refresh) m_refresh();
    if (client) client->RestartLogin(*dict);
    return;
  }
  if (result != "success") return;
  if (dict->Has("score") && client) {
    const auto score = dict->Int("score");
    const auto msgId = dict->Int("msgId");
    const auto changes = dict->List("changeScoreList");
    // The score is applied only when all three values are readable; otherwise it stays as it was
    // and the slots are still updated.
    if (score && msgId && changes) {
      std::vector<int> gains;
      // A non-integer entry becomes 0, so the gains keep their count and positions.
      for (const auto& v : *changes) gains.push_back(v.AsInt().value_or(0));
      client->UpdateScore(*score, *msgId, gains, true);
    } else {
      wslog::Warning("[SignData] sign: \"score\" comes without \"msgId\" or \"changeScoreList\".");
    }
  }
  if (dict->Has("signList")) {
    if (const auto list = dict->List("signList")) ReqSignRsp(*list);
  }
  (void)mode;
  // Comes last so that the listener sees both the new score and the new slots.
  if (m_refresh) m_refresh();
}
