#pragma once
// One enciphered post of the game's own features (daily puzzle, statistics)
// through the server client, its reply sorted into what callers tell apart.
// A reply that says the session is gone starts the re-login first.

#include <functional>
#include <string>

#include "net/envelope/JsonWriter.h"

namespace wsnet {
class RedPacketData;
}

struct GamePostReply {
  enum class Kind { Success, NoAnswer, Malformed, SessionLost, Refused };
  Kind kind = Kind::NoAnswer;
  std::string json;     // the reply, on success
  std::string message;  // the server's own words ("retMsg"), when refused
};

void GamePost(wsnet::RedPacketData& client, const std::string& endpoint, const wsnet::JsonWriter& body,
              std::function<void(const GamePostReply&)> done);
