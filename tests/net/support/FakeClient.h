/*
 * Builds a server client whose requests wait in a fake transport until a test answers them. The
 * constructor resets the global storage, save flag and clock before it creates the client, which
 * gets pointers to the transport, timers and recorders in the same struct. LogIn() then answers
 * the start-up requests in sequence, while Json() and JsonTo() decode what the client sent.
 * Because the storage and clock are global, two live fixtures share them, and the clock follows
 * the one constructed last.
 */
#pragma once
// A server client on a FakeTransport with recording stand-ins, an in-memory
// UserDefault and a fixed device clock, for tests that answer requests by hand.

#include <memory>
#include <string>

#include "net/DataManager.h"
#include "net/NCommonHelper.h"
#include "net/NetTimedCalls.h"
#include "net/RedPacketData.h"
#include "storage/LocalSaveMgr.h"
#include "storage/UserDefault.h"
#include "tests/net/support/FakeTransport.h"
#include "tests/net/support/Recorders.h"

namespace wsnet::test {

inline constexpr const char* kPass = "test-pass-phrase";

// serverTime is pasted between quotes without escaping, so it must not contain a quote or a
// backslash.
inline std::string LoginReply(int score = 1000, int msgId = 5,
                              const std::string& serverTime = "2026-12-23 09:00:00") {
  return R"({"result":"success","sid":"S1","playerId":7,"score":)" + std::to_string(score) + R"(,"msgId":)" +
         std::to_string(msgId) + R"(,"redeemCount":2,"initScore":300,"firstLogin":"False","serverTime":")" +
         serverTime + R"(","unionId":"","nickname":"","headImgUrl":"","promptUpdate":"false"})";
}

inline RedPacketSettings TestSettings(const std::string& serverListUrl) {
  RedPacketSettings s;
  s.serverListUrl = serverListUrl;
  s.officialChannelId = "official-ch";
  s.testChannelId = "test-ch";
  s.EncryptPWD = kPass;
  s.appId = "com.test.ws";
  s.version = "1.2";
  s.deviceId = "dev-1";
  return s;
}

struct FakeClient {
  FakeTransport transport;
  NetTimedCalls timed;
  RecordingViews views;
  RecordingAttribution attribution;
  RecordingCash cash;
  // The fixed clock is given the address of this field, which is why the destructor puts the
  // system clock back before the field goes away.
  std::int64_t nowMs = 1'800'000'000'000;
  std::unique_ptr<RedPacketData> client;

  explicit FakeClient(
      RedPacketSettings settings = TestSettings("http://list.test/usercenter/getserverlist.php")) {
    UserDefault::UseMemoryStore();
    DataManager::Reset();
    LocalSaveMgr::isDataBack = false;
    NCommonHelper::SetClock(DeviceClock::Fixed(&nowMs, 8 * 3600));
    client = RedPacketData::Create(std::move(settings), {&transport, &timed, &views, &attribution, &cash});
  }
  ~FakeClient() {
    // The client goes first, while the fake clock and the members it points to still exist.
    client.reset();
    NCommonHelper::SetClock(DeviceClock::System());
  }

  [[nodiscard]] std::string Json(int i) const { return transport.Json(static_cast<std::size_t>(i), kPass); }
  // The decoded request of the first pending transfer to `suffix`.
  [[nodiscard]] std::string JsonTo(const std::string& suffix) const {
    const int i = transport.Find(suffix);
    return i < 0 ? std::string() : Json(i);
  }

  // Server list -> ban query -> login; everything else still pending is dropped.
  void LogIn(const std::string& loginReply = LoginReply()) {
    // The results of ReplyTo() are dropped, so a chain that stops early is not reported here; it
    // shows up only as a client that is not logged in.
    transport.ReplyTo(
        "getserverlist.php",
        R"({"result":"success","isWhite":false,"serverList":[{"status":0,"urlPrefix":"http://eco.test/"}]})");
    transport.ReplyTo("queryredeemban.php", R"({"result":"success","isBan":false})");
    transport.ReplyTo("login.php", loginReply);
    transport.Clear();
  }
};

}  // namespace wsnet::test
