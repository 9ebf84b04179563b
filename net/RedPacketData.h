#pragma once
// The one client of the cash-economy server. Owns every server request:
// identity, the start-up chain (server list -> ban query -> attribution
// channel -> login, each retried after 10 s on an unreadable reply, at most
// 4 times in a row), the heartbeat every 360 s, maintenance and refusal,
// points and their message index, tasks, tiers, records and cash-out.
//
//   auto client = RedPacketData::Create(settings, services);  // sends the server list
//   ...each frame: timedCalls.Advance(dt); transport.Pump();
//   if (RedPacketData::Instance()->GetRedPacketEntry()) ...
//
// Everything runs on the main thread; replies may arrive in any order.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "net/ChangeRecordItem.h"
#include "net/HttpHelper.h"
#include "net/ModelRedPacketItem.h"
#include "net/RecordItem.h"
#include "net/RedPacketSettings.h"
#include "net/RedPacketTaskModel.h"
#include "net/RedeemRecordItem.h"
#include "net/envelope/JsonWriter.h"
#include "net/envelope/ReplyDict.h"

namespace wsnet {

class IAttribution;
class ICashHooks;
class IHttpTransport;
class INetScheduler;
class IViewOpener;

struct RedPacketServices {
  IHttpTransport* transport = nullptr;  // required
  INetScheduler* scheduler = nullptr;   // required
  IViewOpener* views = nullptr;         // optional: no windows
  IAttribution* attribution = nullptr;  // optional: channel data present, empty channel
  ICashHooks* cash = nullptr;           // optional: no activity hooks
};

class RedPacketData {
 public:
  enum TargetType { FINISH_COUNT = 100, EVENT_LEVEL = 101 };
  enum FinshCountID {
    LOGIN_COUNT = 1000,
    ROTATE_WHEEL_COUNT = 1001,
    WATCH_VIDIO_COUNT = 1003,
    SHARE_WXSHARELINK_COUNT = 1005,
    ACTIVATE_ADMINSKILL_COUNT = 2000,
    UPGRADE_OREBED_COUNT = 2001,
    UPGRADE_WAREHOUSE_COUNT = 2002,
    UPGRADE_ELEVATOR_COUNT = 2003,
    SIGN_COUNT = 2004,
    RANDOM_RED = 2005,
    GET_CROSSBASEREWARD_COUNT = 2006,
    ONE_REDPACKET = 2007,
    GET_SIGNCASH_COUNT = 2008,
    GET_SIGNREWARD_COUNT = 2009,
    WATCH_CROSSVIDEO_COUNT = 2010,
  };
  enum EventTaskID { MONEY_PAGE = 52007, SEVENT_SIGN = 52008 };
  enum EventLevelID { PLAYER_LEVEL = 1000 };
  enum TaskStatus { PENDING = 0, COMPLETED = 1, LOCKED = 2 };
  enum ExchangeType { TYPE_1 = 1, TYPE_2 = 2, TYPE_3 = 3, TYPE_10 = 10 };
  enum RedeemWay { WEIXIN_CHANGE = 1, WEIXINOA_REDPACKET = 2 };
  static constexpr int redCat1 = 1, redCat2 = 2, redCat3 = 3, redCat4 = 4, redCat5 = 5, redCat6 = 10;

  static constexpr int MAX_TIME = 86400;
  static constexpr double kRetrySeconds = 10;
  static constexpr double kHeartbeatSeconds = 360;
  static constexpr int kMaxRetries = 4;
  // Longest text of a reply handed on to the views; longer ones are cut.
  static constexpr std::size_t kMaxServerTextBytes = 2000;

  // Creates the single client (Instance) and starts the session by asking
  // for the server list. Returns none when a required service is missing.
  [[nodiscard]] static std::unique_ptr<RedPacketData> Create(RedPacketSettings settings,
                                                             RedPacketServices services);
  // The client, or null when none exists.
  [[nodiscard]] static RedPacketData* Instance();
  ~RedPacketData();
  RedPacketData(const RedPacketData&) = delete;
  RedPacketData& operator=(const RedPacketData&) = delete;

  // ---- identity and envelope
  void Init();
  [[nodiscard]] std::string GetUrl(const std::string& urlTemplate) const;
  [[nodiscard]] std::string BuildCommonJson(const std::string& appId, const std::string& deviceId,
                                            const std::optional<std::string>& sessionid) const;
  [[nodiscard]] JsonWriter CommonJson() const;  // "appId", "deviceId", "sid"
  [[nodiscard]] std::string BuildLoginJson(const JsonWriter& extra) const;
  [[nodiscard]] bool BanSendHttp() const { return isBanLogin || _bIsWebStatus; }
  using ReplyAction = std::function<void(const ReplyDict&)>;
  // Generic sender of the newer endpoints (no send gate: callers apply it).
  void HttpRequest(const std::string& urlTemplate, const std::string& json, ReplyAction successAction,
                   ReplyAction failAction);
  void RestartLogin(const ReplyDict& dict);

  // ---- session
  void SendGetServerListRequest();
  void SendQueryBanRequest();
  void InitLoginByChannel();
  void InitLogin(bool isPopUpdate);
  void ReInitLogin() { InitLogin(false); }
  void SystemMaintenance();
  [[nodiscard]] bool WebMaintenanceStatus() const { return _bIsWebStatus; }
  void HeartBeat() { SendHeartBbeatRequest(); }
  void SendHeartBbeatRequest();
  void SendGetVersionUpdate();
  void SendGetdAnnouncement();
  void SendGetLimitedCondRequest();
  void SendCheckRequest(const std::string& unionId, std::function<void()> callback);
  void SendWechatBindRequest(const std::string& uid, const std::string& nickname,
                             const std::string& headimgurl, const std::string& openid,
                             std::function<void()> action);
  void StartServerceTime(const std::string& time);
  [[nodiscard]] int GetServerTime() const { return _serverTime; }
  void InitAdsTimes(const std::string& server);
  void UpdateAdsTimes(const std::string& network);
  [[nodiscard]] bool IsCanWatchAds() const;
  [[nodiscard]] int GetAdsTimeDown() const;
  [[nodiscard]] bool GetRedPacketEntry() const;
  void SetRedPacketEntry(bool ban);
  void CloseRedPacked();

  [[nodiscard]] bool IsLogin() const { return isLogin; }
  [[nodiscard]] bool GetIsBanLogin() const { return isBanLogin; }
  [[nodiscard]] const std::optional<std::string>& GetSid() const { return sid; }
  [[nodiscard]] const std::string& GetDeviceID() const { return deviceID; }
  [[nodiscard]] int GetPalyerId() const { return playerId; }
  [[nodiscard]] int GetInitScore() const { return initScore; }
  [[nodiscard]] bool IsFirstLogin() const { return isFirstLogin; }
  void SetFirstLogin(bool state) { isFirstLogin = state; }
  [[nodiscard]] const std::string& GetTestFlag() const { return testFlag; }
  [[nodiscard]] std::string GetChannelId() const;
  [[nodiscard]] bool GetBirdShareState() const { return shareReward; }
  [[nodiscard]] bool GetCrossBaseReward() const { return crossBaseReward; }
  [[nodiscard]] bool GetDailyRewardChange() const { return dailyRewardChange; }
  [[nodiscard]] const std::vector<std::string>& GetAdsShowSort() const { return _adsShowSortList; }
  [[nodiscard]] const std::vector<std::string>& GetBannerShowSort() const { return _bannerShowSortList; }
  [[nodiscard]] const std::vector<std::string>& GetNativeShowSort() const { return _nativeShowSortList; }
  [[nodiscard]] bool GetIsBindAccount() const { return false; }
  void SetPlayerWork() {}
  void OnGetUnionIdCallback() {}
  void OnCheckIsAuthCallback() {}
  [[nodiscard]] const std::string& UrlPrefix() const { return _urlPrefix; }

  // ---- points
  [[nodiscard]] int GetAP() const { return score; }
  [[nodiscard]] float GetRMB() const { return GetRMB(score); }
  [[nodiscard]] static float GetRMB(int ap) { return static_cast<float>(ap / 10000.0); }
  // Applies a points total when its index is newer; returns the first
  // positive change (or −1) and opens the gain view for it when isflag.
  int UpdateScore(int newAp, int index, const std::vector<int>& list, bool isflag);
  void ScoreEvent();
  static void SendPlayerEvent(int targetType, int finshCountID, int targetExtra, int finishCount);
  void SendPlayerEventRequest(int targetType, int finshCountID, int targetExtra, int finishCount);
  void SendLoginEvent() { SendPlayerEventRequest(FINISH_COUNT, LOGIN_COUNT, 0, 1); }
  void RefreshJifeng() { SendPlayerEventRequest(FINISH_COUNT, ROTATE_WHEEL_COUNT, 0, 1); }
  void SendGetTaskListRequest();
  // False when an element is malformed (the elements before it are kept).
  bool SetTaskList(const std::vector<ReplyValue>& list);
  [[nodiscard]] const std::vector<RedPacketTaskModel>& GetTaskList() const { return taskLisk; }
  [[nodiscard]] const RedPacketTaskModel* GetTaskData(int taskId) const;
  [[nodiscard]] static std::string GetTaskName(const RedPacketTaskModel& task, int type);
  bool SetRedpacketData(const std::vector<ReplyValue>& list);
  [[nodiscard]] const std::map<int, ModelRedPacketItem>& GetRedpacketData() const { return redpacketData; }
  [[nodiscard]] bool IsRedpacketDataContainKey(int type) const { return redpacketData.count(type) > 0; }
  [[nodiscard]] const ModelRedPacketItem* GetRedPacketData(int type) const;
  [[nodiscard]] bool CheckAPIsEnough(int index) const;
  [[nodiscard]] static bool CheckExchangeCondition() { return true; }
  void GetRedPacket(const std::string& uid, int index, const std::string& openid, int way);
  [[nodiscard]] std::string GetUrlRedeem() const { return GetUrl("{0}redeem.php"); }
  // Exchanges one random-red-packet voucher (tier type 10) for the points the
  // server draws; other tiers are cashed out through GetRedPacket.
  void SendPlayerExchangeRequest(int index);
  static constexpr int kVoucherTierType = 10;
  void SendGetExchangeRecordListRequest();
  void SendGetChangescoreRecordListRequest();
  void SendGetRedeemBonusRecordRequest();
  void OnExchangeSuccessedEvent();
  [[nodiscard]] const std::vector<RecordItem>& GetRecordList() const { return recordList; }
  [[nodiscard]] const std::vector<ChangeRecordItem>& GetChangeRecordList() const { return changeRrecordList; }
  [[nodiscard]] const std::vector<RedeemRecordItem>& GetRedeemRecordList() const { return redeemRecordList; }
  void UpdateTicket(const std::vector<int>& list);
  void ShowPrizeReward(const std::vector<std::string>& list);
  [[nodiscard]] std::string GetHeadImgUrl(const std::string& headUrl) const;
  [[nodiscard]] int GetTicketCount() const { return _intPlayerTicket; }
  void SendRebornRequest();
  void AdsRewardedClick();
  // afterReply runs once the report is answered (or could not be sent).
  void SendWatchVideoRequest(const std::string& adPlace, const std::string& adsName,
                             std::function<void()> afterReply = {});
  void SendWatchVideoUrlRequest(const std::string& videoSrc, const std::string& adsName, bool isClick,
                                std::function<void()> afterReply = {});
  void SendGetVideoBuffRequest(bool isInbuff);

  // Replaces the views, attribution or activity hooks (the non-null ones of
  // `services`); later start-up blocks attach theirs this way.
  void AttachServices(const RedPacketServices& services);

  // The services, for the activities' own requests and views.
  [[nodiscard]] IViewOpener& Views() const { return *m_views; }
  [[nodiscard]] ICashHooks& Cash() const { return *m_cash; }
  [[nodiscard]] IAttribution& Attribution() const { return *m_attribution; }
  [[nodiscard]] HttpHelper& Http() { return m_http; }
  // Enciphers the JSON and posts it to the URL of the template; the handler
  // gets the reply text ("error" on a transport failure).
  void Post(const std::string& urlTemplate, const std::string& json,
            std::function<void(const std::string&)> handler, bool absoluteUrl = false);
  // Parses a reply, logging "Http Request None" when it is not an object.
  [[nodiscard]] static std::optional<ReplyDict> ParseReply(const std::string& text);
  // A reply whose "result" is "success"; an "error" reply goes to the shared
  // RestartLogin handler first, anything else is nothing.
  [[nodiscard]] static std::optional<ReplyDict> ParseSuccessReply(const std::string& text);

  // ---- session state (names as the protocol has them)
  std::string AppID;
  std::string Version = "1.0";
  std::string deviceID;
  bool isOfficial = false;
  bool isPrintLog = false;
  std::string _urlPrefix;
  int _intWebStatus = 0;
  bool _isWhite = false;
  bool _bIsWebStatus = false;
  bool isBan = true;
  bool isBanLogin = false;
  bool _isSendLogin = false;
  bool isLogin = false;
  int requestCount = 0;
  std::optional<std::string> sid;
  int playerId = 0;
  int initScore = 0;
  bool isFirstLogin = false;
  bool isPromptUpdate = false;
  std::string serverTime;
  int _serverTime = 0;
  bool _bIsServerUpdate = false;
  std::string testFlag;
  inline static bool isChineseVersion = true;
  int AdsTotalTimesEveryDay = 20;
  int AdsLeftTimesEveryDay = 0;
  int AdsTimeInterval = 20;
  bool isBanWatchAds = false;
  bool bannerReplaceNative = false;
  bool IsLimitCond = false;
  int scoreLimit = 65000;
  bool shareReward = false;
  bool crossBaseReward = false;
  bool dailyRewardChange = false;
  float marqueeSpeed = 1.0f;
  int marqueeInterval = 180;
  std::vector<std::string> noticeList;
  std::vector<std::string> _adsShowSortList;
  std::vector<std::string> _bannerShowSortList;
  std::vector<std::string> _nativeShowSortList;
  bool isAuth = false;
  std::optional<std::string> unionId;
  engine::Event<> wechatBindSuccess;

  // ---- points state
  int score = 0;
  int ScoreSessionIndex = 0;
  int playerExchangeTimes = 1;
  int _intPlayerTicket = 0;
  std::vector<RedPacketTaskModel> taskLisk;
  std::map<int, ModelRedPacketItem> redpacketData;
  std::vector<RecordItem> recordList;
  std::vector<ChangeRecordItem> changeRrecordList;
  std::vector<RedeemRecordItem> redeemRecordList;
  engine::Event<> TaskRefresh;
  // After each reply's handler: the request's URL template ("{0}event.php")
  // and whether the server answered at all (false: the transport gave up).
  engine::Event<std::string, bool> RequestAnswered;

  // Applies a reply's "score", "msgId" and "changeScoreList" (all three, or
  // nothing and a log line naming what is missing).
  bool UpdateScoreFrom(const ReplyDict& dict, bool isflag);

 private:
  RedPacketData(RedPacketSettings settings, RedPacketServices services);

  void OnServerList(const std::string& text);
  void OnQueryBan(const std::string& text);
  void OnLogin(const std::string& text, bool isPopUpdate);
  bool ApplyLoginSuccess(const ReplyDict& dict, bool isPopUpdate);
  bool ApplyLoginFailure(const ReplyDict& dict);
  void OnHeartbeat(const std::string& text);
  void OnLimitedCond(const ReplyDict& dict);
  struct PendingEvent {
    int targetType, finshCountID, targetExtra, finishCount;
  };
  void OnPlayerEvent(const std::string& text, const PendingEvent& event, bool resent);
  void PostPlayerEvent(const PendingEvent& event, bool resent);
  void ResendPendingEvents();
  void OnRedeem(const std::string& text);
  void RetryStartup(void (RedPacketData::*retry)());
  [[nodiscard]] bool EntryConditions() const;
  void ServerClockTick();
  void WaitForChannel();
  // Logs the key a reply handler needed and stops there.
  static bool Missing(const char* handler, const char* key);

  RedPacketSettings m_settings;
  IHttpTransport* m_transport;
  INetScheduler* m_scheduler;
  IViewOpener* m_views;
  IAttribution* m_attribution;
  ICashHooks* m_cash;
  std::unique_ptr<IViewOpener> m_noViews;
  std::unique_ptr<IAttribution> m_noAttribution;
  std::unique_ptr<ICashHooks> m_noCash;
  HttpHelper m_http;
  bool m_adsRewardedClick = false;
  // Events the server refused for an expired session (-4): sent again, once,
  // when the new session exists, so that what the player did still counts.
  std::vector<PendingEvent> m_pendingEvents;
  // Owners of timed calls: login cancels the client's own (retries,
  // heartbeat); the routines (clock, waits, tips) have owners of their own.
  const int m_clockOwner = 0;
  const int m_routineOwner = 0;
};

}  // namespace wsnet
