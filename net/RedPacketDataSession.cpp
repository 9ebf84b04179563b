// The session side of RedPacketData: start-up chain, login, heartbeat,
// server switches, server clock and the daily video allowance.
#include <algorithm>

#include "core/Log.h"
#include "net/DataManager.h"
#include "net/IAttribution.h"
#include "net/ICashHooks.h"
#include "net/INetScheduler.h"
#include "net/IViewOpener.h"
#include "net/LogGame.h"
#include "net/NDateTime.h"
#include "net/RedPacketData.h"
#include "storage/LocalSaveMgr.h"
#include "storage/UserDefault.h"

namespace wsnet {

// Shared by the server list, the ban query and the login, which pass the step to repeat.
// requestCount counts failures in a row, as each step resets it on a readable reply. The first
// kMaxRetries failures each schedule another try, and the next one only logs.
void RedPacketData::RetryStartup(void (RedPacketData::*retry)()) {
  ++requestCount;
  if (requestCount <= kMaxRetries) {
    // Scheduled under this, so that the CancelAll(this) of a successful login also removes a retry
    // still waiting.
    m_scheduler->Invoke(this, kRetrySeconds, [this, retry] { (this->*retry)(); });
  } else {
    wslog::Warning("[RedPacketData] The server did not answer after ", kMaxRetries,
                   " retries; the cash features stay closed");
  }
}

// ---- server list

void RedPacketData::SendGetServerListRequest() {
  // Built without CommonJson and sent to the address from the settings, because neither a session
  // nor _urlPrefix is known this early in the start-up.
  JsonWriter w;
  w.Add("appId", AppID)
      .Add("deviceId", deviceID)
      .Add("serviceId", "scorecenter")
      .Add("channelId", GetChannelId())
      .Add("version", Version);
  Post(
      m_settings.serverListUrl, w.ToString(), [this](const std::string& text) { OnServerList(text); }, true);
}

void RedPacketData::OnServerList(const std::string& text) {
  LogGame::Log("[RedPacketData] 服务器列表 jsonString:" + text);
  const auto dict = ParseReply(text);
  // Only an unreadable reply is retried. A readable one with a result other than "success" ends
  // the start-up chain below, without another attempt.
  if (!dict) {
    m_attribution->TrackEvent("请求服务器列表失败1", text);
    RetryStartup(&RedPacketData::SendGetServerListRequest);
    return;
  }
  requestCount = 0;
  if (dict->String("result") != "success") return;
  if (dict->Has("serverList")) {
    const auto list = dict->List("serverList");
    if (!list) return (void)Missing("ServerList", "serverList");
    if (!list->empty()) {
      // Only the first server of the list is used, and the entries after it are not looked at.
      const auto first = (*list)[0].AsMap();
      if (!first) return (void)Missing("ServerList", "serverList[0]");
      const auto status = first->Int("status");
      if (!status) return (void)Missing("ServerList", "status");
      _intWebStatus = *status;
      const auto prefix = first->String("urlPrefix");
      if (!prefix) return (void)Missing("ServerList", "urlPrefix");
      _urlPrefix = *prefix;
      const auto white = dict->Bool("isWhite");
      if (!white) return (void)Missing("ServerList", "isWhite");
      _isWhite = *white;
      // Status 2 means maintenance except for a whitelisted device: status 2 with isWhite true
      // goes on to the ban query. InitLogin tests this flag too, so no login starts during
      // maintenance.
      _bIsWebStatus = _intWebStatus == 2 && !_isWhite;
      if (_bIsWebStatus) {
        m_views->ShowMessageBox("Text_option_title", "Maintenance", 30);
      } else {
        LogGame::Log("[RedPacketData] server is nomal or is white");
        // The next link of the chain. The login is not started here but by OnQueryBan, once the
        // server has said that the features are not banned.
        SendQueryBanRequest();
      }
    }
  }
  // Also runs during maintenance and with an empty server list, so a player can be offered a new
  // version then. A malformed server entry returns before this.
  SendGetVersionUpdate();
}

// ---- ban query

void RedPacketData::SendQueryBanRequest() {
  if (BanSendHttp()) return;
  // Sent before the login, so it identifies only the app and its version, not a player.
  JsonWriter w;
  w.Add("appId", AppID).Add("version", Version);
  Post("{0}queryredeemban.php", w.ToString(), [this](const std::string& text) { OnQueryBan(text); });
}

void RedPacketData::OnQueryBan(const std::string& text) {
  LogGame::Log("[RedPacketData] 请求红包开关" + text);
  const auto dict = ParseReply(text);
  if (!dict) {
    m_attribution->TrackEvent("请求红包开关失败1", text);
    RetryStartup(&RedPacketData::SendQueryBanRequest);
    return;
  }
  requestCount = 0;
  const auto result = dict->String("result");
  if (!result) return;
  if (*result == "success") {
    const auto ban = dict->Get("isBan");
    // Insists on a real boolean, so that a number or a text is not converted into a ban or a
    // permission. It also makes the dereference below valid.
    if (ban.GetKind() != ReplyValue::Kind::Boolean) return (void)Missing("QueryBan", "isBan");
    const bool banned = *ban.AsBool();
    // A ban leaves the login unstarted, while the entry is set in both cases.
    if (!banned) InitLoginByChannel();
    SetRedPacketEntry(banned);
  } else if (*result == "error") {
    LogGame::Log("[RedPacketData] QueryBan Error");
    if (dict->Has("status"))
      m_attribution->TrackEvent("请求红包开关失败2", dict->String("status").value_or(""));
    RestartLogin(*dict);
  }
}

// ---- login

void RedPacketData::InitLoginByChannel() {
  WaitForChannel();
}

// Checks every 0.1 seconds until the attribution data is there, because the login request carries
// the media source. There is no limit on the number of tries. Once the data has come, the login
// follows at once.
void RedPacketData::WaitForChannel() {
  if (m_attribution->HasChannelData()) {
    InitLogin(true);
    return;
  }
  m_scheduler->Invoke(&m_routineOwner, 0.1, [this] { WaitForChannel(); });
}

void RedPacketData::InitLogin(bool isPopUpdate) {
  // Turns the call away when the server has refused this login, when one is still under way, or
  // during maintenance. Without the second test, two logins could run at once and each would set
  // up its own session.
  if (isBanLogin || _isSendLogin || _bIsWebStatus) return;
  // Set before the request goes out and cleared first thing in OnLogin, so the flag covers the
  // whole time between sending and reply.
  _isSendLogin = true;
  JsonWriter w;
  w.Add("appId", AppID)
      .Add("deviceId", deviceID)
      .Add("version", Version)
      .Add("channel", m_attribution->MediaSource());
  Post("{0}login.php", w.ToString(),
       [this, isPopUpdate](const std::string& text) { OnLogin(text, isPopUpdate); });
}

void RedPacketData::OnLogin(const std::string& text, bool isPopUpdate) {
  LogGame::Log("[RedPacketData] 请求登录红包返回" + text);
  // Cleared before the reply is looked at. Otherwise a retry after an unreadable reply would be
  // turned away by InitLogin.
  _isSendLogin = false;
  const auto dict = ParseReply(text);
  if (!dict) {
    m_attribution->TrackEvent("请求登录红包失败1", text);
    RetryStartup(&RedPacketData::ReInitLogin);
    return;
  }
  requestCount = 0;
  const auto result = dict->String("result");
  if (!result) return;
  // Any result other than "success" is read as a refusal and needs a status.
  const bool applied =
      *result == "success" ? ApplyLoginSuccess(*dict, isPopUpdate) : ApplyLoginFailure(*dict);
  // A refusal with a readable status also counts as data received, because ApplyLoginFailure
  // returns true for it. Only a reply with a missing field leaves the flag as it was.
  if (applied) LocalSaveMgr::isDataBack = true;
}

// Stores the fields one by one as they are read. A missing field ends the login at that point:
// earlier values stay, but isLogin is not set, the heartbeat is not started and queued events are
// not resent.
bool RedPacketData::ApplyLoginSuccess(const ReplyDict& dict, bool isPopUpdate) {
  const auto sidValue = dict.Get("sid");
  // The session id has to be a text. A number is refused instead of being converted.
  if (sidValue.GetKind() != ReplyValue::Kind::Text) return Missing("Login", "sid");
  sid = sidValue.AsString();
  const auto player = dict.Int("playerId");
  if (!player) return Missing("Login", "playerId");
  playerId = *player;
  const auto newScore = dict.Int("score");
  if (!newScore) return Missing("Login", "score");
  const auto msgId = dict.Int("msgId");
  if (!msgId) return Missing("Login", "msgId");
  score = *newScore;
  // Set without comparing, unlike in the event and cash-out replies. The login is the new starting
  // point, so it may also lower the number that later replies are measured against.
  ScoreSessionIndex = *msgId;
  ScoreEvent();
  const auto redeemCount = dict.Int("redeemCount");
  if (!redeemCount) return Missing("Login", "redeemCount");
  playerExchangeTimes = *redeemCount;
  if (dict.Has("redpacketList")) {
    const auto list = dict.List("redpacketList");
    if (!list || !SetRedpacketData(*list)) return Missing("Login", "redpacketList");
  }
  // Goes out while the rest of the reply is still unread, so the event is sent even if a later
  // field turns out to be missing.
  SendLoginEvent();
  const auto init = dict.Int("initScore");
  if (!init) return Missing("Login", "initScore");
  initScore = *init;
  const auto first = dict.Bool("firstLogin");
  if (!first) return Missing("Login", "firstLogin");
  isFirstLogin = *first;
  if (isFirstLogin) m_attribution->TrackRegistration();
  const auto time = dict.Get("serverTime");
  if (time.GetKind() != ReplyValue::Kind::Text) return Missing("Login", "serverTime");
  // Kept as text as well as started as a clock, because OnLimitedCond compares this text with the
  // one DataManager holds to see whether a new login has happened.
  serverTime = *time.AsString();
  StartServerceTime(serverTime);
  // These must be present, but their values are not used here.
  for (const char* key : {"unionId", "nickname", "headImgUrl"}) {
    if (!dict.Has(key)) return Missing("Login", key);
  }
  LocalSaveMgr::UpdateFirstLogin(isFirstLogin);
  const auto prompt = dict.Bool("promptUpdate");
  if (!prompt) return Missing("Login", "promptUpdate");
  // The server's wish counts only if the login was started with isPopUpdate. A login made without
  // it never sets the prompt, whatever the reply says.
  isPromptUpdate = isPopUpdate && *prompt;
  if (dict.Has("ticket")) {
    const auto ticket = dict.Int("ticket");
    if (!ticket) return Missing("Login", "ticket");
    _intPlayerTicket = *ticket;
  }
  if (dict.Has("testFlag")) testFlag = dict.String("testFlag").value_or("");
  if (dict.Has("channel")) {
    if (const auto channel = dict.String("channel")) m_attribution->SetChannel(*channel);
  }
  isLogin = true;
  isBanLogin = false;
  m_attribution->TrackEvent("请求登录红包成功", "1");
  // Removes waiting start-up retries and the heartbeat of an earlier login, so that a repeated
  // login does not leave two heartbeats running. It has to come before InvokeRepeating, or it
  // would cancel the new one. The server clock and the prize tips have owners of their own and go
  // on.
  m_scheduler->CancelAll(this);
  m_cash->SendGetInvitePrizeRequest();
  m_scheduler->InvokeRepeating(this, 1, kHeartbeatSeconds, [this] { HeartBeat(); });
  SetRedPacketEntry(isBan);
  // Done at the end, when the new session id is in place, since these events were refused for the
  // old one.
  ResendPendingEvents();
  return true;
}

bool RedPacketData::ApplyLoginFailure(const ReplyDict& dict) {
  const auto status = dict.Int("status");
  if (!status) return Missing("Login", "status");
  // The statuses -5 and -4 block further logins through InitLogin. Another status clears the
  // block, so -6 reports maintenance but does not set isBanLogin.
  isBanLogin = *status == -5 || *status == -4;
  LogGame::Log("[RedPacketData] loginFailed");
  m_attribution->TrackEvent("请求登录红包失败2", std::to_string(*status));
  if (*status == -6) SystemMaintenance();
  // The refusal was understood, which OnLogin treats as an applied reply.
  return true;
}

// ---- heartbeat

void RedPacketData::SendHeartBbeatRequest() {
  if (BanSendHttp()) return;
  Post("{0}heartbeat.php", CommonJson().ToString(), [this](const std::string& text) { OnHeartbeat(text); });
}

void RedPacketData::OnHeartbeat(const std::string& text) {
  LogGame::Log("[RedPacketData] jsonString:" + text);
  const auto dict = ParseReply(text);
  // An unreadable heartbeat is ignored, as the repeating timer sends another. Only a result that
  // is present and not "success" restarts the login.
  if (!dict || !dict->Has("result")) return;
  if (dict->String("result") != "success") {
    LogGame::Log("[RedPacketData] loginFailed");
    RestartLogin(*dict);
    return;
  }
  // The server uses the heartbeat to ask the client for follow-up requests. The table keeps their
  // order, and each action runs as soon as its flag has been read. All flags are required: a
  // missing one stops the later ones, but what ran before it stays done.
  const std::pair<const char*, std::function<void()>> flags[] = {
      {"requestClaimCommissionPrize", [this] { m_cash->SendClaimInvitePrizeRequest(); }},
      {"requestGetNoticeList", [this] { SendGetdAnnouncement(); }},
      {"requestUpdateEvent", [this] { SendGetTaskListRequest(); }},
      {"requestRebornScore", [this] { SendRebornRequest(); }},
  };
  for (const auto& [key, action] : flags) {
    const auto flag = dict->Bool(key);
    if (!flag) return (void)Missing("Heartbeat", key);
    if (*flag) action();
  }
}

// ---- version, notices, limits

void RedPacketData::SendGetVersionUpdate() {
  // Has no BanSendHttp check and carries no session, because OnServerList calls it before there is
  // a login and also during maintenance.
  JsonWriter w;
  w.Add("appId", AppID).Add("version", Version);
  Post("{0}/queryversionupdate.php", w.ToString(), [this](const std::string& text) {
    const auto dict = ReplyDict::Parse(text, kMaxServerTextBytes);
    if (!dict || dict->String("result") != "success" || !dict->Has("isUpdate") || !dict->Has("downloadUrl"))
      return;
    const auto content = dict->String("content");
    if (!content) return (void)Missing("VersionUpdate", "content");
    const auto update = dict->Bool("isUpdate");
    if (!update) return (void)Missing("VersionUpdate", "isUpdate");
    const auto url = dict->String("downloadUrl");
    if (!url) return (void)Missing("VersionUpdate", "downloadUrl");
    // Tested after the other fields, so a reply that announces no update still has to carry a
    // content and an address in text form.
    if (!*update) return;
    JsonWriter parameters;
    parameters.Add("url", *url).Add("content", *content);
    m_views->CreateView(views::kUpdateVersion, *ReplyDict::Parse(parameters.ToString()));
  });
}

void RedPacketData::SendGetdAnnouncement() {
  // Only a refused login stops this request. An error reply is logged and, unlike in most other
  // handlers, does not restart the login.
  if (isBanLogin) return;
  Post("{0}/getnoticelist.php", CommonJson().ToString(), [this](const std::string& text) {
    const auto dict = ParseReply(text);
    if (!dict) return;
    const auto result = dict->String("result");
    if (result == "error") {
      LogGame::Log("[RedPacketData] " + dict->String("retMsg").value_or(""));
      return;
    }
    if (result != "success") return;
    if (dict->Has("marqueeSpeed")) {
      const auto speed = dict->Double("marqueeSpeed");
      if (!speed) return (void)Missing("Announcement", "marqueeSpeed");
      marqueeSpeed = static_cast<float>(*speed);
    }
    if (dict->Has("marqueeInterval")) {
      const auto interval = dict->Int("marqueeInterval");
      if (!interval) return (void)Missing("Announcement", "marqueeInterval");
      marqueeInterval = *interval;
    }
    if (dict->Has("msgId")) {
      const auto msgId = dict->Int("msgId");
      if (!msgId) return (void)Missing("Announcement", "msgId");
      // The notice list may answer late: its msgId only ever raises the
      // guard, or a stale points reply after it would be let through.
      ScoreSessionIndex = std::max(ScoreSessionIndex, *msgId);
    }
    const auto list = dict->List("noticeList");
    if (!list) return (void)Missing("Announcement", "noticeList");
    // Collected in a local list and moved over at the end, so one bad notice leaves the notices
    // shown so far untouched. The speed, interval and msgId read above are kept in that case.
    std::vector<std::string> notices;
    for (const auto& item : *list) {
      const auto notice = item.AsMap();
      const auto content = notice ? notice->String("content") : std::nullopt;
      if (!content) return (void)Missing("Announcement", "content");
      notices.push_back(*content);
    }
    noticeList = std::move(notices);
  });
}

void RedPacketData::SendGetLimitedCondRequest() {
  if (BanSendHttp()) return;
  JsonWriter w = CommonJson();
  w.Add("channel", m_attribution->MediaSource()).Add("campaign", m_attribution->Campaign());
  Post("{0}getlimitedcond.php", w.ToString(), [this](const std::string& text) {
    LogGame::Log("[RedPacketData] 限制条件 jsonString:" + text);
    const auto dict = ParseReply(text);
    if (!dict) return;
    const auto result = dict->String("result");
    if (result == "success") {
      OnLimitedCond(*dict);
    } else if (result == "error") {
      RestartLogin(*dict);
    }
  });
}

// Applies the limits in reply order and stops at the first required field that is missing. What
// was set before that stays in force, but IsLimitCond is set only at the very end, so it marks a
// reply that was applied in full.
void RedPacketData::OnLimitedCond(const ReplyDict& dict) {
  static constexpr const char* kHandler = "LimitedCond";
  if (dict.Has("bannerReplaceNative")) {
    const auto v = dict.Bool("bannerReplaceNative");
    if (!v) return (void)Missing(kHandler, "bannerReplaceNative");
    bannerReplaceNative = *v;
  }
  const auto watchBan = dict.Bool("watchBan");
  if (!watchBan) return (void)Missing(kHandler, "watchBan");
  isBanWatchAds = *watchBan;
  const auto countLimit = dict.Int("watchCountLimit");
  if (!countLimit) return (void)Missing(kHandler, "watchCountLimit");
  AdsTotalTimesEveryDay = *countLimit;
  const auto intervalLimit = dict.Int("watchIntervalLimit");
  if (!intervalLimit) return (void)Missing(kHandler, "watchIntervalLimit");
  AdsTimeInterval = *intervalLimit;
  // serverTime comes from the login, so this reply can be applied in full only after a login has
  // supplied a readable time.
  if (!NDateTime::Parse(serverTime)) return (void)Missing(kHandler, "server time of the login");
  // The mirror of the server's clock is set from a login's time once; later
  // refreshes read the clock where it has got to since, so that a server
  // midnight between logins starts a new day of videos.
  if (DataManager::ServerTimeText() != serverTime) DataManager::InitSignTimes(serverTime);
  const auto serverNow = DataManager::GetServerTime();
  // Falls back to the time of the login when the running clock gives none, which keeps the day
  // check going with the best time known.
  InitAdsTimes(serverNow ? serverNow->Format() : serverTime);

  // Reads a list of per-network limits into a map. No list at all gives nullopt, which the callers
  // report, while unusable entries are skipped. A network without a readable value gets -1: an
  // entry with adpId "GDT" and a null count gives GDT = -1. If a network is repeated, the last
  // entry counts.
  const auto perNetwork = [&](const char* key,
                              const char* field) -> std::optional<std::map<std::string, int>> {
    const auto list = dict.List(key);
    if (!list) return std::nullopt;
    std::map<std::string, int> limits;
    for (const auto& item : *list) {
      const auto entry = item.AsMap();
      if (!entry) continue;
      const auto adpId = entry->String("adpId");
      if (!adpId || adpId->empty()) continue;
      const auto value = entry->Get(field);
      limits[*adpId] = value.IsMissing() || value.IsNull() ? -1 : value.AsInt().value_or(-1);
    }
    return limits;
  };
  const auto counts = perNetwork("adpWatchCountLimit", "count");
  if (!counts) return (void)Missing(kHandler, "adpWatchCountLimit");
  // Handed over before the intervals are read, so the counts apply even if the interval list is
  // missing.
  m_cash->SetAdWatchCountLimit(*counts);
  const auto intervals = perNetwork("adpWatchIntervalLimit", "interval");
  if (!intervals) return (void)Missing(kHandler, "adpWatchIntervalLimit");
  m_cash->SetAdpWatchTimeCDLimit(*intervals);

  if (dict.Has("oneYuanScoreLimit")) {
    const auto v = dict.Int("oneYuanScoreLimit");
    if (!v) return (void)Missing(kHandler, "oneYuanScoreLimit");
    scoreLimit = *v;
  }
  if (dict.Has("splash")) {
    const auto v = dict.String("splash");
    if (!v) return (void)Missing(kHandler, "splash");
    UserDefault::getInstance().setStringForKey("SplashAd", *v);
  }
  const std::pair<const char*, std::vector<std::string>*> orders[] = {
      {"adpList", &_adsShowSortList}, {"adpList2", &_bannerShowSortList}, {"adpList3", &_nativeShowSortList}};
  for (const auto& [key, target] : orders) {
    const auto list = dict.List(key);
    if (!list) return (void)Missing(kHandler, key);
    std::vector<std::string> names;
    for (const auto& item : *list) {
      if (const auto name = item.AsString()) names.push_back(*name);
    }
    // A list without a single usable name keeps the order already in force, so the client is not
    // left without networks to show.
    if (!names.empty()) *target = std::move(names);
  }
  if (dict.Has("adpCode")) {
    const auto list = dict.List("adpCode");
    if (!list) return (void)Missing(kHandler, "adpCode");
    // Maps reply keys to the endings of the stored setting names. The network goes in front, so
    // "id2" for the network "GDT" is stored under "GDTBanner".
    static const std::pair<const char*, const char*> kSuffixes[] = {
        {"appkey", "Appkey"}, {"idList", "Reward"}, {"id2", "Banner"},     {"id3", "Native"},
        {"id4", "Splash"},    {"id5", "Yiyuan"},    {"id6", "Fullscreen"}, {"appekey", "Appekey"},
        {"appid", "Appid"},   {"secret", "Secret"}};
    for (const auto& item : *list) {
      const auto code = item.AsMap();
      const auto network = code ? code->String("adpId") : std::nullopt;
      if (!network) continue;
      for (const auto& [key, suffix] : kSuffixes) {
        std::optional<std::string> value;
        // This key holds a list, the others a text. The string_view makes it compare characters,
        // where two plain pointers would compare addresses.
        if (std::string_view(key) == "idList") {
          if (const auto ids = code->List(key)) {
            std::string joined;
            for (const auto& id : *ids) {
              // Several ids are stored as one text with "@" between them: "a1" and "b2" become
              // "a1@b2".
              if (!joined.empty()) joined += "@";
              joined += id.AsString().value_or("");
            }
            value = joined;
          }
        } else {
          value = code->String(key);
        }
        // An absent or empty value leaves the stored setting alone, so a partial reply does not
        // wipe a code received earlier.
        if (value && !value->empty()) UserDefault::getInstance().setStringForKey(*network + suffix, *value);
      }
    }
  }
  if (dict.Has("systemLimit")) {
    const auto list = dict.List("systemLimit");
    if (!list) return (void)Missing(kHandler, "systemLimit");
    // The position in the list says which limit it is and is passed on as such, so the order of
    // the elements matters. Elements after the fourth are ignored, and a shorter list sets only
    // what it contains.
    for (std::size_t index = 0; index < list->size() && index < 4; ++index) {
      const auto limit = (*list)[index].AsMap();
      if (!limit) return (void)Missing(kHandler, "systemLimit element");
      const auto interval = limit->Int("watchInterval");
      if (!interval) return (void)Missing(kHandler, "watchInterval");
      std::optional<int> cumul;
      // Only the second and third limits have a cumulative time, and there it is required. For the
      // others the optional stays empty.
      if (index == 1 || index == 2) {
        cumul = limit->Int("cumulTime");
        if (!cumul) return (void)Missing(kHandler, "cumulTime");
      }
      m_cash->SetSystemLimit(static_cast<int>(index), *interval, cumul);
    }
  }
  std::optional<double> triggerRate;
  std::optional<double> interstitialRate;
  if (dict.Has("advTriggerRate")) {
    triggerRate = dict.Double("advTriggerRate");
    if (!triggerRate) return (void)Missing(kHandler, "advTriggerRate");
  }
  if (dict.Has("advInterstitialRate")) {
    interstitialRate = dict.Double("advInterstitialRate");
    if (!interstitialRate) return (void)Missing(kHandler, "advInterstitialRate");
  }
  // Both rates go over in one call, and a rate the reply did not carry is passed as empty. The
  // call is skipped when neither came.
  if (triggerRate || interstitialRate) m_cash->SetInterstitialRates(triggerRate, interstitialRate);
  const std::pair<const char*, bool*> switches[] = {{"shareReward", &shareReward},
                                                    {"crossBaseReward", &crossBaseReward},
                                                    {"dailyRewardChange", &dailyRewardChange}};
  for (const auto& [key, target] : switches) {
    // A switch that is absent keeps its present value. Only one that is there but not readable as
    // a boolean ends the handling.
    if (!dict.Has(key)) continue;
    const auto v = dict.Bool(key);
    if (!v) return (void)Missing(kHandler, key);
    *target = *v;
  }
  IsLimitCond = true;
}

// ---- account

void RedPacketData::SendCheckRequest(const std::string& uid, std::function<void()> callback) {
  if (BanSendHttp()) return;
  JsonWriter w;
  w.Add("appId", AppID).Add("unionId", uid);
  Post("{0}queryauthentication.php", w.ToString(),
       [this, callback = std::move(callback)](const std::string& text) {
         LogGame::Log("[RedPacketData] jsonString:" + text);
         const auto dict = ParseReply(text);
         if (!dict) return;
         const auto result = dict->String("result");
         if (result == "success") {
           const auto auth = dict->Get("isAuth");
           if (auth.GetKind() != ReplyValue::Kind::Boolean) return (void)Missing("Check", "isAuth");
           // Stored before the callback runs, so that the callback can read the answer from
           // isAuth.
           isAuth = *auth.AsBool();
           if (callback) callback();
         } else if (result == "error") {
           LogGame::Log("[RedPacketData] Check Error");
           RestartLogin(*dict);
         }
       });
}

void RedPacketData::SendWechatBindRequest(const std::string& uid, const std::string& nickname,
                                          const std::string& headimgurl, const std::string& openid,
                                          std::function<void()> action) {
  if (BanSendHttp()) return;
  JsonWriter w = CommonJson();
  w.Add("unionId", uid).Add("nickname", nickname).Add("headImgUrl", headimgurl).Add("openId", openid);
  Post("{0}bindweixin.php", w.ToString(), [this, action = std::move(action)](const std::string& text) {
    LogGame::Log("[RedPacketData] wechat bind jsonString:" + text);
    const auto dict = ParseReply(text);
    if (!dict) return;
    const auto result = dict->String("result");
    if (result == "success") {
      LogGame::Log("[RedPacketData] wechat bind success");
      // The general listeners are told first, then the caller's own action runs. Neither happens
      // on an error.
      wechatBindSuccess.Invoke();
      if (action) action();
    } else if (result == "error") {
      RestartLogin(*dict);
    }
    // Closes the guide after any readable reply, whether the binding worked or not. An unreadable
    // reply returns earlier and leaves it open.
    m_views->CloseView(views::kRedGuide);
  });
}

// ---- server clock

void RedPacketData::StartServerceTime(const std::string& time) {
  const auto parsed = NDateTime::Parse(time);
  if (!parsed) {
    wslog::Warning("[RedPacketData] Server time \"", time, "\" is not a date and time");
    // The clock keeps whatever it had, and if it was not running it is not started.
    return;
  }
  _serverTime = parsed->SecondsOfDay();
  // A later login only sets the seconds above. A second repeating tick would make the clock run at
  // double speed.
  if (_bIsServerUpdate) return;
  _bIsServerUpdate = true;
  // Has an owner of its own because ApplyLoginSuccess calls CancelAll(this) shortly after starting
  // the clock and would otherwise stop it again.
  m_scheduler->InvokeRepeating(&m_clockOwner, 1, 1, [this] { ServerClockTick(); });
}

void RedPacketData::ServerClockTick() {
  if (!GetRedPacketEntry()) {
    m_scheduler->CancelAll(&m_clockOwner);
    return;
  }
  // Wraps round at the end of the day, so the value stays from 0 to MAX_TIME - 1 and passes from
  // the last second back to 0.
  _serverTime = (_serverTime + 1) % MAX_TIME;
}

// ---- daily video allowance

void RedPacketData::InitAdsTimes(const std::string& server) {
  auto& store = UserDefault::getInstance();
  // This member counts the videos already watched, not those left: UpdateAdsTimes raises it and
  // IsCanWatchAds compares it with the daily total.
  AdsLeftTimesEveryDay = store.getIntegerForKey("AdsLeftTimesEveryDay", 0);
  const auto serverDate = NDateTime::Parse(server);
  if (!serverDate) {
    wslog::Warning("[RedPacketData] InitAdsTimes: server time \"", server, "\" is not a date");
    // Without a readable date the day cannot be judged, so the stored count stays in force and
    // LastLoginTime is not overwritten.
    return;
  }
  const std::string last = store.getStringForKey("LastLoginTime", "");
  // No earlier time is stored, as on a first run, so the count starts at 0.
  if (last.empty()) {
    AdsLeftTimesEveryDay = 0;
  } else {
    const auto lastDate = NDateTime::Parse(last);
    const bool sameOrLater = lastDate && lastDate->year >= serverDate->year &&
                             lastDate->month >= serverDate->month && lastDate->day >= serverDate->day;
    if (!sameOrLater) {
      AdsLeftTimesEveryDay = 0;
      store.setIntegerForKey("AdsLeftTimesEveryDay", 0);
    }
  }
  // Written after the comparison above, which needs the previous value. This one becomes the
  // reference for the next call.
  store.setStringForKey("LastLoginTime", server);
}

void RedPacketData::UpdateAdsTimes(const std::string& network) {
  // The count stops at the daily total. With a total of 10, the tenth video raises it from 9 to 10
  // and a further call leaves it there. Each step is saved at once, so restarting the game does
  // not bring the allowance back.
  if (AdsLeftTimesEveryDay < AdsTotalTimesEveryDay) {
    ++AdsLeftTimesEveryDay;
    UserDefault::getInstance().setIntegerForKey("AdsLeftTimesEveryDay", AdsLeftTimesEveryDay);
  }
  // The cooldown starts even when the count is already full. Its length is the watchIntervalLimit
  // that OnLimitedCond received, and networks other than these two get none here.
  if (network == "BUAds") {
    m_cash->AddBuffTime(buffs::kBuadAdCooldown, AdsTimeInterval);
  } else if (network == "GDT") {
    m_cash->AddBuffTime(buffs::kGDTAdCooldown, AdsTimeInterval);
  }
}

// Both limits come from OnLimitedCond: the daily total and the general ban. A total of 0 means no
// video at all.
bool RedPacketData::IsCanWatchAds() const {
  return AdsLeftTimesEveryDay < AdsTotalTimesEveryDay && !isBanWatchAds;
}

int RedPacketData::GetAdsTimeDown() const {
  const auto remain = m_cash->GetBuffRemain(buffs::kAdCooldDownSeconds);
  // No buff, 0 and a negative rest are all reported as -1, so a caller has a single value to test
  // for "no cooldown running".
  return remain && *remain > 0 ? *remain : -1;
}

}  // namespace wsnet
