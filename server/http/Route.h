#pragma once
// One endpoint of the envelope protocol. A handler takes the decoded
// request with its player and answers a JSON reply. Handlers that use the
// database run inside one transaction (their job); returning keep = false
// discards everything the handler wrote.
//
// An activity adds its endpoints in its own folder under server/:
//
//   HandlerResult Spin(RequestContext& ctx, DbConnection& db) {
//     const auto seccode = ctx.Text("seccode");            // required: FieldError -> status -2
//     auto b = Ledger::Apply(db, ctx.Player().id, 100, "wheel", 0, "", ctx.now);
//     if (!b) return {Replies::Error(Replies::kRefused, "..."), false};
//     auto reply = Replies::Success();
//     reply["score"] = b->score; reply["msgId"] = b->msgId;
//     return {reply, true};                                 // answered after the commit is durable
//   }
//   routes.Add(Route{.path = "/rotatewheel.php", .needsSession = true, .dbHandler = Spin});

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "server/db/DbConnection.h"
#include "server/http/RequestContext.h"

namespace wsserver {

struct HandlerResult {
  nlohmann::ordered_json reply;
  bool keep = true;
};

using DbHandler = std::function<HandlerResult(RequestContext&, DbConnection&)>;
using PlainHandler = std::function<nlohmann::ordered_json(RequestContext&)>;

// Which rate limits of the configuration a route counts against.
enum class RateClass { None, Login, Paying };

struct Route {
  std::string path{};              // "/login.php"
  bool needsSession = false;       // "sid" must name a live session (else status -4)
  bool openInMaintenance = false;  // answered during maintenance too
  DbHandler dbHandler{};           // one of the two handlers is set
  PlainHandler plainHandler{};
  nlohmann::ordered_json errorExtra =
      nlohmann::ordered_json::object();  // merged into the router's error replies
  // The handler only reads: on SQLite it runs on a reader connection beside
  // the writer instead of waiting for a commit slot.
  bool readOnly = false;
  RateClass rate = RateClass::None;
};

// Reply helpers shared by the handlers.
class Replies {
 public:
  static nlohmann::ordered_json Success() { return {{"result", "success"}}; }
  static nlohmann::ordered_json Error(int status, const std::string& message = "") {
    nlohmann::ordered_json r = {{"result", "error"}, {"status", status}};
    if (!message.empty()) r["retMsg"] = message;
    return r;
  }
  // Status values of error replies.
  static constexpr int kBadRequest = -1;   // not hex / not RC4 of a JSON object
  static constexpr int kBadField = -2;     // a required field is missing or malformed
  static constexpr int kServerFault = -3;  // the server could not complete the request; nothing changed
  static constexpr int kSession = -4;      // unknown or expired session: log in again
  static constexpr int kMessage = -5;      // refused with a message for the player
  static constexpr int kMaintenance = -6;
  static constexpr int kRefused = -7;  // refused by a rule (limit, not eligible)
};

}  // namespace wsserver
