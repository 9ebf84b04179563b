#pragma once
// Everything the economy server reads from its configuration file: listen
// addresses, the envelope pass phrase, the admin token and every amount of
// the economy. The server decides all amounts from here, never from requests.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/daily/DailyRules.h"
#include "server/quiz/QuizRules.h"
#include "server/scratch/ScratchRules.h"
#include "server/raiders/RaidersRules.h"
#include "server/redpacket/RedPacketRules.h"
#include "server/share/InviteRules.h"
#include "server/withdraw/PayoutRules.h"
#include "server/profit/ProfitRules.h"
#include "server/sign/SignRules.h"
#include "server/wheel/WheelRules.h"
#include "server/scheduler/TermScheduler.h"

namespace wsserver {

struct EventRule {
  int targetType = 0;
  int targetId = 0;
  std::int64_t points = 0;      // paid per report
  std::int64_t dailyLimit = 0;  // paying reports per player and server day; 0 = no limit
};

struct CashTier {
  int type = 0;
  double amount = 0.0;     // money
  std::int64_t score = 0;  // points it costs
  std::int64_t limit = 0;  // redemptions per player; 0 = no limit
};

struct TaskRule {
  int taskId = 0;
  int preTaskId = 0;  // must be completed the same day first; 0 = none
  std::int64_t prize = 0;
  int targetType = 0;
  int targetId = 0;
  int targetExtra = 0;
  std::int64_t targetCount = 1;
};

struct VideoRule {
  std::int64_t dailyLimit = 20;       // counted videos per player and server day
  std::int64_t intervalSeconds = 20;  // at least this long between counted videos
  std::int64_t points = 0;            // paid per counted video
  std::int64_t buffSeconds = 0;       // length of the video buff a counted video starts; 0 = none
  std::string limitTip = "You have watched all videos for today.";
  std::string intervalTip = "Please wait a moment before the next video.";
};

// Requests counted per window; 0 = no limit. Answered with a refusal once over.
struct RateLimits {
  std::int64_t windowSeconds = 60;
  std::int64_t loginPerDevice = 30;
  std::int64_t loginPerAddress = 0;  // many players may share one carrier address
  std::int64_t payingPerDevice = 600;
  std::int64_t payingPerAddress = 0;
};

// The ad network's server-to-server report of a rewarded video.
struct VideoCallbackRule {
  std::string key;                    // HMAC-SHA256 key shared with the ad network; never logged
  bool required = false;              // a watch report counts only with an unused callback of the player
  std::int64_t maxAgeSeconds = 300;   // callbacks signed longer ago (or ahead) are refused
  std::int64_t keepSeconds = 86400;   // an unused callback backs a watch report this long
};

struct EconomyConfig {
  std::string passPhrase;  // envelope RC4 key; never logged
  std::string adminToken;  // bearer token of the admin interface; never logged
  std::string listen = "127.0.0.1:18080";
  std::string adminListen = "127.0.0.1:18081";
  std::string publicUrl;  // "urlPrefix" of the server list; empty = http://<listen>/
  std::string database = "sqlite:economy.db";
  int postgresPoolSize = 4;
  int httpThreads = 64;
  std::size_t maxBodyBytes = 65536;
  int dayUtcOffsetMinutes = 480;  // the server's day starts at midnight of this zone
  std::int64_t sessionTtlSeconds = 86400;
  int recordLimit = 50;                    // rows per record list reply
  std::int64_t noticeWindowSeconds = 360;  // heartbeats this soon after a notice change ask for the list

  bool maintenance = false;  // initial switches; the admin interface changes them
  bool ban = false;
  std::vector<std::string> notices;
  double marqueeSpeed = 1.0;
  int marqueeInterval = 180;
  std::vector<std::string> whiteDevices;

  std::int64_t initScore = 0;
  std::vector<EventRule> events;
  VideoRule video;
  std::vector<CashTier> tiers;
  std::vector<TaskRule> tasks;
  std::int64_t rebornThreshold = 0;  // lifetime earned points that allow one rebirth; 0 = off
  std::int64_t rebornGain = 0;
  std::string latestVersion;
  std::string downloadUrl;
  std::string updateContent;
  std::string testFlag;
  nlohmann::ordered_json limitedCond = nlohmann::ordered_json::object();
  RedPacketRules redpacket;  // level prizes and the red-packet rewards
  InviteRules invite;        // invite codes, effective invitees, commissions
  PayoutRules payout;        // limits and review flags of payout requests
  WheelRules wheel;          // the lucky wheel
  SignRules sign;            // timed sign-in slots and cash sign-in tasks
  ProfitRules profit;        // dividend dragons and the bonus wheels
  // A test server lets the operator move its clock (the test clock); never set in production.
  bool testServer = false;
  std::int64_t testClockShiftSeconds = 0;  // initial shift of the test clock
  QuizRules quiz;            // the number-guess quiz
  RaidersRules raiders;      // the treasure lottery
  ScratchRules scratch;      // the scratch cards
  DailyRules daily;          // the daily puzzle
  SchedulerRules scheduler;  // the term settlements
  RateLimits rateLimits;
  VideoCallbackRule videoCallback;
  // Peers whose X-Forwarded-For names the client (the load balancer); others are the client.
  std::vector<std::string> trustedProxies;
  int idleTimeoutSeconds = 10;     // a kept-alive connection without a request is closed
  int requestTimeoutSeconds = 10;  // a request must arrive within this long of its first byte

  // Null with error set on a missing or malformed file or value.
  [[nodiscard]] static std::optional<EconomyConfig> Load(const std::string& path, std::string& error);
  [[nodiscard]] static std::optional<EconomyConfig> Parse(const std::string& text, std::string& error);

  [[nodiscard]] const EventRule* FindEvent(int targetType, int targetId) const;
  [[nodiscard]] const CashTier* FindTier(int type) const;
  [[nodiscard]] bool IsWhite(const std::string& deviceId) const;
};

}  // namespace wsserver
