// Feeds one arbitrary reply to every reply handler of the server client,
// before and after login, and reads it through every dictionary accessor.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Log.h"
#include "tests/net/support/FakeClient.h"

namespace {

using wsnet::ReplyDict;
using wsnet::ReplyValue;

void Walk(const ReplyValue& value, int depth) {
  (void)value.AsString();
  (void)value.AsInt();
  (void)value.AsLong();
  (void)value.AsDouble();
  (void)value.AsBool();
  if (depth > 8) return;
  if (const auto map = value.AsMap()) {
    for (const auto& key : map->Keys()) Walk(map->Get(key), depth + 1);
  }
  if (const auto list = value.AsList()) {
    for (const auto& item : *list) Walk(item, depth + 1);
  }
}

// Answers every pending request with the body, a few rounds deep.
void AnswerAll(wsnet::test::FakeClient& f, const std::string& body) {
  for (int round = 0; round < 4 && f.transport.Count() > 0; ++round) {
    const std::size_t n = f.transport.Count();
    for (std::size_t i = 0; i < n && f.transport.Count() > 0; ++i) f.transport.Reply(0, body);
  }
  f.transport.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (wslog::SetSink([](wslog::Level, std::string_view) {}), true);
  (void)quiet;
  const std::string body(reinterpret_cast<const char*>(data), size);
  if (const auto dict = ReplyDict::Parse(body)) {
    for (const auto& key : dict->Keys()) Walk(dict->Get(key), 0);
  }

  wsnet::test::FakeClient f;
  AnswerAll(f, body);  // the start-up chain
  f.timed.Advance(11);
  AnswerAll(f, body);

  wsnet::test::FakeClient g;
  g.LogIn();
  auto& c = *g.client;
  c.HeartBeat();
  c.SendGetVersionUpdate();
  c.SendGetdAnnouncement();
  c.SendGetLimitedCondRequest();
  c.SendCheckRequest("u", [] {});
  c.SendWechatBindRequest("u", "n", "h", "o", [] {});
  c.RefreshJifeng();
  c.SendLoginEvent();
  c.SendGetTaskListRequest();
  c.GetRedPacket("u", 2, "o", 1);
  c.SendGetExchangeRecordListRequest();
  c.SendGetChangescoreRecordListRequest();
  c.SendGetRedeemBonusRecordRequest();
  c.SendRebornRequest();
  c.SendWatchVideoRequest("level", "BUAds");
  c.SendGetVideoBuffRequest(true);
  c.HttpRequest(
      "{0}/getbonusdata.php", c.BuildLoginJson({}), [](const ReplyDict&) {}, [](const ReplyDict&) {});
  AnswerAll(g, body);
  g.timed.Advance(400);
  AnswerAll(g, body);
  // A re-login from the reply, answered the same way.
  g.transport.ReplyTo("login.php", body);
  return 0;
}
