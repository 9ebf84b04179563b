/*
 * Sends the dividend, ranking and wheel requests and hands their replies to ProfitDataMgr. Each
 * request starts from the common JSON, adds its own fields and goes through Send, which drops it
 * when no client may send. AttachDataHooks closes the circle: it lets the data store start the
 * follow-up requests that a reply calls for. Results the player must see go out through
 * s_showMessage and s_showGain.
 */
#include "activities/profit/ProfitRequests.h"

#include <vector>

#include "activities/profit/ProfitDataMgr.h"
#include "config/LocalizeUtil.h"
#include "net/LogGame.h"
#include "net/RedPacketData.h"

using wsnet::RedPacketData;
using wsnet::ReplyDict;

namespace {

constexpr int kFontSize = 30;

// Null both when there is no client and when sending is banned. Send then returns quietly, and
// neither callback runs.
RedPacketData* Client() {
  RedPacketData* client = RedPacketData::Instance();
  return client && !client->BanSendHttp() ? client : nullptr;
}

// An empty text shows nothing, which lets callers pass a missing retMsg straight through.
void Message(const ProfitRequests::MessageHook& hook, const std::string& title, const std::string& text) {
  if (hook && !text.empty()) hook(title, text, kFontSize);
}

// The balance a spin paid. The wheel's own gain view shows the prize once the
// spin stops, so no level red packet opens over (and closes) the turning wheel.
void TakeScore(RedPacketData& client, const ReplyDict& dict) {
  auto score = dict.Int("score");
  // A reply without a score leaves the balance untouched instead of setting it to 0.
  if (!score) return;
  std::vector<int> changes;
  for (const auto& v : dict.List("changeScoreList").value_or(std::vector<wsnet::ReplyValue>{}))
    if (auto n = v.AsInt()) changes.push_back(*n);
  (void)client.UpdateScore(*score, dict.Int("msgId").value_or(0), changes, false);
}

// The default refusal handler only logs. It keeps path as a bare pointer until the reply arrives,
// so path must outlive the request, as the string literals used here do.
void Send(const char* path, const wsnet::JsonWriter& json, RedPacketData::ReplyAction ok,
          RedPacketData::ReplyAction fail = {}) {
  RedPacketData* client = Client();
  if (!client) return;
  client->HttpRequest(
      std::string("{0}") + path, json.ToString(), std::move(ok),
      fail ? std::move(fail) : [path](const ReplyDict& dict) {
        wsnet::LogGame::LogWarning(std::string("[ProfitRequests] ") + path + " refused: " + dict.Dump());
      });
}

// Without a client this yields an empty object, which is never sent, because Send checks for the
// client again.
wsnet::JsonWriter Common() {
  RedPacketData* client = RedPacketData::Instance();
  return client ? client->CommonJson() : wsnet::JsonWriter();
}

}  // namespace

// Call this before replies are parsed, or the store has no way to claim or to refresh after a
// spin. SetHooks replaces the whole set, and scratchRanking is left empty here.
void ProfitRequests::AttachDataHooks() {
  ProfitDataMgr::Hooks hooks;
  hooks.claimPoint = [] { SendClainPointRequest(); };
  hooks.wheelAfterSpin = [] {
    SendBonusWheelBuffDataRequest();
    SendBonusWheelDataRequest();
  };
  // s_showMessage is read when the message is shown, not now, so it may be set after the hooks are
  // attached.
  hooks.showMessage = [](const std::string& title, const std::string& text) {
    Message(s_showMessage, title, text);
  };
  (void)ProfitDataMgr::SetHooks(std::move(hooks));
}

void ProfitRequests::SendGetBonusRequest() {
  Send("getbonusdata.php", Common(), [](const ReplyDict& dict) {
    wsnet::LogGame::Log("分红数据 jsonString:" + dict.Dump());
    // The server can ask for the daily prize to be claimed in this same reply. That claim's own
    // reply only goes to AnalysisData, so it does not lead back here.
    if (dict.Bool("requestClaimDailyBonusPrize").value_or(false)) SendClaimBonusRequest();
    ProfitDataMgr::getInstance().AnalysisData(dict);
    SendGetRankingRequest(1, 0, 29, true);
  });
}

void ProfitRequests::SendClaimBonusRequest() {
  Send("claimdailybonusprize.php", Common(),
       [](const ReplyDict& dict) { ProfitDataMgr::getInstance().AnalysisData(dict); });
}

void ProfitRequests::SendGetRankingRequest(int rankingType, int start, int stop, bool reverse) {
  auto json = Common();
  json.Add("rankingType", rankingType).Add("start", start).Add("stop", stop).Add("reverse", reverse);
  Send("getrankinglist.php", json, [](const ReplyDict& dict) {
    // The type is taken from the reply, not from the argument, so the rows are filed under what
    // the server says it sent; a reply without it goes under 0.
    ProfitDataMgr::getInstance().AnalysisRank(dict, dict.Int("rankingType").value_or(0));
  });
}

void ProfitRequests::SendCompoundRequest(bool createPiece, bool show) {
  auto json = Common();
  json.Add("createPiece", createPiece);
  Send(
      "createbonuspiece.php", json,
      [show](const ReplyDict& dict) {
        ProfitDataMgr::getInstance().AnalysisData(dict);
        // The gain view needs a type in the reply, the caller's show flag and a set hook; without
        // one of them the data is still stored.
        if (auto type = dict.Int("type"); type && show && s_showGain) s_showGain(*type);
      },
      [](const ReplyDict& dict) {
        ProfitDataMgr::getInstance().AnalysisData(dict);
        Message(s_showMessage, LocalizeUtil::GetText("Text_option_title"),
                dict.String("retMsg").value_or(""));
      });
}

void ProfitRequests::SendClainPointRequest() {
  Send("claimpoint.php", Common(),
       [](const ReplyDict& dict) { ProfitDataMgr::getInstance().AnalysisData(dict); });
}

void ProfitRequests::SendBonusWheelDataRequest() {
  Send("getbonuswheeldata.php", Common(),
       [](const ReplyDict& dict) { (void)ProfitDataMgr::getInstance().AnalysisWheelData(dict); });
}

void ProfitRequests::SendPlayWheelDataRequest(int wheel) {
  auto json = Common();
  json.Add("type", wheel);
  Send(
      "rotatebonuswheel.php", json,
      [](const ReplyDict& dict) {
        // The balance is updated before the spin result, because AnalysisWheelPlayData raises
        // ViewRefresh.
        if (RedPacketData* client = RedPacketData::Instance()) TakeScore(*client, dict);
        ProfitDataMgr::getInstance().AnalysisWheelPlayData(dict);
      },
      [](const ReplyDict& dict) {
        // Any refusal ends the spin as a failed one: the wheel never waits for a prize that is not coming.
        wsnet::JsonWriter failed;
        // Any retCode other than 0 takes the failure branch of AnalysisWheelPlayData, which clears
        // IsSuccess, refreshes the views and shows the spin's failure message.
        failed.Add("retCode", 1);
        ProfitDataMgr::getInstance().AnalysisWheelPlayData(*ReplyDict::Parse(failed.ToString()));
        (void)dict;
      });
}

void ProfitRequests::SendBonusWheelBuffDataRequest() {
  Send("getbonusbuff.php", Common(),
       [](const ReplyDict& dict) { ProfitDataMgr::getInstance().AnalysisWheelBuffData(dict); });
}

void ProfitRequests::SendRedeemBonusRequest(int redeemType) {
  wsnet::LogGame::LogError("分红兑换");
  auto json = Common();
  json.Add("type", redeemType);
  // One handler serves acceptance and refusal, so it has to tell them apart itself: success needs
  // both retCode and result present, and retCode equal to 0.
  const auto done = [](const ReplyDict& dict) {
    ProfitDataMgr::getInstance().AnalysisData(dict);
    if (dict.Has("retCode") && dict.Has("result") && dict.Int("retCode") == 0) {
      // A finished cash-out adds to the records, so they are fetched again.
      if (RedPacketData* client = RedPacketData::Instance()) client->SendGetRedeemBonusRecordRequest();
      Message(s_showMessage, LocalizeUtil::GetText("Text_exchange_tip"), "Cash out successfully");
    }
    Message(s_showMessage, LocalizeUtil::GetText("Text_option_title"), dict.String("retMsg").value_or(""));
  };
  Send("redeembonus.php", json, done, done);
}
