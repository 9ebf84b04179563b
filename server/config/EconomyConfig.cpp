/*
 * Turns JSON text into one checked EconomyConfig and looks up entries in the lists it holds. Load
 * reads a file and passes its text to Parse, which starts from a default-built object, overlays
 * the keys that are present, applies environment overrides and checks ranges before going on to
 * the nested sections. The first problem ends the parse with an empty optional and a message in
 * error, so a caller gets a complete config or none. FindEvent and FindTier serve later lookups
 * and also let Parse spot duplicates while the lists are still growing.
 */
#include "server/config/EconomyConfig.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// Reads one optional member into out; a member of the wrong type is an error.
template <typename T>
bool Read(const Json& obj, const char* key, T& out, std::string& error, const std::string& where = "") {
  // An absent key and an explicit null both count as success and leave out as it was, which is how
  // the defaults survive a short config file.
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  try {
    // The assignment happens after the conversion has succeeded, so a value that throws leaves the
    // old one in out.
    out = it->template get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    // The dot is added just for nested keys: where "video" and key "points" give "config:
    // video.points has the wrong type", while a top-level key gives "config: listen has the wrong
    // type".
    error = "config: " + where + (where.empty() ? "" : ".") + key + " has the wrong type";
    return false;
  }
}

}  // namespace

// Handles just the opening of the file; whatever is wrong with the contents is reported by Parse.
// An empty file opens well and is then refused there, since empty text is not a JSON object.
std::optional<EconomyConfig> EconomyConfig::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the config file " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

// Expects error to be empty on entry, because the list sections below test it to learn whether
// Read has already written a message. The order of steps matters: overrides come before the checks
// that judge the overridden values, and each list entry is checked before it is stored.
std::optional<EconomyConfig> EconomyConfig::Parse(const std::string& text, std::string& error) {
  // The two flags turn exceptions off and allow comments in the text. Bad syntax therefore yields
  // a discarded value, which the next test catches together with valid JSON that is not an object,
  // such as a bare list.
  Json root = Json::parse(text, nullptr, false, true);
  if (root.is_discarded() || !root.is_object()) {
    error = "config: not a JSON object";
    return std::nullopt;
  }
  EconomyConfig c;
  // The chain stops at the first failing Read, so error names the first bad key in this order, not
  // in the order of the file.
  bool ok = Read(root, "passPhrase", c.passPhrase, error) && Read(root, "adminToken", c.adminToken, error) &&
            Read(root, "listen", c.listen, error) && Read(root, "adminListen", c.adminListen, error) &&
            Read(root, "publicUrl", c.publicUrl, error) && Read(root, "database", c.database, error) &&
            Read(root, "postgresPoolSize", c.postgresPoolSize, error) &&
            Read(root, "httpThreads", c.httpThreads, error) &&
            Read(root, "maxBodyBytes", c.maxBodyBytes, error) &&
            Read(root, "dayUtcOffsetMinutes", c.dayUtcOffsetMinutes, error) &&
            Read(root, "sessionTtlSeconds", c.sessionTtlSeconds, error) &&
            Read(root, "recordLimit", c.recordLimit, error) &&
            Read(root, "noticeWindowSeconds", c.noticeWindowSeconds, error) &&
            Read(root, "maintenance", c.maintenance, error) && Read(root, "ban", c.ban, error) &&
            Read(root, "notices", c.notices, error) && Read(root, "marqueeSpeed", c.marqueeSpeed, error) &&
            Read(root, "marqueeInterval", c.marqueeInterval, error) &&
            Read(root, "whiteDevices", c.whiteDevices, error) &&
            Read(root, "initScore", c.initScore, error) && Read(root, "testFlag", c.testFlag, error);
  if (!ok) return std::nullopt;

  // Secrets may come from the environment instead of the file.
  if (const char* env = std::getenv("WS_ECONOMY_PASS_PHRASE"); env && *env) c.passPhrase = env;
  // A variable that is set but empty is ignored and the file's value stays. The length check below
  // sees the final token, wherever it came from.
  if (const char* env = std::getenv("WS_ECONOMY_ADMIN_TOKEN"); env && *env) c.adminToken = env;
  if (c.passPhrase.empty()) {
    error = "config: passPhrase is missing";
    return std::nullopt;
  }
  if (c.adminToken.size() < 16) {
    error = "config: adminToken is missing or shorter than 16 characters";
    return std::nullopt;
  }
  // The day offset may lie between -840 and 840 minutes, both ends included: 840 passes and 841 is
  // refused.
  if (c.httpThreads < 1 || c.postgresPoolSize < 1 || c.maxBodyBytes < 256 || c.sessionTtlSeconds < 1 ||
      c.recordLimit < 1 || c.dayUtcOffsetMinutes < -14 * 60 || c.dayUtcOffsetMinutes > 14 * 60) {
    error =
        "config: httpThreads, postgresPoolSize, maxBodyBytes, sessionTtlSeconds, recordLimit or "
        "dayUtcOffsetMinutes is out of range";
    return std::nullopt;
  }
  if (c.initScore < 0) {
    error = "config: initScore is negative";
    return std::nullopt;
  }

  // Unlike the plain keys read above, a null here is refused, because it is present but is not an
  // array.
  if (auto it = root.find("events"); it != root.end()) {
    // The comma operator sets error first and then yields std::nullopt as the returned value; the
    // same form is used for the other one-line refusals.
    if (!it->is_array()) return error = "config: events is not a list", std::nullopt;
    for (const auto& e : *it) {
      EventRule r;
      // Two failures share this branch. A non-object entry never reaches Read, so error is still
      // empty and gets the general message; a member of the wrong type has already filled it, and
      // that more exact text is kept.
      if (!e.is_object() || !Read(e, "targetType", r.targetType, error, "events") ||
          !Read(e, "targetId", r.targetId, error, "events") ||
          !Read(e, "points", r.points, error, "events") ||
          !Read(e, "dailyLimit", r.dailyLimit, error, "events"))
        return error.empty() ? (error = "config: an event is not an object", std::nullopt) : std::nullopt;
      if (r.points < 0 || r.dailyLimit < 0)
        return error = "config: an event pays a negative amount", std::nullopt;
      // Looks through the events accepted so far, so it must run before the push_back. The pair is
      // the key: the same targetType with another targetId is a separate event.
      if (c.FindEvent(r.targetType, r.targetId))
        return error = "config: an event is listed twice", std::nullopt;
      c.events.push_back(r);
    }
  }
  if (auto it = root.find("redpacketList"); it != root.end()) {
    if (!it->is_array()) return error = "config: redpacketList is not a list", std::nullopt;
    for (const auto& t : *it) {
      CashTier r;
      if (!t.is_object() || !Read(t, "type", r.type, error, "redpacketList") ||
          !Read(t, "amount", r.amount, error, "redpacketList") ||
          !Read(t, "score", r.score, error, "redpacketList") ||
          !Read(t, "limit", r.limit, error, "redpacketList"))
        return error.empty() ? (error = "config: a tier is not an object", std::nullopt) : std::nullopt;
      // A limit of 0 is accepted, while score and amount must be at least 1.
      if (r.score <= 0 || r.amount <= 0 || r.limit < 0)
        return error = "config: a tier needs a positive score and amount", std::nullopt;
      if (c.FindTier(r.type)) return error = "config: a tier type is listed twice", std::nullopt;
      if (r.type == 10) return error = "config: tier type 10 is the red-packet voucher", std::nullopt;
      c.tiers.push_back(r);
    }
  }
  if (auto it = root.find("tasks"); it != root.end()) {
    if (!it->is_array()) return error = "config: tasks is not a list", std::nullopt;
    // Holds the task ids seen so far, for the length of this loop; insert reports false in its
    // second member when an id comes again.
    std::set<int> ids;
    for (const auto& t : *it) {
      TaskRule r;
      if (!t.is_object() || !Read(t, "taskId", r.taskId, error, "tasks") ||
          !Read(t, "preTaskId", r.preTaskId, error, "tasks") || !Read(t, "prize", r.prize, error, "tasks") ||
          !Read(t, "targetType", r.targetType, error, "tasks") ||
          !Read(t, "targetId", r.targetId, error, "tasks") ||
          !Read(t, "targetExtra", r.targetExtra, error, "tasks") ||
          !Read(t, "targetCount", r.targetCount, error, "tasks"))
        return error.empty() ? (error = "config: a task is not an object", std::nullopt) : std::nullopt;
      if (r.prize < 0 || r.targetCount < 1 || !ids.insert(r.taskId).second)
        return error = "config: a task has a negative prize, no target count or a repeated id", std::nullopt;
      c.tasks.push_back(r);
    }
  }
  // Here a value that is not an object, null included, is passed over and the defaults stay;
  // reborn and versionUpdate below behave the same way.
  if (auto it = root.find("video"); it != root.end() && it->is_object()) {
    auto& v = *it;
    if (!Read(v, "dailyLimit", c.video.dailyLimit, error, "video") ||
        !Read(v, "intervalSeconds", c.video.intervalSeconds, error, "video") ||
        !Read(v, "points", c.video.points, error, "video") ||
        !Read(v, "buffSeconds", c.video.buffSeconds, error, "video") ||
        !Read(v, "limitTip", c.video.limitTip, error, "video") ||
        !Read(v, "intervalTip", c.video.intervalTip, error, "video"))
      return std::nullopt;
    if (c.video.points < 0 || c.video.dailyLimit < 0 || c.video.intervalSeconds < 0)
      return error = "config: video values must not be negative", std::nullopt;
  }
  if (auto it = root.find("reborn"); it != root.end() && it->is_object()) {
    if (!Read(*it, "threshold", c.rebornThreshold, error, "reborn") ||
        !Read(*it, "gain", c.rebornGain, error, "reborn"))
      return std::nullopt;
    if (c.rebornGain < 0) return error = "config: reborn.gain is negative", std::nullopt;
  }
  if (auto it = root.find("versionUpdate"); it != root.end() && it->is_object()) {
    if (!Read(*it, "latestVersion", c.latestVersion, error, "versionUpdate") ||
        !Read(*it, "downloadUrl", c.downloadUrl, error, "versionUpdate") ||
        !Read(*it, "content", c.updateContent, error, "versionUpdate"))
      return std::nullopt;
  }
  if (auto it = root.find("limitedCond"); it != root.end()) {
    if (!it->is_object()) return error = "config: limitedCond is not an object", std::nullopt;
    // Kept whole as JSON; its members are not examined here.
    c.limitedCond = *it;
  }
  // These section parsers receive the whole root rather than a member of it, and signal failure by
  // returning false, with error passed along for the message.
  if (!ParseRedPacketRules(root, c.redpacket, error)) return std::nullopt;
  if (!ParseInviteRules(root, c.invite, error) || !ParsePayoutRules(root, c.payout, error)) return std::nullopt;
  if (!ParseScratchRules(root, c.scratch, error)) return std::nullopt;
  if (!ParseWheelRules(root, c.wheel, error) || !ParseSignRules(root, c.sign, error)) return std::nullopt;
  if (!ParseProfitRules(root, c.profit, error)) return std::nullopt;
  if (!Read(root, "testServer", c.testServer, error) ||
      !Read(root, "testClockShiftSeconds", c.testClockShiftSeconds, error))
    return std::nullopt;
  // Tested once both keys are read, so their order in the file does not matter. A shift of 3600
  // with testServer false stops the load, while a shift of 0 passes either way.
  if (c.testClockShiftSeconds != 0 && !c.testServer)
    return error = "config: testClockShiftSeconds is refused unless testServer is true", std::nullopt;
  if (!ParseQuizRules(root, c.quiz, error) || !ParseRaidersRules(root, c.raiders, error) ||
      !ParseDailyRules(root, c.daily, error) ||
      !ParseSchedulerRules(root, c.scheduler, error))
    return std::nullopt;
  if (auto it = root.find("rateLimits"); it != root.end()) {
    if (!it->is_object()) return error = "config: rateLimits is not an object", std::nullopt;
    auto& r = c.rateLimits;
    if (!Read(*it, "windowSeconds", r.windowSeconds, error, "rateLimits") ||
        !Read(*it, "loginPerDevice", r.loginPerDevice, error, "rateLimits") ||
        !Read(*it, "loginPerAddress", r.loginPerAddress, error, "rateLimits") ||
        !Read(*it, "payingPerDevice", r.payingPerDevice, error, "rateLimits") ||
        !Read(*it, "payingPerAddress", r.payingPerAddress, error, "rateLimits"))
      return std::nullopt;
    // Zero is valid for the four counts but not for the window, which must last at least one
    // second.
    if (r.windowSeconds < 1 || r.loginPerDevice < 0 || r.loginPerAddress < 0 || r.payingPerDevice < 0 ||
        r.payingPerAddress < 0)
      return error = "config: rateLimits values must be positive (0 = no limit)", std::nullopt;
  }
  if (auto it = root.find("videoCallback"); it != root.end()) {
    if (!it->is_object()) return error = "config: videoCallback is not an object", std::nullopt;
    auto& v = c.videoCallback;
    if (!Read(*it, "key", v.key, error, "videoCallback") ||
        !Read(*it, "required", v.required, error, "videoCallback") ||
        !Read(*it, "maxAgeSeconds", v.maxAgeSeconds, error, "videoCallback") ||
        !Read(*it, "keepSeconds", v.keepSeconds, error, "videoCallback"))
      return std::nullopt;
  }
  // Sits outside the section's block so that the key can come from the environment even when the
  // file has no videoCallback. It must stay ahead of the length check, which would otherwise judge
  // the file's key.
  if (const char* env = std::getenv("WS_ECONOMY_AD_CALLBACK_KEY"); env && *env) c.videoCallback.key = env;
  // A short or empty key is tolerated while required is false; with required true, 15 characters
  // are refused and 16 pass.
  if (c.videoCallback.required && c.videoCallback.key.size() < 16)
    return error = "config: videoCallback.required needs a key of at least 16 characters", std::nullopt;
  if (c.videoCallback.maxAgeSeconds < 1 || c.videoCallback.keepSeconds < 1)
    return error = "config: videoCallback ages must be positive", std::nullopt;
  if (!Read(root, "trustedProxies", c.trustedProxies, error) ||
      !Read(root, "idleTimeoutSeconds", c.idleTimeoutSeconds, error) ||
      !Read(root, "requestTimeoutSeconds", c.requestTimeoutSeconds, error))
    return std::nullopt;
  if (c.idleTimeoutSeconds < 1 || c.requestTimeoutSeconds < 1)
    return error = "config: idleTimeoutSeconds and requestTimeoutSeconds must be positive", std::nullopt;
  return c;
}

// Returns null when no rule matches. The pointer leads into the events vector, so it holds only
// while this config lives and that vector is not changed.
const EventRule* EconomyConfig::FindEvent(int targetType, int targetId) const {
  auto it = std::find_if(events.begin(), events.end(), [&](const EventRule& r) {
    return r.targetType == targetType && r.targetId == targetId;
  });
  return it == events.end() ? nullptr : &*it;
}

// The same contract as FindEvent, over tiers. Parse refuses repeated types, so in a parsed config
// the first match is the only one.
const CashTier* EconomyConfig::FindTier(int type) const {
  auto it = std::find_if(tiers.begin(), tiers.end(), [&](const CashTier& t) { return t.type == type; });
  return it == tiers.end() ? nullptr : &*it;
}

// An empty id is never white, even if the list contains an empty string; other ids must match an
// entry exactly, case included.
bool EconomyConfig::IsWhite(const std::string& deviceId) const {
  return !deviceId.empty() &&
         std::find(whiteDevices.begin(), whiteDevices.end(), deviceId) != whiteDevices.end();
}

}  // namespace wsserver
