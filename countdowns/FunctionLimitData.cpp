/*
 * Keeps the limits for ads and activities in static state and answers queries with fallbacks where
 * the server has sent nothing. UpdateLimitedCond and UpdateLevelUpRedInterval overwrite that state
 * from replies. BeginAdpWatchCD turns a network's rest length into an end time, which
 * CheckAdsWatchCDTime later tests and removes. The state has no lock, so calls from different
 * threads must not overlap.
 */
#include "countdowns/FunctionLimitData.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <random>

#include "countdowns/JsonNumber.h"
#include "core/Log.h"

namespace {
// No value means no count limits were ever set, which GetAdWatchCountLimit lets a caller tell
// apart from an empty map.
std::optional<std::map<std::string, int>> g_countLimit;
std::map<std::string, int> g_cdLimit;
// End times are absolute, so a new rest length in g_cdLimit does not move a rest already running.
std::map<std::string, FunctionLimitData::TimePoint> g_cdEnd;
std::function<FunctionLimitData::TimePoint()> g_now;

FunctionLimitData::TimePoint Now() {
  return g_now ? g_now() : std::chrono::system_clock::now();
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int ClampInt(long long v) {
  return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

// Entries {"adpId", <field>}: a missing or null field gives -1, an empty id
// is skipped.
std::map<std::string, int> ReadNetworkList(const nlohmann::json& list, const char* field) {
  std::map<std::string, int> result;
  if (!list.is_array()) return result;
  for (const auto& entry : list) {
    if (!entry.is_object()) continue;
    auto id = entry.find("adpId");
    if (id == entry.end()) continue;
    // A numeric id is keyed by its text, so 7 and "7" name the same network.
    std::string name = id->is_string() ? id->get<std::string>() : id->dump();
    if (name.empty() || id->is_null()) continue;
    int value = -1;
    auto f = entry.find(field);
    if (f != entry.end()) {
      if (auto n = buffs::ReadInteger(*f)) value = ClampInt(*n);
    }
    // If an id is repeated, the last entry wins.
    result[name] = value;
  }
  return result;
}

// Fractions lose their decimals: "12.9" stores 12.
void ReadIntField(const nlohmann::json& obj, const char* key, int& target) {
  if (!obj.is_object()) return;
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (auto n = buffs::ReadInteger(*it)) target = ClampInt(*n);
}
}  // namespace

int FunctionLimitData::GetPerAdWatchTimes(const std::string& network) {
  if (!g_countLimit) return 100000;
  auto it = g_countLimit->find(network);
  return it == g_countLimit->end() ? 100000 : it->second;
}

int FunctionLimitData::GetAdpWatchTimeCDLimit(const std::string& network) {
  auto it = g_cdLimit.find(network);
  return it == g_cdLimit.end() ? 10 : it->second;
}

void FunctionLimitData::BeginAdpWatchCD(const std::string& network) {
  auto it = g_cdLimit.find(network);
  // The fallback of 10 from GetAdpWatchTimeCDLimit is not used here. An entry of -1 gives an end
  // one second in the past, so the next check finds the rest over.
  if (it == g_cdLimit.end()) return;
  g_cdEnd[network] = Now() + std::chrono::seconds(it->second);
}

FunctionLimitData::TimePoint FunctionLimitData::GetAdpWatchCDEndTime(const std::string& network) {
  auto it = g_cdEnd.find(network);
  // Without a recorded rest the end is the present moment, so there is no time left to wait.
  return it == g_cdEnd.end() ? Now() : it->second;
}

// True while the network is resting; an end equal to now already counts as over.
bool FunctionLimitData::CheckAdsWatchCDTime(const std::string& network) {
  auto it = g_cdEnd.find(network);
  if (it == g_cdEnd.end()) return false;
  if (it->second > Now()) return true;
  // Once removed, GetAdpWatchCDEndTime reports now instead of the old end.
  g_cdEnd.erase(it);
  return false;
}

void FunctionLimitData::SetAdWatchCountLimit(std::optional<std::map<std::string, int>> limits) {
  g_countLimit = std::move(limits);
}
void FunctionLimitData::SetAdpWatchTimeCDLimit(std::map<std::string, int> limits) {
  g_cdLimit = std::move(limits);
}
const std::optional<std::map<std::string, int>>& FunctionLimitData::GetAdWatchCountLimit() {
  return g_countLimit;
}

int FunctionLimitData::GetLevelUpRedInterval() {
  // The distribution needs min <= max - 1, so an empty or reversed range must leave here. With 60
  // and 90 the result is 60 to 89.
  if (MaxLevelUpRedTime <= MinLevelUpRedTime) return MinLevelUpRedTime;
  static std::mt19937 rng{std::random_device{}()};
  return std::uniform_int_distribution<int>(MinLevelUpRedTime, MaxLevelUpRedTime - 1)(rng);
}

void FunctionLimitData::UpdateLimitedCond(const nlohmann::json& reply) {
  if (!reply.is_object()) {
    wslog::Warning("[FunctionLimitData] Limits reply is not an object; limits unchanged.");
    return;
  }
  if (auto it = reply.find("adpWatchCountLimit"); it != reply.end() && it->is_array()) {
    // The list replaces the whole map, so a network missing from the reply goes back to the
    // fallback of 100000.
    SetAdWatchCountLimit(ReadNetworkList(*it, "count"));
  }
  if (auto it = reply.find("adpWatchIntervalLimit"); it != reply.end() && it->is_array()) {
    SetAdpWatchTimeCDLimit(ReadNetworkList(*it, "interval"));
  }
  // The reply's names do not match the fields: advTriggerRate sets interstitialRate, and
  // advInterstitialRate sets advRewardInterstitialRate.
  if (auto it = reply.find("advTriggerRate"); it != reply.end()) {
    if (auto n = buffs::ReadNumber(*it)) interstitialRate = static_cast<float>(*n);
  }
  if (auto it = reply.find("advInterstitialRate"); it != reply.end()) {
    if (auto n = buffs::ReadNumber(*it)) advRewardInterstitialRate = static_cast<float>(*n);
  }
  // Entries are recognised by position alone. A shorter list leaves the limits of the later
  // positions as they were.
  if (auto it = reply.find("systemLimit"); it != reply.end() && it->is_array()) {
    const auto& list = *it;
    if (list.size() > 0) {
      ReadIntField(list[0], "watchInterval", RedpackSignCooling);
      wslog::Info("[FunctionLimitData] cooling:", RedpackSignCooling);
    }
    if (list.size() > 1) {
      ReadIntField(list[1], "watchInterval", AutoSynthesisCooling);
      ReadIntField(list[1], "cumulTime", AutoSynthesisMax);
    }
    if (list.size() > 2) {
      ReadIntField(list[2], "watchInterval", SpeedUpCooling);
      ReadIntField(list[2], "cumulTime", SpeedUpMaxTime);
    }
    if (list.size() > 3) ReadIntField(list[3], "watchInterval", IllustrationCooling);
  }
}

// Each bound is applied on its own, so min can end up above max; GetLevelUpRedInterval then
// returns min.
void FunctionLimitData::UpdateLevelUpRedInterval(const nlohmann::json& reply) {
  ReadIntField(reply, "minAppearInterval", MinLevelUpRedTime);
  ReadIntField(reply, "maxAppearInterval", MaxLevelUpRedTime);
}

void FunctionLimitData::SetClock(std::function<TimePoint()> now) {
  g_now = std::move(now);
}

// These values must match the initialisers in the header. A clock set through SetClock stays in
// place.
void FunctionLimitData::Reset() {
  g_countLimit.reset();
  g_cdLimit.clear();
  g_cdEnd.clear();
  interstitialRate = 0.2f;
  advRewardInterstitialRate = 0.3f;
  RedpackDialMaxTimes = -1;
  RedpackSignCooling = -1;
  AutoSynthesisCooling = AutoSynthesisMax = 0;
  SpeedUpCooling = SpeedUpMaxTime = 0;
  IllustrationCooling = 0;
  MinLevelUpRedTime = MaxLevelUpRedTime = 60;
}
