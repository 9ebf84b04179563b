/*
 * Answers a client's start-up questions, opens its session and serves the polls that follow. The
 * server list, ban and version queries need neither session nor database and reply from the
 * configuration and the switches in the context. Login finds or creates the player for an app and
 * device and stores a fresh sid; the heartbeat, notice and limited-condition routes then require a
 * session. The heartbeat gives hints that tell the client which other request is worth making.
 */
#include "server/endpoints/SessionEndpoints.h"

#include "server/config/EconomyConfig.h"
#include "server/economy/Ledger.h"
#include "server/economy/ServerClock.h"
#include "server/economy/Sessions.h"
#include "server/economy/Switches.h"
#include "server/economy/TierList.h"
#include "server/endpoints/RebornEndpoint.h"
#include "server/endpoints/VersionCompare.h"
#include "server/http/RouteTable.h"
#include "server/share/InviteEndpoints.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// Status is 2 under maintenance and 1 otherwise. isWhite is worked out from the device id alone,
// so a listed device gets status 2 together with isWhite true during maintenance.
Json ServerList(RequestContext& ctx) {
  (void)ctx.Text("appId");
  const std::string deviceId = ctx.Text("deviceId");
  const bool maintenance = ctx.switches.maintenance;
  auto reply = Replies::Success();
  reply["serverList"] =
      Json::array({{{"status", maintenance ? 2 : 1}, {"urlPrefix", ctx.services.publicUrl}}});
  reply["isWhite"] = ctx.services.config.IsWhite(deviceId);
  return reply;
}

// The answer is one switch for the whole server; neither the app nor a player changes it.
Json QueryBan(RequestContext& ctx) {
  (void)ctx.Text("appId");
  auto reply = Replies::Success();
  reply["isBan"] = ctx.switches.ban;
  return reply;
}

// The download address and text go out even when isUpdate is false, so the client has to go by the
// flag. An empty latestVersion turns the flag off, because IsOlder then returns false.
Json VersionUpdate(RequestContext& ctx) {
  (void)ctx.Text("appId");
  const std::string version = ctx.Text("version");
  const auto& c = ctx.services.config;
  auto reply = Replies::Success();
  reply["isUpdate"] = VersionCompare::IsOlder(version, c.latestVersion);
  reply["downloadUrl"] = c.downloadUrl;
  reply["content"] = c.updateContent;
  return reply;
}

// Runs in a fixed order: create or find the player, credit the start score, store the new sid,
// then build the reply from the row as it stands after those steps.
HandlerResult Login(RequestContext& ctx, DbConnection& db) {
  const std::string appId = ctx.Text("appId");
  const std::string deviceId = ctx.Text("deviceId");
  const std::string version = ctx.Text("version");
  const std::string channel = ctx.TextOr("channel", "");
  // The player is keyed by both values, so neither may be empty. When both are, the error names
  // appId.
  if (appId.empty() || deviceId.empty()) throw FieldError(appId.empty() ? "appId" : "deviceId");
  const auto& config = ctx.services.config;

  // ON CONFLICT: a first login of the same device through another server process wins, this one
  // then finds the player instead of failing.
  auto created = db.Query(
      "INSERT INTO players (app_id, device_id, init_score, channel, created_at) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (app_id, device_id) DO NOTHING RETURNING id",
      {appId, deviceId, config.initScore, channel, ctx.now});
  // DO NOTHING returns no row on a conflict, so a returned id means this call created the player.
  // The start score is paid in that case alone, and repeated logins do not pay it again.
  const bool first = !created.empty();
  std::int64_t playerId = 0;
  if (first) {
    playerId = created[0][0].Int();
    // The credit comes before the UPDATE below, whose RETURNING reads the score for the reply.
    // With an initScore of 0 no ledger entry is asked for.
    if (config.initScore > 0)
      (void)Ledger::Apply(db, playerId, config.initScore, LedgerKind::kInit, 0, "init", ctx.now);
  } else {
    playerId = db.Query("SELECT id FROM players WHERE app_id = ? AND device_id = ?", {appId, deviceId})
                   .at(0)
                   .at(0)
                   .Int();
  }
  const std::string sid = Sessions::NewSid();
  // The row holds one sid, so a new login replaces the previous one. The channel is bound twice,
  // for the test and for the value: a login without a channel keeps the stored one.
  auto player = db.Query(
      "UPDATE players SET sid = ?, sid_expires = ?, channel = CASE WHEN ? = '' THEN channel ELSE ? END "
      "WHERE id = ? RETURNING score, msg_id, redeem_count, init_score, union_id, nickname, head_img_url",
      {sid, ctx.now + config.sessionTtlSeconds, channel, channel, playerId});
  const auto& p = player.at(0);

  auto reply = Replies::Success();
  reply["sid"] = sid;
  reply["playerId"] = playerId;
  reply["score"] = p[0].Int();
  reply["msgId"] = p[1].Int();
  reply["redeemCount"] = p[2].Int();
  reply["redpacketList"] = TierList::Build(db, config, playerId);
  reply["initScore"] = p[3].Int();
  reply["firstLogin"] = first;
  reply["serverTime"] = ctx.services.clock.Format(ctx.now);
  reply["unionId"] = p[4].Text();
  reply["nickname"] = p[5].Text();
  reply["headImgUrl"] = p[6].Text();
  reply["promptUpdate"] = VersionCompare::IsOlder(version, config.latestVersion);
  reply["ticket"] = 0;
  // The key is left out altogether when no flag is configured.
  if (!config.testFlag.empty()) reply["testFlag"] = config.testFlag;
  return {reply, true};
}

// The four hints are sent as the texts "true" and "false", not as JSON booleans; changing the type
// would change what the client has to parse.
HandlerResult Heartbeat(RequestContext& ctx, DbConnection& db) {
  const auto& config = ctx.services.config;
  const auto switches = ctx.switches;
  // A change time of 0 counts as no change. With a window of 60 seconds, a change at 1000 is
  // announced up to 1059 and no longer at 1060.
  const bool newNotices =
      switches.noticesChangedAt > 0 && ctx.now - switches.noticesChangedAt < config.noticeWindowSeconds;
  // Shortly after the server's midnight the tasks of the new day are there.
  const bool newDay = ctx.services.clock.SecondOfDay(ctx.now) < config.noticeWindowSeconds;
  auto reply = Replies::Success();
  reply["requestClaimCommissionPrize"] = InviteEndpoints::CommissionWaiting(ctx, db) ? "true" : "false";
  reply["requestGetNoticeList"] = newNotices ? "true" : "false";
  reply["requestUpdateEvent"] = newDay ? "true" : "false";
  reply["requestRebornScore"] = RebornEndpoint::Eligible(db, config, ctx.Player().id) ? "true" : "false";
  return {reply, false};
}

// The notices come from the switches in the request context, so the database connection stays
// unused.
HandlerResult Notices(RequestContext& ctx, DbConnection&) {
  const auto& config = ctx.services.config;
  auto reply = Replies::Success();
  reply["marqueeSpeed"] = config.marqueeSpeed;
  reply["marqueeInterval"] = config.marqueeInterval;
  auto list = Json::array();
  for (const auto& n : ctx.switches.notices) list.push_back({{"content", n}});
  reply["noticeList"] = list;
  return {reply, false};
}

HandlerResult LimitedCond(RequestContext& ctx, DbConnection&) {
  const auto& config = ctx.services.config;
  auto reply = Replies::Success();
  // The configured keys are copied first so that the enforced limits below overwrite entries of
  // the same name. A dailyLimit of 0 sets watchBan, in line with WatchVideo, where a count of 0
  // already reaches that limit.
  for (const auto& [k, v] : config.limitedCond.items()) reply[k] = v;
  // The video rules the client shows are the ones this server enforces.
  reply["watchBan"] = config.video.dailyLimit == 0;
  reply["watchCountLimit"] = config.video.dailyLimit;
  reply["watchIntervalLimit"] = config.video.intervalSeconds;
  // Fills in just the keys the configuration left out, so the client finds all five and configured
  // values stay.
  for (const char* key : {"adpWatchCountLimit", "adpWatchIntervalLimit", "adpList", "adpList2", "adpList3"})
    if (!reply.contains(key)) reply[key] = Json::array();
  return {reply, false};
}

}  // namespace

void SessionEndpoints::Register(RouteTable& routes) {
  // The positional values are path, needsSession, openInMaintenance, database handler and plain
  // handler. These three stay open in maintenance so that a client can still learn about it.
  routes.Add(Route{"/usercenter/getserverlist.php", false, true, {}, ServerList});
  routes.Add(Route{"/queryredeemban.php", false, true, {}, QueryBan});
  routes.Add(Route{"/queryversionupdate.php", false, true, {}, VersionUpdate});
  // Login cannot ask for a session, as it is what creates one; unlike the queries above it is
  // closed in maintenance.
  routes.Add(Route{"/login.php", false, false, Login, {}});
  routes.Add(Route{.path = "/heartbeat.php", .needsSession = true, .dbHandler = Heartbeat, .readOnly = true});
  routes.Add(Route{.path = "/getnoticelist.php",
                   .needsSession = true,
                   .openInMaintenance = true,
                   .dbHandler = Notices,
                   .readOnly = true});
  routes.Add(
      Route{.path = "/getlimitedcond.php", .needsSession = true, .dbHandler = LimitedCond, .readOnly = true});
}

}  // namespace wsserver
