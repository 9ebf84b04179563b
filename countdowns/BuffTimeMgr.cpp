/*
 * Keeps countdowns by kind, saves them as JSON and takes off the time spent away after a restart.
 * GetInstance loads the file on first use; InitWorking then subtracts the absence, drops what has
 * run out and, if asked, starts timers for the rest. AddBuffTime starts a timer for a kind not yet
 * listed. A timer shares its item with m_itemList and receives a step that removes the kind again.
 * The clock, path and callbacks are globals, so they survive ResetInstance.
 */
#include "countdowns/BuffTimeMgr.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <utility>

#include "core/AtomicFile.h"
#include "countdowns/FunctionLimitData.h"
#include "countdowns/NTimerItem.h"
#include "core/Log.h"
#include "storage/UserDefault.h"

namespace {
std::unique_ptr<BuffTimeMgr> g_instance;
std::string g_savePath = std::string(".") + BuffTimeMgr::kFileName;
BuffTimeMgr::Clock g_now;
std::function<void()> g_flyPackAgain;
std::function<bool(const std::string&)> g_remainAdCount;

std::chrono::system_clock::time_point Now() {
  return g_now ? g_now() : std::chrono::system_clock::now();
}

// Local date and time as "YYYY-MM-DD HH:MM:SS".
std::string FormatLocal(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  std::ostringstream out;
  out << std::put_time(&tm, "%Y-%m-%d %H:%M:%S");
  return out.str();
}

std::optional<std::chrono::system_clock::time_point> ParseLocal(const std::string& text) {
  std::tm tm{};
  std::istringstream in(text);
  in >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
  if (in.fail()) return std::nullopt;
  // -1 lets mktime work out whether daylight saving applies on that date; the 0 from tm{} would
  // declare standard time and could shift summer times by an hour.
  tm.tm_isdst = -1;
  std::time_t tt = std::mktime(&tm);
  if (tt == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(tt);
}

// The count is stored under the network name plus "count", such as "GDTcount". With a limit of 5,
// a count of 4 still leaves a view and 5 does not.
bool DefaultRemainAdCount(const std::string& network) {
  return UserDefault::getInstance().getIntegerForKey(network + "count", 0) <
         FunctionLimitData::GetPerAdWatchTimes(network);
}

// Null marks a kind that belongs to no ad network; GetAdCoolDown skips those.
const char* NetworkOf(BuffTimeEnum kind) {
  switch (kind) {
    case BuffTimeEnum::GDTAdCooldown:
      return "GDT";
    case BuffTimeEnum::BuadAdCooldown:
      return "BUAds";
    default:
      return nullptr;
  }
}

nlohmann::json ItemsToJson(const BuffTimeMgr::ItemMap& items) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [kind, item] : items) {
    list.push_back({{"buffEnum", static_cast<int>(kind)},
                    {"remainSeconds", item->remainSeconds},
                    {"level", item->level}});
  }
  return list;
}

// One malformed entry rejects the whole list, and items may by then hold the entries before it.
// LoadMgr therefore reads into local maps and moves them into the manager only when both lists are
// good.
bool ItemsFromJson(const nlohmann::json& list, BuffTimeMgr::ItemMap& items) {
  if (!list.is_array()) return false;
  for (const auto& entry : list) {
    if (!entry.is_object() || !entry.contains("buffEnum") || !entry["buffEnum"].is_number_integer() ||
        !entry.contains("remainSeconds") || !entry["remainSeconds"].is_number_integer()) {
      return false;
    }
    auto item = std::make_shared<BuffTimeItem>();
    item->buffEnum = static_cast<BuffTimeEnum>(entry["buffEnum"].get<int>());
    item->remainSeconds = entry["remainSeconds"].get<int>();
    item->level = entry.value("level", 0);
    // If a kind occurs twice, the later entry replaces the earlier one.
    items[item->buffEnum] = item;
  }
  return true;
}
}  // namespace

BuffTimeMgr& BuffTimeMgr::GetInstance() {
  if (!g_instance) {
    g_instance = LoadMgr();
    // The server supplies the bonus buff again after every launch.
    g_instance->m_itemList.erase(BuffTimeEnum::WheelBuffRemain);
  }
  return *g_instance;
}

void BuffTimeMgr::SetSaveDirectory(const std::string& dir) {
  // No separator is added between dir and kFileName. A manager that is already loaded keeps its
  // items; the new path counts from the next load or save.
  g_savePath = dir + kFileName;
}
const std::string& BuffTimeMgr::savePath() {
  return g_savePath;
}
void BuffTimeMgr::SetClock(Clock now) {
  g_now = std::move(now);
}
void BuffTimeMgr::SetFlyPackAgain(std::function<void()> workAgain) {
  g_flyPackAgain = std::move(workAgain);
}
std::function<bool(const std::string&)> BuffTimeMgr::SetRemainAdCount(
    std::function<bool(const std::string&)> remain) {
  return std::exchange(g_remainAdCount, std::move(remain));
}
void BuffTimeMgr::ResetInstance() {
  // The next GetInstance call reads the file again, so changes not saved before this are lost.
  g_instance.reset();
}

void BuffTimeMgr::AddBuffTime(BuffTimeEnum kind, int seconds) {
  auto it = m_itemList.find(kind);
  if (it != m_itemList.end()) {
    // Adding 30 to an item with 20 left makes 50 on the same shared object, and no second timer is
    // started for it.
    it->second->remainSeconds += seconds;
    return;
  }
  auto item = std::make_shared<BuffTimeItem>();
  item->buffEnum = kind;
  item->remainSeconds = seconds;
  m_itemList[kind] = item;
  StartFunction(item);
}

std::shared_ptr<BuffTimeItem> BuffTimeMgr::GetBuffItem(BuffTimeEnum kind) const {
  auto it = m_itemList.find(kind);
  return it == m_itemList.end() ? nullptr : it->second;
}

void BuffTimeMgr::RemoveBuffItem(BuffTimeEnum kind) {
  m_itemList.erase(kind);
}

// A kind that is not listed counts as clear, just like one that has run down.
bool BuffTimeMgr::IsBuffClear(BuffTimeEnum kind) const {
  auto item = GetBuffItem(kind);
  return !item || item->remainSeconds <= 0;
}

// Returns the shortest running cool-down among the networks that still have views left, or -1 if
// there is none. With GDT at 40 and BUAds at 25 the result is 25, but 40 once BUAds has no views
// left.
int BuffTimeMgr::GetAdCoolDown(const std::vector<BuffTimeEnum>& kinds) const {
  int best = -1;
  for (BuffTimeEnum kind : kinds) {
    auto item = GetBuffItem(kind);
    const char* network = NetworkOf(kind);
    if (!item || item->remainSeconds <= 0 || network == nullptr) continue;
    const bool remain = g_remainAdCount ? g_remainAdCount(network) : DefaultRemainAdCount(network);
    if (!remain) continue;
    if (best < 0 || item->remainSeconds < best) best = item->remainSeconds;
  }
  return best;
}

void BuffTimeMgr::StartFunction(const std::shared_ptr<BuffTimeItem>& item) {
  const BuffTimeEnum kind = item->buffEnum;
  NTimerItem::Action step;
  if (kind == BuffTimeEnum::FlyPackRest) {
    step = [] {
      // Removed before the callback, so that a callback adding FlyPackRest again gets a new item
      // with its own timer instead of extending the finished one.
      GetInstance().RemoveBuffItem(BuffTimeEnum::FlyPackRest);
      if (g_flyPackAgain) g_flyPackAgain();
    };
  } else {
    // The step captures the kind and asks GetInstance for the manager, so it holds no pointer to
    // one that ResetInstance has destroyed.
    step = [kind] { GetInstance().RemoveBuffItem(kind); };
  }
  NTimerItem::CreateCooldownItem(std::move(step), item);
}

// Gives the whole seconds since the stored time, at most kMaxOffline. With no stored time, as on a
// first start, it stores the present and reports 0.
double BuffTimeMgr::GetOffLineTime() {
  UserDefault& settings = UserDefault::getInstance();
  const auto now = Now();
  const std::string stored = settings.getStringForKey(m_timeSaveKey, "");
  if (stored.empty()) {
    settings.setStringForKey(m_timeSaveKey, FormatLocal(now));
    return 0.0;
  }
  auto then = ParseLocal(stored);
  if (!then) {
    wslog::Warning("[BuffTimeMgr] Stored time of leaving is unreadable; no time taken off.");
    // Replaces the unreadable text so that the next start has a time to count from.
    settings.setStringForKey(m_timeSaveKey, FormatLocal(now));
    return 0.0;
  }
  const double away = std::floor(std::chrono::duration<double>(now - *then).count());
  return std::min<double>(kMaxOffline, away);
}

// Meant to run once after loading: the stored time is not moved on here, so a second call before
// SaveMgr would take the absence off again.
void BuffTimeMgr::InitWorking(bool start) {
  std::vector<std::shared_ptr<BuffTimeItem>> items;
  // The loop below erases from m_itemList, so it walks a copy of the pointers; erasing from the
  // map while iterating over it would invalidate the iterator in use.
  for (const auto& [kind, item] : m_itemList) items.push_back(item);
  const int span = static_cast<int>(GetOffLineTime());
  for (const auto& item : items) {
    // Kinds numbered 100 and up are not charged for time away. For the others, a span of 300 turns
    // 500 into 200, which goes on, and 120 into -180, which is erased.
    if (static_cast<int>(item->buffEnum) < 100) item->remainSeconds -= span;
    if (item->remainSeconds <= 0) {
      // Erased without StartFunction, so for FlyPackRest the callback is not run from here.
      m_itemList.erase(item->buffEnum);
    } else if (start) {
      StartFunction(item);
    }
  }
}

bool BuffTimeMgr::SaveMgr() {
  // The time of leaving goes to UserDefault; the file holds only the key it is stored under.
  UserDefault::getInstance().setStringForKey(m_timeSaveKey, FormatLocal(Now()));
  nlohmann::json doc = {{"itemList", ItemsToJson(m_itemList)},
                        {"techItemList", ItemsToJson(m_techItemList)},
                        {"timeSaveKey", m_timeSaveKey}};
  const core::AtomicWriteResult written = core::WriteFileAtomically(g_savePath, doc.dump());
  if (!written) {
    wslog::Error("[BuffTimeMgr] Cannot save the buff timers: ", written.Error());
    return false;
  }
  return true;
}

std::unique_ptr<BuffTimeMgr> BuffTimeMgr::LoadMgr() {
  auto mgr = std::unique_ptr<BuffTimeMgr>(new BuffTimeMgr());
  std::ifstream in(g_savePath, std::ios::binary);
  // No file simply means no countdowns yet, so nothing is logged.
  if (!in) return mgr;
  std::ostringstream content;
  content << in.rdbuf();
  // With exceptions turned off, broken JSON comes back as a discarded value, which is tested first
  // below.
  nlohmann::json doc = nlohmann::json::parse(content.str(), nullptr, false);
  ItemMap items;
  ItemMap tech;
  // The lists differ when absent: a missing itemList defaults to null and counts as damage, while
  // a missing techItemList defaults to an empty array and is accepted. The object test must come
  // before value, which throws on other types.
  if (doc.is_discarded() || !doc.is_object() ||
      !ItemsFromJson(doc.value("itemList", nlohmann::json()), items) ||
      !ItemsFromJson(doc.value("techItemList", nlohmann::json::array()), tech)) {
    wslog::Error("[BuffTimeMgr] Countdown file ", g_savePath, " is damaged; starting without countdowns.");
    return mgr;
  }
  mgr->m_itemList = std::move(items);
  mgr->m_techItemList = std::move(tech);
  // A missing or empty key leaves the manager's own default in place.
  if (doc.contains("timeSaveKey") && doc["timeSaveKey"].is_string() &&
      !doc["timeSaveKey"].get<std::string>().empty()) {
    mgr->m_timeSaveKey = doc["timeSaveKey"].get<std::string>();
  }
  return mgr;
}
