// The points side of RedPacketData: score updates and milestones, player
// events, tasks, cash tiers, records, cash-out, rebirth and video reports.
#include "core/Log.h"
#include "net/IAttribution.h"
#include "net/ICashHooks.h"
#include "net/INetScheduler.h"
#include "net/IViewOpener.h"
#include "net/LogGame.h"
#include "net/RedPacketData.h"
#include "storage/UserDefault.h"

namespace wsnet {

namespace {

// Elements that do not read as integers count as no change.
std::vector<int> IntList(const std::vector<ReplyValue>& list) {
  // A bad element is turned into 0 rather than dropped, so the result has one entry for each reply
  // element, in the same order.
  std::vector<int> out;
  out.reserve(list.size());
  for (const auto& v : list) out.push_back(v.AsInt().value_or(0));
  return out;
}

// Returns the first value above zero, or -1 when the list is empty or holds no gain. Losses are
// passed over and nothing is summed: {0, -20, 50, 70} gives 50.
int FirstPositive(const std::vector<int>& list) {
  for (int v : list) {
    if (v > 0) return v;
  }
  return -1;
}

// Goes through JSON text because the views take their parameters as a ReplyDict. Text that does
// not parse gives an empty dictionary, so the view is still created, only without parameters.
ReplyDict Parameters(const JsonWriter& w) {
  return ReplyDict::Parse(w.ToString()).value_or(ReplyDict());
}

// The built-in cash tiers.
const ModelRedPacketItem* BuiltInTier(int id) {
  // The table is static so that the pointer handed out stays valid after the return. An id that is
  // not in the table gives null, which the caller has to test.
  static const ModelRedPacketItem kTiers[] = {{1, 30, 300000, 0}, {2, 40, 400000, 0}, {3, 50, 500000, 0}};
  for (const auto& tier : kTiers) {
    if (tier.ID == id) return &tier;
  }
  return nullptr;
}

}  // namespace

// Takes the new total only if its message number is newer than the last one applied, since replies
// can arrive out of order. With ScoreSessionIndex at 7, a reply numbered 6 or 7 leaves score alone
// and one numbered 8 replaces it. The gain is worked out either way, and the return value is that
// gain or -1.
int RedPacketData::UpdateScore(int newAp, int index, const std::vector<int>& list, bool isflag) {
  if (ScoreSessionIndex < index) {
    score = newAp;
    ScoreSessionIndex = index;
    // Has to follow the assignment above, because ScoreEvent compares the score member with the
    // milestones.
    ScoreEvent();
  }
  const int gain = FirstPositive(list);
  if (gain < 0) return -1;
  // The popup needs both the caller's wish and EntryConditions. When either is missing, the gain
  // is still returned and the total stays updated.
  if (isflag && EntryConditions()) {
    JsonWriter w;
    w.Add("isAdFinish", true).Add("addScore", gain);
    m_views->CreateView(views::kLevelRedpack, Parameters(w));
  }
  return gain;
}

// Reads the three fields before touching any state, so a reply that lacks one of them changes
// neither score nor ScoreSessionIndex. Callers stop handling the reply when this returns false.
bool RedPacketData::UpdateScoreFrom(const ReplyDict& dict, bool isflag) {
  const auto newScore = dict.Int("score");
  if (!newScore) return Missing("UpdateScore", "score");
  const auto msgId = dict.Int("msgId");
  if (!msgId) return Missing("UpdateScore", "msgId");
  const auto changes = dict.List("changeScoreList");
  if (!changes) return Missing("UpdateScore", "changeScoreList");
  UpdateScore(*newScore, *msgId, IntList(*changes), isflag);
  return true;
}

// Reports each 10000-point milestone up to 100000 once. "RedScore" keeps the highest one reported.
// With 20000 stored and a score of 45000, the loop starts at k = 3, sends score_30000 and
// score_40000, breaks at 50000 and stores 40000.
void RedPacketData::ScoreEvent() {
  auto& store = UserDefault::getInstance();
  int last = store.getIntegerForKey("RedScore", 0);
  if (last >= 100000 && score >= 100001) return;
  for (int k = last / 10000 + 1; k <= 10; ++k) {
    const int milestone = 10000 * k;
    if (milestone > score) break;
    if (milestone > last) {
      m_attribution->TrackEvent("score_" + std::to_string(milestone), "1");
      last = milestone;
    }
  }
  // The stored value never goes down here, so points that are spent and earned again do not report
  // the same milestone twice.
  store.setIntegerForKey("RedScore", last);
}

// ---- player events

void RedPacketData::SendPlayerEvent(int targetType, int finshCountID, int targetExtra, int finishCount) {
  // Lets callers send an event without holding the object. When there is no instance the event is
  // dropped without a message.
  if (RedPacketData* client = Instance())
    client->SendPlayerEventRequest(targetType, finshCountID, targetExtra, finishCount);
}

void RedPacketData::SendPlayerEventRequest(int targetType, int finshCountID, int targetExtra,
                                           int finishCount) {
  // A first attempt is marked as not resent, which lets OnPlayerEvent queue it once if the session
  // turns out to have expired.
  PostPlayerEvent({targetType, finshCountID, targetExtra, finishCount}, false);
}

// Sends one event and hands the same event to the reply handler, which needs its type and id to
// choose how the reply is read. An event stopped by BanSendHttp is not queued for later.
void RedPacketData::PostPlayerEvent(const PendingEvent& event, bool resent) {
  if (BanSendHttp()) return;
  JsonWriter w = CommonJson();
  w.Add("targetType", event.targetType)
      .Add("targetId", event.finshCountID)
      .Add("targetExtra", event.targetExtra)
      .Add("finishCount", event.finishCount);
  // The event is captured by value, since the caller's object, such as an element of the local
  // list in ResendPendingEvents, may be gone when the reply arrives.
  Post("{0}event.php", w.ToString(),
       [this, event, resent](const std::string& text) { OnPlayerEvent(text, event, resent); });
}

void RedPacketData::ResendPendingEvents() {
  // The queue is swapped into a local list first. It is then empty for new entries, and an
  // addition to m_pendingEvents during the loop cannot invalidate the iteration.
  std::vector<PendingEvent> pending;
  pending.swap(m_pendingEvents);
  for (const PendingEvent& event : pending) {
    LogGame::Log("[RedPacketData] sending event " + std::to_string(event.finshCountID) +
                 " again in the new session");
    // Marked as resent so that a second refusal is not queued again. Otherwise an event the server
    // keeps refusing would go round through login and resend without end.
    PostPlayerEvent(event, true);
  }
}

// Applies an event reply in a fixed order: points, cash tiers, tasks, ticket total, ticket gain.
// The sections after the points are optional, but one that is present and malformed ends the
// handling there, with the earlier sections already applied.
void RedPacketData::OnPlayerEvent(const std::string& text, const PendingEvent& event, bool resent) {
  const int targetType = event.targetType;
  const int finshCountID = event.finshCountID;
  LogGame::Log("[RedPacketData] 事件:" + text);
  const auto dict = ParseReply(text);
  if (!dict) return;
  const auto result = dict->String("result");
  if (result == "error") {
    // The login sends its own event; any other one refused for an expired
    // session waits for the session the re-login below creates.
    if (dict->Int("status") == -4 && !resent && !(targetType == FINISH_COUNT && finshCountID == LOGIN_COUNT)) {
      m_pendingEvents.push_back(event);
    }
    // Comes after the event has been queued, so that the login started here finds it when
    // ApplyLoginSuccess calls ResendPendingEvents.
    RestartLogin(*dict);
    return;
  }
  if (result != "success") return;
  // The login event's reply is read for its total and message number only, with no list of changes
  // and no popup.
  if (targetType == FINISH_COUNT && finshCountID == LOGIN_COUNT) {
    const auto newScore = dict->Int("score");
    if (!newScore) return (void)Missing("Event", "score");
    const auto msgId = dict->Int("msgId");
    if (!msgId) return (void)Missing("Event", "msgId");
    // A late login-event reply must not move the total back either.
    if (*msgId >= ScoreSessionIndex) {
      // An equal message number is accepted here, unlike in UpdateScore, which wants a higher one.
      // The login has already set ScoreSessionIndex, and a reply carrying that same number still
      // counts.
      score = *newScore;
      ScoreSessionIndex = *msgId;
      ScoreEvent();
    }
  } else {
    // Selects the popup only. Events of another target type, and GET_CROSSBASEREWARD_COUNT, still
    // have their points applied by UpdateScoreFrom but show no level reward view.
    const bool isflag = targetType == FINISH_COUNT && finshCountID != LOGIN_COUNT &&
                        finshCountID != GET_CROSSBASEREWARD_COUNT;
    if (!UpdateScoreFrom(*dict, isflag)) return;
  }
  if (dict->Has("redpacketList")) {
    const auto list = dict->List("redpacketList");
    if (!list || !SetRedpacketData(*list)) return (void)Missing("Event", "redpacketList");
  }
  if (dict->Has("taskList")) {
    const auto list = dict->List("taskList");
    if (!list) return (void)Missing("Event", "taskList");
    // SetTaskList appends, so without this the old tasks would stay in front of the new ones and
    // GetTaskData would keep finding the old copy.
    taskLisk.clear();
    if (!SetTaskList(*list)) return;
  }
  if (dict->Has("ticket")) {
    const auto ticket = dict->Int("ticket");
    if (!ticket) return (void)Missing("Event", "ticket");
    _intPlayerTicket = *ticket;
  }
  if (dict->Has("changeTicketList")) {
    const auto list = dict->List("changeTicketList");
    if (!list) return (void)Missing("Event", "changeTicketList");
    // Shows the gain only. The ticket total itself comes from the "ticket" field above.
    UpdateTicket(IntList(*list));
  }
}

// ---- tasks and tiers

void RedPacketData::SendGetTaskListRequest() {
  if (BanSendHttp()) return;
  Post("{0}updateevent.php", CommonJson().ToString(), [this](const std::string& text) {
    LogGame::Log("[RedPacketData] jsonString:" + text);
    const auto dict = ParseReply(text);
    // A reply that cannot be read or has no result is ignored. Only a result that is there and is
    // not "success" leads to a new login.
    if (!dict || !dict->Has("result")) return;
    if (dict->String("result") != "success") {
      RestartLogin(*dict);
      return;
    }
    // The points come first and are required. If one of their fields is missing, the task list in
    // the same reply is not applied either.
    if (!UpdateScoreFrom(*dict, true)) return;
    if (dict->Has("taskList")) {
      const auto list = dict->List("taskList");
      if (!list) return (void)Missing("TaskList", "taskList");
      taskLisk.clear();
      SetTaskList(*list);
    }
  });
}

// Appends the tasks to taskLisk, so callers clear it first. The first malformed task ends the
// reading, and the tasks before it stay in the list without TaskRefresh being raised.
bool RedPacketData::SetTaskList(const std::vector<ReplyValue>& list) {
  for (const auto& item : list) {
    const auto task = item.AsMap();
    if (!task) return Missing("SetTaskList", "task");
    const auto targets = task->List("target");
    // Only the first element of "target" is used. The empty check has to come before the index,
    // and an absent list, an empty one or a non-map element all end up as the same missing target.
    const auto target = targets && !targets->empty() ? (*targets)[0].AsMap() : std::nullopt;
    if (!target) return Missing("SetTaskList", "target");
    RedPacketTaskModel model;
    // Pairs each reply key with the address of the field it fills, so that one loop does the
    // reading and the checking. The addresses point into this pass's model, so the table has to be
    // built anew for each task.
    const std::pair<const char*, int*> targetFields[] = {
        {"targetType", &model.target.targetType},
        {"targetId", &model.target.targetId},
        {"targetExtra", &model.target.targetExtra},
        {"targetCount", &model.target.targetCount},
        {"targetFinishCount", &model.target.targetFinishCount},
        {"leftFinishCount", &model.target.leftFinishCount}};
    for (const auto& [key, field] : targetFields) {
      const auto v = target->Int(key);
      if (!v) return Missing("SetTaskList", key);
      *field = *v;
    }
    const std::pair<const char*, int*> taskFields[] = {{"taskId", &model.taskId},
                                                       {"preTaskId", &model.preTaskId},
                                                       {"prize", &model.prize},
                                                       {"taskCount", &model.taskCount},
                                                       {"taskFinishCount", &model.taskFinishCount},
                                                       {"status", &model.status}};
    for (const auto& [key, field] : taskFields) {
      const auto v = task->Int(key);
      if (!v) return Missing("SetTaskList", key);
      *field = *v;
    }
    taskLisk.push_back(model);
  }
  // Raised once, after the last task, so listeners see the complete list. An empty list raises it
  // too.
  TaskRefresh.Invoke();
  return true;
}

// The pointer refers to an element of taskLisk and must not be kept: the next task list clears the
// vector. Null means no task has this id.
const RedPacketTaskModel* RedPacketData::GetTaskData(int taskId) const {
  for (const auto& task : taskLisk) {
    if (task.taskId == taskId) return &task;
  }
  return nullptr;
}

// The name depends on the target id and exists only for the FINISH_COUNT type. Callers get an
// empty string for another type or an id without a name.
std::string RedPacketData::GetTaskName(const RedPacketTaskModel& task, int type) {
  if (type != FINISH_COUNT) return {};
  switch (task.target.targetId) {
    case LOGIN_COUNT:
      return "Login Daily";
    case ROTATE_WHEEL_COUNT:
      return "Spin 10 times";
    case WATCH_VIDIO_COUNT:
      return "Watch ads";
    case SHARE_WXSHARELINK_COUNT:
      return "Daily sharing 3 times";
    case ONE_REDPACKET:
      return "Watch ad to get $1.";
    default:
      return {};
  }
}

bool RedPacketData::SetRedpacketData(const std::vector<ReplyValue>& list) {
  // The old tiers go before the first entry is read. After a failure the table therefore holds
  // just the entries that came before the bad one, while an empty list succeeds and leaves no
  // tiers.
  redpacketData.clear();
  for (const auto& item : list) {
    const auto entry = item.AsMap();
    if (!entry) return Missing("SetRedpacketData", "tier");
    ModelRedPacketItem tier;
    const auto type = entry->Int("type");
    const auto amount = entry->Double("amount");
    const auto points = entry->Int("score");
    const auto count = entry->Int("count");
    // All four values are required, because a tier with a defaulted amount or price would look
    // like a real offer.
    if (!type || !amount || !points || !count) return Missing("SetRedpacketData", "type/amount/score/count");
    tier.ID = *type;
    tier.RMB = *amount;
    tier.AP = *points;
    tier.Count = *count;
    // emplace does not overwrite, so a repeated type is detected here and reported, and the first
    // tier with that type stays in the table.
    if (!redpacketData.emplace(tier.ID, tier).second) return Missing("SetRedpacketData", "type (repeated)");
  }
  return true;
}

// The pointer refers into redpacketData and is good only until SetRedpacketData runs again, which
// event, login, cash-out and voucher replies can all cause.
const ModelRedPacketItem* RedPacketData::GetRedPacketData(int type) const {
  const auto it = redpacketData.find(type);
  return it == redpacketData.end() ? nullptr : &it->second;
}

// Measures the points against the built-in tiers, not against the ones the server sent. An index
// without a built-in tier counts as not enough.
bool RedPacketData::CheckAPIsEnough(int index) const {
  const ModelRedPacketItem* tier = BuiltInTier(index);
  return tier != nullptr && score >= tier->AP;
}

// ---- cash-out

void RedPacketData::GetRedPacket(const std::string& uid, int index, const std::string& openid, int way) {
  if (BanSendHttp()) return;
  // Set after the ban check, so a call that sends nothing leaves the earlier unionId in place.
  unionId = uid;
  JsonWriter w = CommonJson();
  w.Add("type", index).Add("unionId", uid).Add("openId", openid).Add("way", way);
  // The extra type goes along only with tier 2, and only while IsRedpacketDataContainKey(20)
  // holds. Otherwise the field is left out altogether.
  if (index == 2 && IsRedpacketDataContainKey(20)) w.Add("extType", 20);
  Post("{0}redeem.php", w.ToString(), [this](const std::string& text) { OnRedeem(text); });
}

// Chooses the outcome by retCode. Both retCode and result have to be present, or the reply is
// dropped without a tip.
void RedPacketData::OnRedeem(const std::string& text) {
  LogGame::Log("[RedPacketData] jsonString:" + text);
  const auto dict = ParseReply(text);
  if (!dict || !dict->Has("retCode") || !dict->Has("result")) return;
  const auto code = dict->Int("retCode");
  if (!code) return (void)Missing("Redeem", "retCode");
  const auto tip = [this](const std::string& message) {
    m_views->ShowMessageBox("Text_exchange_tip", message, 30);
  };
  switch (*code) {
    case 0: {
      // The record lists are requested before the remaining fields are checked, so they are
      // refreshed even if one of those fields turns out to be missing.
      OnExchangeSuccessedEvent();
      const auto newScore = dict->Int("score");
      if (!newScore) return (void)Missing("Redeem", "score");
      const auto msgId = dict->Int("msgId");
      if (!msgId) return (void)Missing("Redeem", "msgId");
      // Guards the total against a late reply. The redeem count and the tiers below are taken over
      // even when the total is not.
      if (*msgId >= ScoreSessionIndex) {
        score = *newScore;
        ScoreSessionIndex = *msgId;
        ScoreEvent();
      }
      const auto redeemCount = dict->Int("redeemCount");
      if (!redeemCount) return (void)Missing("Redeem", "redeemCount");
      playerExchangeTimes = *redeemCount;
      tip("redeem_done");
      if (dict->Has("redpacketList")) {
        const auto list = dict->List("redpacketList");
        if (!list || !SetRedpacketData(*list)) return (void)Missing("Redeem", "redpacketList");
      }
      // Comes last so that the view is refreshed with the new points, count and tiers in place. A
      // malformed tier list returns before this.
      m_views->RefreshView(views::kWithDrawal);
      break;
    }
    case -1:
      tip("redeem_no_coupon");
      break;
    case -2:
      tip("redeem_no_points");
      break;
    case -3:
      tip("redeem_unverified");
      break;
    case -4:
      tip("redeem_failed");
      break;
    // The codes -1 to -4 are refusals that the player is told about, and they leave the session
    // alone. With other codes a new login starts if the result is "error". These codes are
    // separate from the "status" values that OnPlayerEvent tests.
    default:
      if (dict->String("result") == "error") RestartLogin(*dict);
  }
}

// ---- records

void RedPacketData::SendGetExchangeRecordListRequest() {
  if (BanSendHttp()) return;
  Post("{0}getredeemrecord.php", CommonJson().ToString(), [this](const std::string& text) {
    LogGame::Log("[RedPacketData] 兑换记录jsonString:" + text);
    const auto dict = ParseReply(text);
    if (!dict) return;
    // Cleared as soon as the reply can be read, before its result is known: an error reply leaves
    // an empty list, while an unreadable one keeps the old records.
    changeRrecordList.clear();
    const auto result = dict->String("result");
    if (result == "error") return RestartLogin(*dict);
    if (result != "success") return;
    const auto list = dict->List("recordList");
    if (!list) return (void)Missing("ExchangeRecords", "recordList");
    for (const auto& item : *list) {
      const auto row = item.AsMap();
      // One unusable row is skipped and missing fields get defaults, so a single bad record does
      // not cost the player the rest of the history.
      if (!row) continue;
      ChangeRecordItem record;
      record.time = row->String("payTime").value_or("");
      record.amount = static_cast<float>(row->Double("amount").value_or(0));
      record.resultCode = row->String("resultCode").value_or("");
      changeRrecordList.push_back(record);
    }
  });
}

void RedPacketData::SendGetChangescoreRecordListRequest() {
  if (BanSendHttp()) return;
  Post("{0}getchangescorerecord.php", CommonJson().ToString(), [this](const std::string& text) {
    LogGame::Log("[RedPacketData] 请求零钱记录数据 jsonString:" + text);
    const auto dict = ParseReply(text);
    if (!dict) return;
    // Emptied before the result is checked, as in the exchange records, so that no older rows mix
    // with the new ones.
    recordList.clear();
    const auto result = dict->String("result");
    if (result == "error") return RestartLogin(*dict);
    if (result != "success") return;
    const auto list = dict->List("recordList");
    if (!list) return (void)Missing("ScoreRecords", "recordList");
    for (const auto& item : *list) {
      const auto row = item.AsMap();
      if (!row) continue;
      RecordItem record;
      record.time = row->String("addTime").value_or("");
      record.score = static_cast<float>(row->Double("score").value_or(0));
      record.extraID = row->Int("extraID").value_or(0);
      record.csType = row->Int("csType").value_or(0);
      // Keeps a row of type 101 whatever its extraID, and a row of type 201 only with extraID
      // 52010 or 52004. A 201 row with extraID 52011, for example, is read but not listed.
      const bool shown = record.csType == 101 ||
                         (record.csType == 201 && (record.extraID == 52010 || record.extraID == 52004));
      if (shown) recordList.push_back(record);
    }
  });
}

void RedPacketData::SendGetRedeemBonusRecordRequest() {
  if (BanSendHttp()) return;
  Post("{0}/getredeembonusrecord.php", CommonJson().ToString(), [this](const std::string& text) {
    LogGame::Log("[RedPacketData] 分红兑换记录jsonString:" + text);
    const auto dict = ParseReply(text);
    if (!dict) return;
    redeemRecordList.clear();
    const auto result = dict->String("result");
    if (result == "error") return RestartLogin(*dict);
    if (result != "success") return;
    const auto list = dict->List("recordList");
    if (!list) return (void)Missing("BonusRecords", "recordList");
    for (const auto& item : *list) {
      const auto row = item.AsMap();
      if (!row) continue;
      RedeemRecordItem record;
      record.time = row->String("payTime").value_or("");
      // The score field of this record is filled from "amount", not from a field called "score".
      record.score = static_cast<float>(row->Double("amount").value_or(0));
      record.resultCode = row->String("resultCode").value_or("");
      redeemRecordList.push_back(record);
    }
  });
}

void RedPacketData::SendPlayerExchangeRequest(int index) {
  // Only the voucher tier can be exchanged this way. Another index is ignored without a message,
  // which is why the request does not carry the index.
  if (index != kVoucherTierType || BanSendHttp()) return;
  Post("{0}exchangevoucher.php", CommonJson().ToString(), [this](const std::string& text) {
    LogGame::Log("[RedPacketData] 兑换券 jsonString:" + text);
    const auto dict = ParseReply(text);
    if (!dict) return;
    if (dict->String("result") != "success") {
      RestartLogin(*dict);
      return;
    }
    if (!UpdateScoreFrom(*dict, true)) return;
    if (dict->Has("redpacketList")) {
      const auto list = dict->List("redpacketList");
      if (!list || !SetRedpacketData(*list)) return (void)Missing("Exchange", "redpacketList");
    }
    // Reached only when the points and any tiers in the reply were applied, so a failed exchange
    // does not reload the records.
    OnExchangeSuccessedEvent();
  });
}

// Starts two independent requests. Each reply replaces its own list, so they may arrive in either
// order.
void RedPacketData::OnExchangeSuccessedEvent() {
  SendGetExchangeRecordListRequest();
  SendGetChangescoreRecordListRequest();
}

// ---- gains

void RedPacketData::UpdateTicket(const std::vector<int>& list) {
  const int gain = FirstPositive(list);
  // FirstPositive gives -1 for a list without a gain, so a spent ticket shows no tip.
  if (gain > 0 && EntryConditions()) m_views->ShowTicketTip(gain);
}

void RedPacketData::ShowPrizeReward(const std::vector<std::string>& list) {
  for (std::size_t k = 0; k < list.size(); ++k) {
    // The tips are spaced one second apart, the first after 1 second and the third after 3. The
    // text is copied because the list may be gone by then. The owner is m_routineOwner, so the
    // CancelAll(this) of a login does not drop tips still waiting.
    m_scheduler->Invoke(&m_routineOwner, static_cast<double>(k + 1), [this, text = list[k]] {
      LogGame::Log("[RedPacketData] 获取佣金奖励 jsonString:" + text);
      m_views->ShowMoneyTip(text);
    });
  }
}

// ---- rebirth and videos

void RedPacketData::SendRebornRequest() {
  if (BanSendHttp()) return;
  Post("{0}/rebornscore.php", CommonJson().ToString(), [this](const std::string& text) {
    LogGame::Log("[RedPacketData] jsonString:" + text);
    const auto dict = ParseReply(text);
    // Other results end here quietly. A refused rebirth does not restart the login.
    if (!dict || dict->String("result") != "success") return;
    m_cash->SendGetLevePrizeRequest(0);
    m_cash->SendGetLevePrizeRequest(1);
    int gain = 0;
    if (const auto changes = dict->List("changeScoreList"); changes && !changes->empty()) {
      // Takes the first change as it stands, where FirstPositive would look for a gain. An absent,
      // empty or unreadable list shows 0, and the score member is not changed by this reply.
      gain = (*changes)[0].AsInt().value_or(0);
    }
    JsonWriter w;
    w.Add("score", gain);
    m_views->CreateView(views::kRedpacketReborn, Parameters(w));
    m_views->ShowMessageBox("reborn_notice_title", "reborn_notice_text", 24);
  });
}

void RedPacketData::AdsRewardedClick() {
  LogGame::Log("[RedPacketData] ads rewarded click");
  // Remembered until the next SendWatchVideoRequest, which reports the click with its video and
  // then resets the flag.
  m_adsRewardedClick = true;
}

void RedPacketData::SendWatchVideoRequest(const std::string& adPlace, const std::string& adsName,
                                          std::function<void()> afterReply) {
  // The flag is passed by value before it is reset below, so one click is reported with one video
  // and does not carry over to the next.
  SendWatchVideoUrlRequest(adPlace, adsName, m_adsRewardedClick, std::move(afterReply));
  if (m_adsRewardedClick) m_attribution->TrackEvent("AdsRewardedClick", "1");
  m_adsRewardedClick = false;
  auto& store = UserDefault::getInstance();
  // Counts calls, not replies: the number goes up even when BanSendHttp kept the request from
  // being sent.
  store.setIntegerForKey("watchAdsTimes", store.getIntegerForKey("watchAdsTimes", 0) + 1);
}

// Reports a watched video. afterReply runs at once when sending is blocked, and otherwise when the
// reply has been handled, so a caller can chain its next step on it.
void RedPacketData::SendWatchVideoUrlRequest(const std::string& videoSrc, const std::string& adsName,
                                             bool isClick, std::function<void()> afterReply) {
  if (BanSendHttp()) {
    if (afterReply) afterReply();
    return;
  }
  JsonWriter w = CommonJson();
  w.Add("videoSrc", videoSrc).Add("isClick", isClick).Add("adpId", adsName);
  Post("{0}watchvideo.php", w.ToString(), [this, afterReply = std::move(afterReply)](const std::string& text) {
    // Whatever the answer, what waits for it goes next.
    struct AfterReply {
      const std::function<void()>& run;
      // The destructor runs on each return path of the handler, including the early ones for
      // missing fields. Since the object is declared before the reply is parsed, it runs after the
      // rest of the handling is done. The reference stays valid because the handler owns the
      // function.
      ~AfterReply() {
        // Calling an empty std::function throws, and callers may pass none.
        if (run) run();
      }
    } after{afterReply};
    LogGame::Log("[RedPacketData] 观看视频 jsonString:" + text);
    const auto dict = ParseReply(text);
    if (!dict) return;
    const auto result = dict->String("result");
    if (result == "error") return RestartLogin(*dict);
    if (result != "success") return;
    const auto action = dict->Int("action");
    if (!action) return (void)Missing("WatchVideo", "action");
    // Actions 2 and 3 show the server's text, which is then required, and action 1 asks for the
    // buff data. Another action does nothing, and the tickets below are still handled.
    if (*action == 2 || *action == 3) {
      const auto tip = dict->String("tip");
      if (!tip) return (void)Missing("WatchVideo", "tip");
      m_views->ShowMessageBox("Text_option_title", *tip, 24);
    } else if (*action == 1) {
      SendGetVideoBuffRequest(true);
    }
    if (dict->Has("ticket")) {
      const auto ticket = dict->Int("ticket");
      if (!ticket) return (void)Missing("WatchVideo", "ticket");
      _intPlayerTicket = *ticket;
    }
    if (dict->Has("changeTicketList")) {
      const auto list = dict->List("changeTicketList");
      if (!list) return (void)Missing("WatchVideo", "changeTicketList");
      UpdateTicket(IntList(*list));
    }
  });
}

void RedPacketData::SendGetVideoBuffRequest(bool isInbuff) {
  (void)isInbuff;  // the request carries the common fields only
  if (BanSendHttp()) return;
  Post("{0}getvideobuffdata.php", CommonJson().ToString(), [this](const std::string& text) {
    LogGame::Log("[RedPacketData] 获得视频buff jsonString:" + text);
    const auto dict = ParseReply(text);
    if (!dict) return;
    const auto result = dict->String("result");
    if (result == "error") return RestartLogin(*dict);
    if (result != "success") return;
    const auto status = dict->Int("buffStatus");
    if (!status) return (void)Missing("VideoBuff", "buffStatus");
    // The two times are required only while the status is 1. With another status they may be
    // absent.
    if (*status == 1 && (!dict->Long("beginTime") || !dict->Long("endTime"))) {
      return (void)Missing("VideoBuff", "beginTime/endTime");
    }
  });
}

}  // namespace wsnet
