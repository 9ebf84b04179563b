/*
 * Keeps the sign-in streak and ad counters in UserDefault and judges days by a server time held in
 * memory. InitSignTimes stores the server's text together with the device clock at that moment,
 * and GetServerTime adds the time elapsed since. UpdateSignDay takes the streak position from
 * GetCurSignDay, which in turn asks IsTodaySigned; without a server time it changes nothing.
 */
#include "net/DataManager.h"

#include "core/Log.h"
#include "net/ICashHooks.h"
#include "net/IViewOpener.h"
#include "net/LogGame.h"
#include "net/NCommonHelper.h"
#include "net/RedPacketData.h"
#include "storage/UserDefault.h"

namespace wsnet {

namespace {

struct Mirror {
  std::optional<std::string> serverTime;
  std::int64_t curNowTimeMs = 0;  // device UTC clock when serverTime was set
};

Mirror& State() {
  static Mirror mirror;
  return mirror;
}

// Networks whose counters ResetTimes clears.
constexpr const char* kNetworks[] = {"BUAds", "GDT", "Sigmob", "IronSource", "Admob", "Unity"};

bool NotBefore(const NDateTime& a, const NDateTime& b) {
  return a.year >= b.year && a.month >= b.month && a.day >= b.day;
}

}  // namespace

void DataManager::InitSignTimes(const std::string& server) {
  LogGame::Log("[DataManager] InitSignTimes:" + server);
  State().serverTime = server;
  State().curNowTimeMs = NCommonHelper::Clock().NowUtcMs();
  if (RedPacketData* client = RedPacketData::Instance()) client->Views().RefreshSignMarker();
}

void DataManager::Reset() {
  State() = Mirror{};
}

const std::optional<std::string>& DataManager::ServerTimeText() {
  return State().serverTime;
}

std::optional<NDateTime> DataManager::GetServerTime() {
  if (!State().serverTime) return std::nullopt;
  const auto base = NDateTime::Parse(*State().serverTime);
  if (!base) return std::nullopt;
  // The division drops part seconds: 90500 ms after InitSignTimes, 90 s are added to the base.
  const std::int64_t elapsedMs = NCommonHelper::Clock().NowUtcMs() - State().curNowTimeMs;
  return NDateTime::FromSeconds(base->ToSeconds() + elapsedMs / 1000);
}

std::optional<int> DataManager::GetNextDayRemainSeconds() {
  const auto now = GetServerTime();
  if (!now) return std::nullopt;
  // At 23:59:50 this is 86400 - 86390 = 10; at midnight exactly it is 86400, not 0.
  return 86400 - now->SecondsOfDay();
}

bool DataManager::IsTodaySigned() {
  const std::string last = UserDefault::getInstance().getStringForKey("LastSignTime", "");
  LogGame::Log("[DataManager] LastSignTime:" + last);
  if (last.empty()) return false;
  const auto now = GetServerTime();
  // With a recorded sign-in but no server time the day counts as signed, so GetCurSignDay returns
  // the stored count less one.
  if (!now) return true;
  const auto signedAt = NDateTime::Parse(last);
  if (!signedAt) return false;
  if (signedAt->year < now->year) return false;
  return signedAt->month >= now->month && signedAt->day >= now->day;
}

// Gives a zero-based position in the seven-day cycle. With 3 stored and the last sign-in
// yesterday, days is 1 and the result is 3; a gap of two days resets it to 0. After today's
// sign-in the store holds 4 and a - 1 gives 3 again. A full count of 7 wraps to 0 the next day.
int DataManager::GetCurSignDay() {
  auto& store = UserDefault::getInstance();
  int a = store.getIntegerForKey(SEVEN_DAY_SIGN, 0);
  const std::string last = store.getStringForKey("LastSignTime", "");
  const auto now = GetServerTime();
  if (!last.empty() && now) {
    const auto signedAt = NDateTime::Parse(last);
    if (!signedAt) {
      a = 0;
    } else if (!NotBefore(*signedAt, *now)) {
      const std::int64_t days = (now->Date().ToSeconds() - signedAt->Date().ToSeconds()) / 86400;
      if (days > 1) a = 0;
    }
  }
  if (IsTodaySigned()) return a - 1;
  return a < 7 ? a : 0;
}

void DataManager::UpdateSignDay() {
  const auto now = GetServerTime();
  if (!now) {
    wslog::Warning("[DataManager] UpdateSignDay without a server time; the streak is not advanced");
    return;
  }
  auto& store = UserDefault::getInstance();
  // The count must be worked out before LastSignTime is written: afterwards today counts as
  // signed, GetCurSignDay is one lower and the streak would not advance. For the same reason a
  // second call on one day stores the same count.
  store.setIntegerForKey(SEVEN_DAY_SIGN, GetCurSignDay() + 1);
  LogGame::Log("[DataManager] UpdateSignDay()" + now->Format());
  store.setStringForKey("LastSignTime", now->Format());
  if (RedPacketData* client = RedPacketData::Instance()) client->Views().RefreshSignMarker();
}

void DataManager::ResetDay() {
  auto& store = UserDefault::getInstance();
  store.setIntegerForKey(SEVEN_DAY_SIGN, 0);
  store.setStringForKey("LastSignTime", "");
}

void DataManager::UpdateAdTimes(const std::string& adKey) {
  auto& store = UserDefault::getInstance();
  store.setIntegerForKey(adKey + "count", store.getIntegerForKey(adKey + "count", 0) + 1);
}

bool DataManager::IsRemainAdCount(const std::string& adKey) {
  const RedPacketData* client = RedPacketData::Instance();
  const int limit = client ? client->Cash().GetPerAdWatchTimes(adKey) : 0;
  return UserDefault::getInstance().getIntegerForKey(adKey + "count", 0) < limit;
}

bool DataManager::IsRemainAdCount(int buffEnum) {
  if (buffEnum == buffs::kGDTAdCooldown) return IsRemainAdCount(std::string("GDT"));
  if (buffEnum == buffs::kBuadAdCooldown) return IsRemainAdCount(std::string("BUAds"));
  return false;
}

void DataManager::ResetTimes() {
  for (const char* network : kNetworks)
    UserDefault::getInstance().setIntegerForKey(std::string(network) + "count", 0);
}

}  // namespace wsnet
