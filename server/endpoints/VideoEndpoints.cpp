/*
 * Counts rewarded videos against a daily allowance and a minimum interval, and reports the buff
 * they grant. WatchVideo locks the player's row, checks the limits, spends an ad network
 * confirmation if one is required, and then updates the counters before it tells the red-packet
 * and invite code and credits points. VideoBuff reads back the buff times that WatchVideo stored.
 */
#include "server/endpoints/VideoEndpoints.h"

#include "server/config/EconomyConfig.h"
#include "server/economy/Ledger.h"
#include "server/economy/ServerClock.h"
#include "server/endpoints/VideoCallback.h"
#include "server/http/RouteTable.h"
#include "server/redpacket/LevelPrizeEndpoints.h"
#include "server/share/InviteEndpoints.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// "action" of the watch report.
constexpr int kCounted = 0, kCountedWithBuff = 1, kOverAllowance = 2, kTooSoon = 3;

// A report over a limit is still a successful reply; action and tip tell the client why it did not
// count.
HandlerResult WatchVideo(RequestContext& ctx, DbConnection& db) {
  const std::string videoSrc = ctx.TextOr("videoSrc", "");
  (void)ctx.BoolOr("isClick", false);
  (void)ctx.TextOr("adpId", "");
  const auto& rule = ctx.services.config.video;
  const auto& player = ctx.Player();
  const std::int64_t day = ctx.services.clock.Day(ctx.now);

  const auto rows = db.Query(
      // An update that changes nothing locks the row, so two server processes count one player's
      // videos one after the other.
      "UPDATE players SET video_day = video_day WHERE id = ? RETURNING video_day, video_count, video_last",
      {player.id});
  // A count stored on another day reads as 0, so no job has to reset it: 5 videos on day 20 become
  // 0 on day 21, and the next update stores 1.
  const std::int64_t count = rows.at(0)[0].Int() == day ? rows[0][1].Int() : 0;
  const std::int64_t last = rows[0][2].Int();
  auto reply = Replies::Success();
  if (count >= rule.dailyLimit) {
    reply["action"] = kOverAllowance;
    reply["tip"] = rule.limitTip;
    return {reply, false};
  }
  // A last time of 0 means no video yet. With an interval of 30 and a last video at 1000, 1029 is
  // too soon and 1030 counts.
  if (last > 0 && ctx.now - last < rule.intervalSeconds) {
    reply["action"] = kTooSoon;
    reply["tip"] = rule.intervalTip;
    return {reply, false};
  }
  const auto& callbacks = ctx.services.config.videoCallback;
  // Stands after both limits because Use spends the confirmation; a report refused for its count
  // or timing leaves it for a later try.
  if (callbacks.required && !VideoCallback::Use(db, player.id, ctx.now, callbacks.keepSeconds))
    return {Replies::Error(Replies::kRefused, "the ad network has not confirmed this video yet"), false};
  const bool buff = rule.buffSeconds > 0;
  // Without a buff the CASE branches keep the stored times. With one, the buff restarts at now,
  // and time left from an earlier buff is not added.
  db.Query(
      "UPDATE players SET video_day = ?, video_count = ?, video_last = ?, "
      "buff_begin = CASE WHEN ? THEN ? ELSE buff_begin END, buff_end = CASE WHEN ? THEN ? ELSE buff_end END "
      "WHERE id = ?",
      {day, count + 1, ctx.now, buff, ctx.now, buff, ctx.now + rule.buffSeconds, player.id});
  RedPacketEvents::VideoCounted(ctx, db, videoSrc);
  InviteEndpoints::VideoCounted(ctx, db);
  reply["action"] = buff ? kCountedWithBuff : kCounted;
  if (rule.points > 0) {
    // The score fields are sent only when Apply returns a balance; the video stays counted either
    // way.
    if (auto b = Ledger::Apply(db, player.id, rule.points, LedgerKind::kVideo, 0, "", ctx.now)) {
      reply["score"] = b->score;
      reply["msgId"] = b->msgId;
      reply["changeScoreList"] = Json::array({rule.points});
    }
  }
  reply["watchCount"] = count + 1;
  return {reply, true};
}

HandlerResult VideoBuff(RequestContext& ctx, DbConnection& db) {
  const auto rows = db.Query("SELECT buff_begin, buff_end FROM players WHERE id = ?", {ctx.Player().id});
  auto reply = Replies::Success();
  const std::int64_t begin = rows.at(0)[0].Int(), end = rows[0][1].Int();
  // The end is exclusive: a buff from 1000 to 1060 is on at 1059 and off at 1060.
  if (ctx.now >= begin && ctx.now < end) {
    reply["buffStatus"] = 1;
    reply["beginTime"] = begin;
    reply["endTime"] = end;
  } else {
    reply["buffStatus"] = 0;
  }
  return {reply, false};
}

}  // namespace

void VideoEndpoints::Register(RouteTable& routes) {
  // The positional values ask for a session and keep the route closed in maintenance.
  routes.Add(Route{"/watchvideo.php", true, false, WatchVideo, {}});
  routes.Add(
      Route{.path = "/getvideobuffdata.php", .needsSession = true, .dbHandler = VideoBuff, .readOnly = true});
}

}  // namespace wsserver
