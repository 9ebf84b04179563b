/*
 * Holds the wheel's prizes and counts and talks to the server about them. The first successful
 * data reply with a prize list fills everything; later ones refresh the count of all players'
 * spins, while the player's own counts follow from the spin replies. A spin reply is stored first,
 * counts and then score, and reported to the listener afterwards, because the wheel screen reads
 * the new values back while handling it. Replies go through Instance(), so they always land in the
 * one shared object.
 */
#include "activities/wheel/WheelData.h"

#include <cstdio>

#include "core/Log.h"
#include "net/IViewOpener.h"
#include "net/LogGame.h"
#include "net/RedPacketData.h"
#include "net/envelope/JsonWriter.h"

using wsnet::RedPacketData;
using wsnet::ReplyDict;
using wsnet::ReplyValue;

namespace {

// A key that is absent and one that is not an integer both give the fallback. Callers pass 0 to
// start a count afresh and -1 to make UpdateCount keep the old one.
int CountOr(const ReplyDict& dict, const char* key, int missing) {
  if (!dict.Has(key)) return missing;
  return dict.Int(key).value_or(missing);
}

const char* const kPlaces[] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};

}  // namespace

WheelData& WheelData::Instance() {
  static WheelData instance;
  return instance;
}

// Dropping _bInitData makes the next request a full load again. The listener and the check
// constants are kept.
void WheelData::Clear() {
  _wheelData.clear();
  _bInitData = false;
  _rotateCount = _dailyRotateCount = _allPlayersRotateCount = _maxRotateCount = 0;
  m_wheelEnabled = false;
}

// Replaces the prizes, numbering slots by their position in the list. Negative counts become 0.
void WheelData::UpdateData(const std::vector<ReplyValue>& prizeList, int rotateCount, int dailyCount,
                           int allCount) {
  _rotateCount = std::max(0, rotateCount);
  _dailyRotateCount = std::max(0, dailyCount);
  _allPlayersRotateCount = std::max(0, allCount);
  _wheelData.clear();
  int slot = 0;
  for (const auto& value : prizeList) {
    const auto map = value.AsMap();
    const auto id = map ? map->Int("prizeId") : std::nullopt;
    const auto prize = map ? map->Int("prize") : std::nullopt;
    if (!id || !prize) {
      wslog::Warning("[WheelData] prize ", slot, " is not a prize; the rest of the list is skipped.");
      // Stops instead of skipping, since skipping would move the later prizes into the wrong
      // slots. If the third entry is bad, slots 0 and 1 remain, and the data still counts as
      // loaded.
      break;
    }
    WheelModule m{*id, map->String("descr").value_or(""), *prize, map->Double("probability").value_or(-1)};
    _wheelData[slot++] = std::move(m);
  }
  _bInitData = true;
}

void WheelData::UpdateCount(int rotateCount, int dailyCount, int allCount) {
  if (rotateCount >= 0) _rotateCount = rotateCount;
  if (dailyCount >= 0) _dailyRotateCount = dailyCount;
  if (allCount >= 0) _allPlayersRotateCount = allCount;
}

void WheelData::SetMaxLotteryTime(int times) {
  wsnet::LogGame::Log("SetMaxLotteryTime:" + std::to_string(times));
  _maxRotateCount = times;
}

// Returns -1 for an unknown prize. If an id occurs twice, the lowest slot wins, because the map is
// walked in key order.
int WheelData::GetPrizeIndex(int prizeId) const {
  for (const auto& [slot, m] : _wheelData)
    if (m.prizeId == prizeId) return slot;
  return -1;
}

int WheelData::GetPrizeById(int prizeId) const {
  const int slot = GetPrizeIndex(prizeId);
  return slot < 0 ? 0 : _wheelData.at(slot).prize;
}

std::string WheelData::GetPrizeDes(int prizeId) const {
  const int slot = GetPrizeIndex(prizeId);
  return slot < 0 ? std::string() : _wheelData.at(slot).descr;
}

// Takes both values or neither. A base of 0 would make Seccode divide by zero, a base of 1 would
// turn every code into 0, and a negative constant could give a negative code.
void WheelData::SetSeccodeConstants(long long constant, long long base) {
  if (constant < 0 || base < 2) {
    wslog::Warning("[WheelData] spin check constants ", constant, "/", base, " are unusable; kept the others.");
    return;
  }
  m_seccodeConstant = constant;
  m_seccodeBase = base;
}

// Uses the total spin count, not today's, with integer division. With the default constants a
// count of 0 gives 1000003 % 99991 = 93, and a count of 4 gives (4 + 200000) % 99991 = 22. Stored
// counts are never negative, so count + 1 is at least 1.
int WheelData::Seccode() const {
  const long long count = _rotateCount;
  return static_cast<int>((count + m_seccodeConstant / (count + 1)) % m_seccodeBase);
}

// The line breaks in the result are a backslash and the letter n, as in OddsText, so whoever
// displays it has to convert them.
std::string WheelData::DialRuleText() const {
  if (_wheelData.size() < 6) return "";
  std::string labels[6];
  for (int i = 0; i < 6; ++i) labels[i] = _wheelData.count(i) ? _wheelData.at(i).descr : "";
  std::string text = "1.100 points for each spin.\\n\\n2.";
  for (int i = 0; i < 6; ++i)
    text += std::string(kPlaces[i]) + " Prize: " + labels[i] + (i < 5 ? "; " : "");
  text +=
      "\\n\\n3. Points will be directly added to your account, Real reward please fill in your address\\n\\n"
      "4.Each spin will get 1 ad point, 4 points will show an ad.\\n\\n"
      "5.The final interpretation right of this activity belongs to our company.";
  return text;
}

std::string WheelData::OddsText() const {
  std::string text;
  for (const auto& [slot, m] : _wheelData) {
    // A negative probability means the server published none, and kPlaces has names for six slots
    // only. The value is a fraction: 0.001 prints as 0.10%.
    if (m.probability < 0 || slot >= 6) continue;
    char chance[32];
    std::snprintf(chance, sizeof chance, "%.2f%%", m.probability * 100.0);
    if (!text.empty()) text += "\\n";
    text += std::string(kPlaces[slot]) + " Prize: " + m.descr + "  " + chance;
  }
  return text;
}

void WheelData::SendGetWheelDataRequest() {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || !client->GetRedPacketEntry() || client->BanSendHttp()) return;
  // Fixed when the request is sent, not when the reply comes: two requests sent before the first
  // reply are both handled as full loads.
  const bool isUpdate = _bInitData;
  client->Post("{0}getwheeldata.php", client->CommonJson().ToString(),
               [isUpdate](const std::string& text) { Instance().OnWheelData(text, isUpdate); });
}

// Neither the daily limit nor the video is checked here; the wheel screen does that before
// calling. The code is computed from the count stored at this moment.
void WheelData::SendWheelRequest() {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || client->BanSendHttp()) return;
  wsnet::JsonWriter w = client->CommonJson();
  w.Add("seccode", Seccode());
  client->Post("{0}rotatewheel.php", w.ToString(), [](const std::string& text) { Instance().OnWheelReply(text); });
}

void WheelData::OnWheelData(const std::string& text, bool isUpdate) {
  wsnet::LogGame::Log("[WheelData] 请求幸运大抽奖数据 jsonString:" + text);
  const auto dict = RedPacketData::ParseSuccessReply(text);
  if (!dict) return;
  // A refresh takes over the count of all players alone; prizes, the wheel's switch and the daily
  // limit are left as the full load set them.
  if (isUpdate) {
    UpdateCount(-1, -1, CountOr(*dict, "allPlayersRotateCount", -1));
    if (m_listener.countsChanged) m_listener.countsChanged();
    return;
  }
  const int rotate = CountOr(*dict, "rotateCount", 0), daily = CountOr(*dict, "dailyRotateCount", 0),
            all = CountOr(*dict, "allPlayersRotateCount", 0);
  if (dict->Has("wheelEnabled")) m_wheelEnabled = dict->Bool("wheelEnabled").value_or(false);
  // Without a prize list the counts are not stored and _bInitData stays false, so the next request
  // is a full load again.
  if (dict->Has("prizeList")) {
    const auto list = dict->List("prizeList");
    if (!list) {
      wslog::Warning("[WheelData] \"prizeList\" is not a list.");
      return;
    }
    UpdateData(*list, rotate, daily, all);
  }
  if (dict->Has("dailyRotateCountLimit")) SetMaxLotteryTime(dict->Int("dailyRotateCountLimit").value_or(0));
  if (m_listener.countsChanged) m_listener.countsChanged();
}

void WheelData::OnWheelReply(const std::string& text) {
  RedPacketData* client = RedPacketData::Instance();
  // Comes before any return, so the indicator goes away even when the reply cannot be read.
  if (client) client->Views().HideBusyIndicator();
  wsnet::LogGame::Log("[WheelData] 请求抽奖 jsonString:" + text);
  const auto dict = RedPacketData::ParseReply(text);
  if (!dict || !dict->Has("result")) return;
  const auto result = dict->String("result");
  if (result == "error") {
    if (m_listener.spinError) m_listener.spinError();
    if (client) client->RestartLogin(*dict);
    return;
  }
  if (result != "success") return;
  // Stored before the listener hears of the spin, since WheelUpdate shows today's count and the
  // next Seccode depends on the total. A count missing from the reply keeps its old value.
  UpdateCount(CountOr(*dict, "rotateCount", -1), CountOr(*dict, "dailyRotateCount", -1),
              CountOr(*dict, "allPlayersRotateCount", -1));
  if (m_listener.countsChanged) m_listener.countsChanged();
  int addScore = 0;
  // A reply without a score still counts as a spin, with a gain of 0. A score that lacks its
  // companions ends the handling here: the counts are kept, but no result is reported.
  if (dict->Has("score")) {
    const auto score = dict->Int("score");
    const auto msgId = dict->Int("msgId");
    const auto changes = dict->List("changeScoreList");
    if (!score || !msgId || !changes) {
      wslog::Warning("[WheelData] spin: \"score\" comes without \"msgId\" or \"changeScoreList\".");
      return;
    }
    std::vector<int> gains;
    // An unreadable entry becomes 0, so the list keeps its length and order.
    for (const auto& v : *changes) gains.push_back(v.AsInt().value_or(0));
    if (client) addScore = std::max(0, client->UpdateScore(*score, *msgId, gains, false));
  }
  const auto prizeId = dict->Int("prizeId");
  if (!prizeId) {
    wslog::Warning("[WheelData] spin: the reply names no \"prizeId\".");
    return;
  }
  if (m_listener.spinResult) m_listener.spinResult(*prizeId, addScore);
  RedPacketData::SendPlayerEvent(100, 1001, 0, 1);
}
