/*
 * Sends the four invitation requests and hands their replies to ShareData or to the client's
 * score. Each request returns silently when there is no client or BanSendHttp forbids sending;
 * otherwise it passes one callback for the reply and one that leads to Refused. s_prepareQr and
 * s_showTip are optional hooks, tested before each use, through which the link and the tips leave
 * this code.
 */
#include "activities/share/ShareRequests.h"

#include <vector>

#include "activities/share/ShareData.h"
#include "config/LocalizeUtil.h"
#include "net/LogGame.h"
#include "net/RedPacketData.h"
#include "ui/ViewContoller.h"

using wsnet::RedPacketData;
using wsnet::ReplyDict;

namespace {

// A result of "error" restarts the login with the reply and shows nothing. Any other refusal shows
// the server's message, or stays silent when that is empty.
void Refused(RedPacketData& client, const ReplyDict& dict) {
  if (dict.String("result") == "error") {
    client.RestartLogin(dict);
    return;
  }
  const std::string message = dict.String("retMsg").value_or("");
  if (!message.empty())
    ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Text_option_title"), message, 26, "");
}

// A missing list gives an empty result, and entries that are not whole numbers are skipped.
std::vector<int> Changes(const ReplyDict& dict) {
  std::vector<int> out;
  if (auto list = dict.List("changeScoreList"))
    for (const auto& v : *list)
      if (auto n = v.AsInt()) out.push_back(*n);
  return out;
}

}  // namespace

void ShareRequests::SendGetInviteRequest() {
  RedPacketData* client = RedPacketData::Instance();
  if (!client || client->BanSendHttp()) return;
  client->HttpRequest(
      "{0}getinvitedata.php", client->CommonJson().ToString(),
      [](const ReplyDict& dict) {
        wsnet::LogGame::Log("分享数据 jsonString:" + dict.Dump());
        // Stored before the invite data because this setter raises no event: SetInviteData raises
        // ViewRefresh, and by then the views must find the new prize.
        ShareData::SetBingInvitePrize(dict.Int("bindInvitePrize").value_or(0));
        ShareData::SetInviteData(dict.String("inviteCode").value_or(""),
                                 dict.String("parentInviteCode").value_or(""),
                                 dict.String("wxshareLink").value_or(""));
        // Has to follow SetInviteData, since the escaped link is built from the link stored there.
        if (s_prepareQr) s_prepareQr(ShareData::EscapedShareLink());
      },
      [client](const ReplyDict& dict) { Refused(*client, dict); });
}

void ShareRequests::SendGetInvitePrizeRequest() {
  RedPacketData* client = RedPacketData::Instance();
  if (!client || client->BanSendHttp()) return;
  client->HttpRequest(
      "{0}getallsonsstate.php", client->CommonJson().ToString(),
      [](const ReplyDict& dict) {
        wsnet::LogGame::Log("邀请好友数据数据 jsonString:" + dict.Dump());
        // A reply without "sonList" empties the friend list rather than keeping the old one.
        ShareData::SetShareData(dict.List("sonList").value_or(std::vector<wsnet::ReplyValue>{}));
      },
      [client](const ReplyDict& dict) { Refused(*client, dict); });
}

// onBound runs only after a successful reply. It is not called when nothing is sent or the server
// refuses, so a caller must not rely on it to end a waiting state.
void ShareRequests::SendBindInviteCodeRequest(const std::string& code, std::function<void(int)> onBound) {
  RedPacketData* client = RedPacketData::Instance();
  if (!client || client->BanSendHttp()) return;
  auto json = client->CommonJson();
  json.Add("inviteCode", code);
  client->HttpRequest(
      "{0}bindinvitecode.php", json.ToString(),
      [client, onBound = std::move(onBound)](const ReplyDict& dict) {
        wsnet::LogGame::Log("绑定邀请码 jsonString:" + dict.Dump());
        ShareData::SetParentInviteCode(dict.String("parentInviteCode").value_or(""));
        // Stays 0 when the reply carries no score; onBound is still called, as the code was bound.
        int gained = 0;
        if (auto score = dict.Int("score")) {
          gained = client->UpdateScore(*score, dict.Int("msgId").value_or(0), Changes(dict), true);
          // A negative result from UpdateScore is reported to onBound as no gain.
          if (gained < 0) gained = 0;
        }
        if (onBound) onBound(gained);
      },
      [client](const ReplyDict& dict) { Refused(*client, dict); });
}

void ShareRequests::SendClaimInvitePrizeRequest() {
  RedPacketData* client = RedPacketData::Instance();
  if (!client || client->BanSendHttp()) return;
  client->HttpRequest(
      "{0}claimcommissionprize.php", client->CommonJson().ToString(),
      [client](const ReplyDict& dict) {
        wsnet::LogGame::Log("获取佣金奖励 jsonString:" + dict.Dump());
        if (auto score = dict.Int("score")) {
          (void)client->UpdateScore(*score, dict.Int("msgId").value_or(0), Changes(dict), false);
          // Tips are read only from a reply that also carries a score, and entries that are not
          // text are skipped.
          if (s_showTip) {
            if (auto tips = dict.List("gotTipList"))
              for (const auto& t : *tips)
                if (auto text = t.AsString()) s_showTip(*text);
          }
        }
      },
      [client](const ReplyDict& dict) { Refused(*client, dict); });
}
