/*
 * Keeps the level prizes in memory by type and fills them from server replies. A request posts its
 * JSON and its callback hands the reply text to a handler, which passes it through SuccessfulReply
 * and ApplyPrizeList into UpdateLevelRedData; GetLevelRedprizeId and GetPrize then read the stored
 * lists without asking the server. A claim reply can also carry a new score, which goes on to the
 * client.
 */
#include "activities/redpacket/LevelRedData.h"

#include <optional>

#include "countdowns/FunctionLimitData.h"
#include "core/Log.h"
#include "net/IViewOpener.h"
#include "net/LogGame.h"
#include "net/RedPacketData.h"
#include "net/envelope/JsonWriter.h"

using wsnet::RedPacketData;
using wsnet::ReplyDict;
using wsnet::ReplyValue;

namespace {

// A level-prize reply that said "success"; an "error" goes to the client's
// shared handler, anything else (or nothing readable) is dropped.
std::optional<ReplyDict> SuccessfulReply(const std::string& text, RedPacketData* client) {
  auto dict = RedPacketData::ParseReply(text);
  if (!dict || !dict->Has("result")) return std::nullopt;
  const auto result = dict->String("result");
  // Both handlers stop on an empty result, so an error reply changes no prize and no score; the
  // login restart needs a client.
  if (result == "error") {
    wsnet::LogGame::Log("[LevelRedData] QueryBan Error");
    if (client) client->RestartLogin(*dict);
    return std::nullopt;
  }
  if (result != "success") return std::nullopt;
  return dict;
}

}  // namespace

LevelRedData& LevelRedData::Instance() {
  static LevelRedData instance;
  return instance;
}

// The pointer leads into the stored vector, so it must not be kept across an update or Clear.
const LevelRedModule* LevelRedData::TypePrizes::Find(int prizeId) const {
  for (const auto& m : ordered)
    if (m.prizeId == prizeId) return &m;
  return nullptr;
}

std::optional<LevelRedModule> LevelRedData::ParseModule(const ReplyValue& value) {
  const auto map = value.AsMap();
  if (!map) return std::nullopt;
  const auto type = map->Int("type"), prizeId = map->Int("prizeId"), level = map->Int("level"),
             prize = map->Int("prize"), status = map->Int("status");
  // All five numbers are required; an entry with one missing is refused rather than filled with
  // zeros.
  if (!type || !prizeId || !level || !prize || !status) return std::nullopt;
  return LevelRedModule{*type, *prizeId, *level, *prize, *status};
}

bool LevelRedData::UpdateLevelRedData(const std::vector<ReplyValue>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto module = ParseModule(list[i]);
    if (!module) {
      wslog::Warning("[LevelRedData] Level prize ", i, " is not a prize; the rest of the list is skipped.");
      return false;
    }
    // Only the type of the first entry is emptied. With entries of types 0, 0, 1 the old type 0
    // prizes go, while the type 1 entry is merged into those already held. An empty list clears
    // nothing and still returns true.
    if (i == 0) {
      if (auto it = _LevelRedData.find(module->type); it != _LevelRedData.end()) it->second.ordered.clear();
    }
    auto& prizes = _LevelRedData[module->type].ordered;
    // A repeated id replaces the earlier entry, as a map keyed by id would.
    bool replaced = false;
    // Replacing in place keeps the position, which matters because GetLevelRedprizeId takes the
    // first available prize: ids 7, 8, 7 are stored as 7, 8 with the later data for 7.
    for (auto& m : prizes)
      if (m.prizeId == module->prizeId) m = *module, replaced = true;
    if (!replaced) prizes.push_back(*module);
  }
  return true;
}

int LevelRedData::GetLevelRedprizeId(int type) const {
  auto it = _LevelRedData.find(type);
  // An unknown type and a type with no available prize both give -1; FlyRedpack::WorkAgain relies
  // on this by testing for >= 0.
  if (it == _LevelRedData.end()) return -1;
  for (const auto& m : it->second.ordered)
    if (m.status == kStatusAvailable) return m.prizeId;
  return -1;
}

int LevelRedData::GetPrize(int type, int prizeId) const {
  auto it = _LevelRedData.find(type);
  if (it == _LevelRedData.end()) return 0;
  const LevelRedModule* m = it->second.Find(prizeId);
  return m && m->status == kStatusAvailable ? m->prize : 0;
}

bool LevelRedData::ApplyPrizeList(const ReplyDict& dict, const char* handler) {
  // A reply without a list counts as accepted, so the handlers go on to its other fields; a list
  // of the wrong kind stops them.
  if (!dict.Has("prizeList")) return true;
  const auto list = dict.List("prizeList");
  if (!list) {
    wslog::Warning("[LevelRedData] ", handler, ": \"prizeList\" is not a list.");
    return false;
  }
  return UpdateLevelRedData(*list);
}

void LevelRedData::SendGetLevePrizeRequest(int type) {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || !client->GetRedPacketEntry() || client->BanSendHttp()) return;
  wsnet::JsonWriter w = client->CommonJson();
  w.Add("type", type);
  client->Post("{0}getlevelprizedata.php", w.ToString(),
               [](const std::string& text) { Instance().OnLevelPrizeData(text); });
}

void LevelRedData::SendClaimLevelPrizeRequest(int prizeId, int type) {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || client->BanSendHttp()) return;
  // Sending leaves the stored prize as it is. Its status changes only when a reply brings a list,
  // so until then GetPrize still returns its points.
  wsnet::JsonWriter w = client->CommonJson();
  w.Add("prizeId", prizeId).Add("type", type);
  client->Post("{0}claimlevelprize.php", w.ToString(),
               [](const std::string& text) { Instance().OnClaimLevelPrize(text); });
}

void LevelRedData::OnLevelPrizeData(const std::string& text) {
  wsnet::LogGame::Log("[LevelRedData] 请求红包数据 jsonString:" + text);
  RedPacketData* client = RedPacketData::Instance();
  const auto dict = SuccessfulReply(text, client);
  if (!dict) return;
  // A refused list also keeps the intervals from being set, though the entries before the bad one
  // stay stored.
  if (!ApplyPrizeList(*dict, "LevelPrizeData")) return;
  if (dict->Has("minAppearInterval")) {
    if (auto v = dict->Int("minAppearInterval")) FunctionLimitData::SetMinLevelUpRedTime(*v);
  }
  if (dict->Has("maxAppearInterval")) {
    if (auto v = dict->Int("maxAppearInterval")) FunctionLimitData::SetMaxLevelUpRedTime(*v);
  }
}

void LevelRedData::OnClaimLevelPrize(const std::string& text) {
  RedPacketData* client = RedPacketData::Instance();
  // The busy indicator goes first, whatever the reply is.
  if (client) client->Views().HideBusyIndicator();
  wsnet::LogGame::Log("[LevelRedData] 请求领取红包 jsonString:" + text);
  const auto dict = SuccessfulReply(text, client);
  if (!dict) return;
  if (!ApplyPrizeList(*dict, "ClaimLevelPrize")) return;
  if (!dict->Has("score") || client == nullptr) return;
  const auto score = dict->Int("score");
  const auto msgId = dict->Int("msgId");
  const auto changes = dict->List("changeScoreList");
  // The score is passed on only together with its message id and change list; the prizes are
  // already updated by then.
  if (!score || !msgId || !changes) {
    wslog::Warning(
        "[LevelRedData] ClaimLevelPrize: \"score\" comes without \"msgId\" or \"changeScoreList\".");
    return;
  }
  std::vector<int> gains;
  // An unreadable change becomes 0 instead of being dropped, so the gains keep the length and
  // order of the server's list.
  for (const auto& v : *changes) gains.push_back(v.AsInt().value_or(0));
  client->UpdateScore(*score, *msgId, gains, true);
}
