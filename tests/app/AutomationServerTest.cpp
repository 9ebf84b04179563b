/*
 * Runs an AutomationServer against real socket clients and checks how it cuts bytes into lines,
 * routes answers and drops clients. The fixture gives each test a fresh server on a port of its
 * own. Tests send raw text, call Poll until the lines arrive, then answer through the client id
 * that came with a line.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/AutomationServer.h"
#include "tests/support/AutomationClient.h"

namespace {

using namespace std::chrono_literals;

class AutomationServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // Port 0 lets the system pick a free port, so Port() must afterwards report the real, positive
    // one.
    ASSERT_TRUE(server.Listen(0, error)) << error;
    ASSERT_GT(server.Port(), 0);
  }
  // Polls (waiting on the sockets) until `count` lines arrived.
  std::vector<AutomationServer::Line> PollFor(std::size_t count) {
    std::vector<AutomationServer::Line> all;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // One Poll may bring several lines, so the result can hold more than `count`; at the deadline
    // it holds fewer. Callers therefore assert the size before indexing.
    while (all.size() < count && std::chrono::steady_clock::now() < deadline) {
      for (auto& l : server.Poll(20)) all.push_back(std::move(l));
    }
    return all;
  }
  AutomationServer server;
};

TEST_F(AutomationServerTest, SplitsTheStreamIntoLinesAndAnswersEachClient) {
  wstest::AutomationClient a, b;
  std::string error;
  ASSERT_TRUE(a.Connect(server.Port(), error)) << error;
  ASSERT_TRUE(b.Connect(server.Port(), error)) << error;

  // Two commands in one write, a CRLF line, and one split over two writes.
  ASSERT_TRUE(a.SendRaw("{\"cmd\":\"one\"}\n{\"cmd\":\"two\"}\r\n"));
  ASSERT_TRUE(b.SendRaw("{\"cmd\":"));
  auto lines = PollFor(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "{\"cmd\":\"one\"}");
  EXPECT_EQ(lines[1].text, "{\"cmd\":\"two\"}");
  ASSERT_TRUE(b.SendRaw("\"three\"}\n"));
  auto more = PollFor(1);
  ASSERT_EQ(more.size(), 1u);
  EXPECT_EQ(more[0].text, "{\"cmd\":\"three\"}");
  // Replies are routed by this id, so two open connections must not share one.
  EXPECT_NE(more[0].client, lines[0].client);

  server.Send(lines[0].client, "{\"to\":\"a\"}");
  server.Send(more[0].client, "{\"to\":\"b\"}");
  EXPECT_EQ(a.ReadLine(2s), "{\"to\":\"a\"}");
  EXPECT_EQ(b.ReadLine(2s), "{\"to\":\"b\"}");
}

TEST_F(AutomationServerTest, ClientsThatLeaveOrFloodAreDropped) {
  std::string error;
  {
    wstest::AutomationClient gone;
    ASSERT_TRUE(gone.Connect(server.Port(), error));
    ASSERT_TRUE(gone.SendLine("{\"cmd\":\"last\"}"));
  }
  // The client is already closed here, yet the line it sent before leaving must still be
  // delivered.
  auto lines = PollFor(1);
  ASSERT_EQ(lines.size(), 1u);
  server.Send(lines[0].client, "{}");  // to a closed client: dropped, no crash
  for (int i = 0; i < 5; ++i) (void)server.Poll(10);
  EXPECT_EQ(server.ClientCount(), 0u);

  // An endless line without a newline, and an over-long complete line.
  for (const bool newline : {false, true}) {
    SCOPED_TRACE(newline ? "complete line" : "no newline");
    wstest::AutomationClient flood;
    ASSERT_TRUE(flood.Connect(server.Port(), error));
    const std::string huge(AutomationServer::kMaxLine + 10, 'x');
    (void)flood.SendRaw(newline ? huge + "\n" : huge);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    bool accepted = false;
    // The count is also zero before the client is accepted, so waiting for zero alone would end at
    // once. `accepted` remembers that the client was seen.
    while (std::chrono::steady_clock::now() < deadline && !(accepted && server.ClientCount() == 0)) {
      accepted |= server.ClientCount() > 0;
      for (const auto& l : server.Poll(20)) EXPECT_LE(l.text.size(), AutomationServer::kMaxLine);
    }
    EXPECT_TRUE(accepted);
    EXPECT_EQ(server.ClientCount(), 0u);
  }
}

TEST_F(AutomationServerTest, ListensOnLoopbackOnly) {
  AutomationServer second;
  std::string error;
  EXPECT_FALSE(second.Listen(server.Port(), error));  // taken
  EXPECT_NE(error.find("127.0.0.1"), std::string::npos) << error;
}

}  // namespace
