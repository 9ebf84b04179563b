/*
 * Reports attribution events to the SDK and decides from stored settings when watch milestones and
 * return visits are due. Initialize comes first: it takes the SDK, stores the install time and
 * makes the first retention check. Each TrackWatchAd then raises the stored count and repeats that
 * check with the video flag set. The SDK, clock, conversion and listener are shared by all
 * callers. Without an SDK, TrackEvent still reaches AppLogSDK, while Purchase does nothing.
 */
#include "ads/AppsflyerMgr.h"

#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>

#include "ads/AppLogSDK.h"
#include "core/Log.h"
#include "storage/UserDefault.h"

namespace {
IAttributionSdk* g_sdk = nullptr;
AppsflyerMgr::Clock g_now;
std::optional<IAttributionSdk::Conversion> g_conversion;
std::function<void(const IAttributionSdk::Conversion&)> g_conversionListener;

std::chrono::system_clock::time_point Now() {
  return g_now ? g_now() : std::chrono::system_clock::now();
}

std::tm LocalTm(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return tm;
}

std::string FormatLocal(std::chrono::system_clock::time_point t) {
  std::tm tm = LocalTm(t);
  std::ostringstream out;
  out << std::put_time(&tm, "%Y-%m-%d %H:%M:%S");
  return out.str();
}

// Reads back the text written by FormatLocal, in local time; empty when it does not parse or is no
// valid time.
std::optional<std::tm> ParseLocal(const std::string& text) {
  std::tm tm{};
  std::istringstream in(text);
  in >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
  if (in.fail()) return std::nullopt;
  // A negative value lets mktime work out whether daylight saving applied at that time.
  tm.tm_isdst = -1;
  std::tm copy = tm;
  if (std::mktime(&copy) == static_cast<std::time_t>(-1)) return std::nullopt;
  return copy;  // mktime fills tm_yday
}
}  // namespace

const std::map<int, std::string>& AppsflyerMgr::watchAdsEvents() {
  static const std::map<int, std::string> events = {
      {5, "video5"},   {10, "video10"}, {15, "video15"},  {20, "video20"}, {25, "video25"},
      {30, "video30"}, {40, "video40"}, {50, "video50"},  {60, "video60"}, {70, "video70"},
      {80, "video80"}, {90, "video90"}, {100, "video100"}};
  return events;
}

void AppsflyerMgr::Initialize(IAttributionSdk* sdk, const Config& config) {
  g_sdk = sdk;
  // Cleared before Init, so a conversion delivered during Init is not wiped afterwards.
  g_conversion.reset();
  if (g_sdk != nullptr) {
    g_sdk->Init(config.devKey, config.appId, config.debug, [](const IAttributionSdk::Conversion& c) {
      g_conversion = c;
      wslog::Info("[AppsflyerMgr] Install channel: ", c.mediaSource);
      if (g_conversionListener) g_conversionListener(c);
    });
  }
  UserDefault& settings = UserDefault::getInstance();
  // Written only while empty, so later starts keep the first install time. TrackRetain below
  // relies on it being there.
  if (settings.getStringForKey(kInstallTime, "").empty()) {
    settings.setStringForKey(kInstallTime, FormatLocal(Now()));
  }
  TrackRetain(false);
}

void AppsflyerMgr::Shutdown() {
  g_sdk = nullptr;
  g_conversion.reset();
  g_conversionListener = nullptr;
}

void AppsflyerMgr::SetClock(Clock now) {
  g_now = std::move(now);
}

void AppsflyerMgr::TrackEvent(const std::string& name, const std::string& value) {
  if (g_sdk != nullptr) g_sdk->TrackEvent(name, {{name, value}});
  AppLogSDK::Event(name);
}

void AppsflyerMgr::Purchase(const std::string& productId, const std::string& value) {
  if (g_sdk == nullptr) return;
  g_sdk->TrackEvent("af_purchase", {{"af_revenue", value},
                                    {"af_content_type", "category_a"},
                                    {"af_content_id", productId},
                                    {"af_currency", "USD"}});
}

void AppsflyerMgr::TrackWatchAd() {
  UserDefault& settings = UserDefault::getInstance();
  const int count = settings.getIntegerForKey(kWatchCount, 0) + 1;
  settings.setIntegerForKey(kWatchCount, count);
  // The count is stored before the lookup and must hit a milestone exactly: the 10th video sends
  // video10, the 11th sends nothing from this table.
  auto milestone = watchAdsEvents().find(count);
  if (milestone != watchAdsEvents().end()) TrackEvent(milestone->second, "1");
  if (count <= 5) TrackEvent("video" + std::to_string(count), "1");
  TrackRetain(true);
}

// Sends each of the two retention events at most once per stored settings, on any local calendar
// day after the install day. Once the video event is out nothing remains to report, hence the
// early return.
void AppsflyerMgr::TrackRetain(bool isAd) {
  UserDefault& settings = UserDefault::getInstance();
  if (settings.getBoolForKey(kDay2Video, false)) return;
  const std::string installText = settings.getStringForKey(kInstallTime, "");
  if (installText.empty()) return;
  auto install = ParseLocal(installText);
  if (!install) {
    wslog::Warning("[AppsflyerMgr] Stored install time is unreadable.");
    return;
  }
  const std::tm now = LocalTm(Now());
  // Compares calendar days, not 24-hour spans: an install shortly before midnight counts as a day
  // old just after it. The year is tested first because tm_yday restarts: day 364 of one year and
  // day 0 of the next is still a later day.
  const bool laterDay =
      now.tm_year > install->tm_year || (now.tm_year == install->tm_year && now.tm_yday > install->tm_yday);
  if (!laterDay) return;
  if (!settings.getBoolForKey(kDay2, false)) {
    TrackEvent(kDay2, "1");
    settings.setBoolForKey(kDay2, true);
  }
  // A first video on a later day can send both events in one call, the plain one first.
  if (isAd) {
    TrackEvent(kDay2Video, "1");
    settings.setBoolForKey(kDay2Video, true);
  }
  settings.SaveAll();
}

bool AppsflyerMgr::HasConversion() {
  return g_conversion.has_value();
}

// Returns an empty conversion until one has arrived; HasConversion tells the two cases apart.
const IAttributionSdk::Conversion& AppsflyerMgr::GetConversion() {
  static const IAttributionSdk::Conversion empty;
  return g_conversion ? *g_conversion : empty;
}

// Replaces the previous listener. A conversion that arrived earlier is not replayed, so check
// HasConversion as well.
void AppsflyerMgr::SetConversionListener(std::function<void(const IAttributionSdk::Conversion&)> listener) {
  g_conversionListener = std::move(listener);
}
