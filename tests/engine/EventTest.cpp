#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Log.h"

namespace {

TEST(EventTest, ConnectionsUnsubscribeAndSurviveTheEvent) {
  auto event = std::make_unique<engine::Event<int>>();
  std::vector<int> got;
  engine::Connection a = event->Connect([&](int v) { got.push_back(v); });
  {
    engine::ScopedConnection b = event->Connect([&](int v) { got.push_back(v * 10); });
    event->Invoke(1);
  }
  event->Invoke(2);  // b left its scope
  a.Disconnect();
  event->Invoke(3);
  EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
  engine::ScopedConnection late = event->Connect([](int) {});
  event.reset();
  late.Disconnect();  // the event is gone: harmless
  EXPECT_FALSE(late.Connected());
}

TEST(EventTest, SubscribersChangedDuringInvoke) {
  engine::Event<> event;
  std::vector<std::string> got;
  engine::Connection second;
  engine::Connection added;
  engine::Connection first = event.Connect([&] {
    got.push_back("first");
    second.Disconnect();                                     // removed before its turn: not called
    added = event.Connect([&] { got.push_back("added"); });  // first called next time
  });
  second = event.Connect([&] { got.push_back("second"); });
  event.Invoke();
  EXPECT_EQ(got, (std::vector<std::string>{"first"}));
  first.Disconnect();
  event.Invoke();
  EXPECT_EQ(got, (std::vector<std::string>{"first", "added"}));
}

// An empty handler (a button built without an action) is skipped; a handler
// that throws is logged and the subscribers after it still run.
TEST(EventTest, EmptyAndThrowingHandlersNeverStopTheOthers) {
  engine::Event<int> event;
  std::vector<int> got;
  event.ConnectForever({});
  event.ConnectForever([](int) { throw std::runtime_error("broken view"); });
  event.ConnectForever([](int) { throw 42; });
  event.ConnectForever([&](int v) { got.push_back(v); });
  wslog::Capture log;
  EXPECT_NO_THROW(event.Invoke(7));
  EXPECT_NO_THROW(event.Invoke(8));
  EXPECT_EQ(got, (std::vector<int>{7, 8}));
  EXPECT_TRUE(log.Contains("[Event]"));
  EXPECT_TRUE(log.Contains("broken view"));
  EXPECT_TRUE(log.Contains("unknown exception"));
}

}  // namespace
