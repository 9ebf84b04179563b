#pragma once
// What a handler gets: the decoded request, the player of its session (for
// routes that need one) and the server's services.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "net/envelope/ReplyDict.h"
#include "server/economy/PlayerContext.h"
#include "server/economy/Switches.h"

namespace wsserver {

struct EconomyConfig;
class ServerClock;
class Switches;
class TaskBook;

// A required request field that is missing or has the wrong form; the
// router answers it with an "error" reply naming the field.
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& field) : std::runtime_error(field) {}
};

struct Services {
  const EconomyConfig& config;
  const ServerClock& clock;
  Switches& switches;
  const TaskBook& tasks;
  std::string publicUrl;  // "urlPrefix" of the server list
};

class RequestContext {
 public:
  RequestContext(const wsnet::ReplyDict& body, Services& services, std::int64_t now)
      : body(body), services(services), now(now) {}

  const wsnet::ReplyDict& body;
  Services& services;
  std::int64_t now;  // Unix seconds, fixed for the request
  std::optional<PlayerContext> player;
  // The operator's switches as of the start of the request. Handlers read
  // these, never Switches::Get(), which may wait for the database.
  Switches::State switches;

  // Required fields: throw FieldError when missing or malformed.
  [[nodiscard]] std::string Text(const char* key) const;
  [[nodiscard]] std::int64_t Int(const char* key) const;
  [[nodiscard]] bool Bool(const char* key) const;
  // Optional fields: the fallback when missing or null.
  [[nodiscard]] std::string TextOr(const char* key, const std::string& fallback) const;
  [[nodiscard]] std::int64_t IntOr(const char* key, std::int64_t fallback) const;
  [[nodiscard]] bool BoolOr(const char* key, bool fallback) const;
  [[nodiscard]] const PlayerContext& Player() const { return *player; }
};

}  // namespace wsserver
