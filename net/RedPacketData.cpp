/*
 * Creates the one client and carries the request path its other methods share: JSON is enciphered,
 * posted, and the reply text parsed into a ReplyDict. It also decides whether the red-packet entry
 * is open, from the ban, login and maintenance flags. The service pointers are borrowed, so they
 * must outlive the client; the scheduler is still used in the destructor.
 */
#include "net/RedPacketData.h"

#include "core/Log.h"
#include "net/DeviceId.h"
#include "net/IAttribution.h"
#include "net/ICashHooks.h"
#include "net/INetScheduler.h"
#include "net/IViewOpener.h"
#include "net/LogGame.h"
#include "net/envelope/RequestEnvelope.h"

namespace wsnet {

namespace {
// Not owning: the caller of Create holds the client, and its destructor clears this pointer.
RedPacketData* g_instance = nullptr;
}

std::unique_ptr<RedPacketData> RedPacketData::Create(RedPacketSettings settings, RedPacketServices services) {
  if (!services.transport || !services.scheduler) {
    wslog::Error("[RedPacketData] No HTTP transport or scheduler given; the cash features stay off");
    return nullptr;
  }
  // Unlike a missing service, an empty URL or pass phrase is only logged; the client is still
  // created.
  if (settings.serverListUrl.empty()) {
    wslog::Error("[RedPacketData] No server-list URL configured; the cash features stay off");
  }
  if (settings.EncryptPWD.empty()) {
    wslog::Error("[RedPacketData] No pass phrase configured; requests cannot be enciphered");
  }
  std::unique_ptr<RedPacketData> client(new RedPacketData(std::move(settings), services));
  // Set before the first request goes out, so that code reached from it, such as LogGame, already
  // finds the client.
  g_instance = client.get();
  client->SendGetServerListRequest();
  return client;
}

RedPacketData* RedPacketData::Instance() {
  return g_instance;
}

// m_http takes its timeout from m_settings, since the parameter has been moved from by then;
// m_settings must therefore stay declared before m_http. The transport is dereferenced here, which
// relies on the check in Create.
RedPacketData::RedPacketData(RedPacketSettings settings, RedPacketServices services)
    : m_settings(std::move(settings)),
      m_transport(services.transport),
      m_scheduler(services.scheduler),
      m_views(services.views),
      m_attribution(services.attribution),
      m_cash(services.cash),
      m_http(*services.transport, m_settings.httpTimeoutSeconds) {
  if (!m_views) {
    m_noViews = std::make_unique<IViewOpener>();
    m_views = m_noViews.get();
  }
  if (!m_attribution) {
    m_noAttribution = std::make_unique<IAttribution>();
    m_attribution = m_noAttribution.get();
  }
  if (!m_cash) {
    m_noCash = std::make_unique<ICashHooks>();
    m_cash = m_noCash.get();
  }
  AppID = m_settings.appId;
  Version = m_settings.version;
  isOfficial = m_settings.isOfficial;
  isPrintLog = m_settings.isPrintLog;
  Init();
  _adsShowSortList = {"BUAds", "Sigmob"};
  _bannerShowSortList = {"GDT"};
  _nativeShowSortList = {"GDT"};
}

// Null entries keep the current service. The transport and scheduler are not replaced here, even
// when given.
void RedPacketData::AttachServices(const RedPacketServices& services) {
  if (services.views) m_views = services.views;
  if (services.attribution) m_attribution = services.attribution;
  if (services.cash) m_cash = services.cash;
}

RedPacketData::~RedPacketData() {
  // All three owners must be cancelled, or a timed call could run after the client is gone.
  m_scheduler->CancelAll(this);
  m_scheduler->CancelAll(&m_clockOwner);
  m_scheduler->CancelAll(&m_routineOwner);
  // A client created later may have taken over the pointer; destroying the older one must not
  // clear it.
  if (g_instance == this) g_instance = nullptr;
}

void RedPacketData::Init() {
  // A device id from the settings wins; the data directory is consulted only when that is empty.
  deviceID = m_settings.deviceId.empty() ? DeviceId::Load(m_settings.dataDir) : m_settings.deviceId;
  isChineseVersion = true;
  playerExchangeTimes = 1;
  recordList.clear();
  changeRrecordList.clear();
  redeemRecordList.clear();
  taskLisk.clear();
  redpacketData.clear();
}

// The constant false lets a handler that returns bool log and fail in one statement.
bool RedPacketData::Missing(const char* handler, const char* key) {
  wslog::Warning("[RedPacketData] ", handler, ": reply without a valid \"", key,
                 "\"; rest of the reply ignored");
  return false;
}

std::string RedPacketData::GetUrl(const std::string& urlTemplate) const {
  std::string url = urlTemplate;
  // Only the first "{0}" is replaced, and a template without one comes back unchanged.
  // "{0}redeem.php" becomes the prefix followed by "redeem.php".
  const auto at = url.find("{0}");
  if (at != std::string::npos) url.replace(at, 3, _urlPrefix);
  return url;
}

std::string RedPacketData::GetChannelId() const {
  return isOfficial ? m_settings.officialChannelId : m_settings.testChannelId;
}

JsonWriter RedPacketData::CommonJson() const {
  JsonWriter w;
  w.Add("appId", AppID).Add("deviceId", deviceID).Add("sid", sid);
  return w;
}

std::string RedPacketData::BuildCommonJson(const std::string& appId, const std::string& deviceId,
                                           const std::optional<std::string>& sessionid) const {
  JsonWriter w;
  w.Add("appId", appId).Add("deviceId", deviceId).Add("sid", sessionid);
  return w.ToString();
}

std::string RedPacketData::BuildLoginJson(const JsonWriter& extra) const {
  JsonWriter w = CommonJson();
  w.AddAll(extra);
  return w.ToString();
}

std::optional<ReplyDict> RedPacketData::ParseReply(const std::string& text) {
  auto dict = ReplyDict::Parse(text, kMaxServerTextBytes);
  if (!dict) LogGame::Log("[RedPacketData] Http Request None");
  return dict;
}

std::optional<ReplyDict> RedPacketData::ParseSuccessReply(const std::string& text) {
  auto dict = ParseReply(text);
  if (!dict || !dict->Has("result")) return std::nullopt;
  const auto result = dict->String("result");
  if (result == "error") {
    // This function is static, so it has to look the client up; with none alive the error reply is
    // simply dropped.
    if (RedPacketData* client = Instance()) client->RestartLogin(*dict);
    return std::nullopt;
  }
  if (result != "success") return std::nullopt;
  return dict;
}

void RedPacketData::Post(const std::string& urlTemplate, const std::string& json,
                         std::function<void(const std::string&)> handler, bool absoluteUrl) {
  const auto data = RequestEnvelope::Encode(json, m_settings.EncryptPWD);
  // On this path neither the handler nor RequestAnswered runs, so a caller must not count on an
  // answer to every Post.
  if (!data) {
    wslog::Error("[RedPacketData] Request to ", urlTemplate, " not sent: it cannot be enciphered");
    return;
  }
  const std::string url = absoluteUrl ? urlTemplate : GetUrl(urlTemplate);
  m_http.Request(
      url, MethodTypeInfo::POST, {{std::string(RequestEnvelope::kField), *data}},
      [this, urlTemplate, handler = std::move(handler)](const HttpValue& value) {
        const auto* text = std::get_if<std::string>(&value);
        if (handler) {
          if (text != nullptr) {
            handler(*text);
          } else {
            const auto& bytes = std::get<std::vector<std::uint8_t>>(value);
            handler(std::string(bytes.begin(), bytes.end()));
          }
        }
        // Raised after the handler, so listeners see the state it has updated. Only the bare text
        // "error" counts as unanswered; a JSON reply whose "result" is "error" did come from the
        // server and reports true.
        RequestAnswered.Invoke(urlTemplate, text == nullptr || *text != "error");
      },
      ResponseTypeInfo::TEXT);
}

void RedPacketData::HttpRequest(const std::string& urlTemplate, const std::string& json,
                                ReplyAction successAction, ReplyAction failAction) {
  Post(urlTemplate, json,
       [successAction = std::move(successAction),
        failAction = std::move(failAction)](const std::string& text) {
         LogGame::Log("[RedPacketData] jsonString:" + text);
         const auto dict = ParseReply(text);
         // An unreadable reply, or one without "result", runs neither action.
         if (!dict || !dict->Has("result")) return;
         if (dict->String("result") == "success") {
           if (successAction) successAction(*dict);
         } else if (failAction) {
           failAction(*dict);
         }
       });
}

void RedPacketData::RestartLogin(const ReplyDict& dict) {
  // A reply without a status is ignored silently, while one whose status cannot be read as a
  // number is logged.
  if (!dict.Has("status")) return;
  const auto status = dict.Int("status");
  if (!status) {
    Missing("RestartLogin", "status");
    return;
  }
  // -6 closes the entry for maintenance, -5 shows the server's own message if it has one, and -4
  // logs in again for a new session. Other statuses change nothing.
  switch (*status) {
    case -6:
      SystemMaintenance();
      break;
    case -5: {
      const auto message = dict.String("retMsg");
      if (message && !message->empty()) m_views->ShowMessageBox("Text_option_title", *message, 30);
      break;
    }
    case -4:
      InitLogin(false);
      break;
    default:
      break;
  }
}

void RedPacketData::SystemMaintenance() {
  // Tested before the flag is set below, so several replies reporting maintenance show one box,
  // not one each.
  if (!_bIsWebStatus) m_views->ShowMessageBox("Text_option_title", "Maintenance", 30);
  _intWebStatus = 2;
  _bIsWebStatus = true;
  CloseRedPacked();
}

bool RedPacketData::EntryConditions() const {
  // isBan starts out true, so the entry stays closed until the ban is lifted.
  return !isBan && isChineseVersion && !isBanLogin && !_bIsWebStatus;
}

bool RedPacketData::GetRedPacketEntry() const {
  return EntryConditions() && isLogin;
}

void RedPacketData::SetRedPacketEntry(bool ban) {
  isBan = ban;
  // Visibility is worked out from all conditions, not just from ban: lifting the ban before login
  // leaves the button hidden.
  m_views->SetRedPacketButtonVisible(GetRedPacketEntry());
}

// Changes only what is shown. The entry flags stay as they are, so a later SetRedPacketEntry can
// bring the button back if they allow it.
void RedPacketData::CloseRedPacked() {
  m_views->SetRedPacketButtonVisible(false);
  m_views->HideBusyIndicator();
}

std::string RedPacketData::GetHeadImgUrl(const std::string& headUrl) const {
  // A head image that contains "http" is taken as a full address; a relative path such as
  // "head/1.png" gets the server prefix.
  if (headUrl.find("http") != std::string::npos) return headUrl;
  return _urlPrefix + headUrl;
}

}  // namespace wsnet
