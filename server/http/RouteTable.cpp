/*
 * Maps paths to routes and carries a request through decoding, rate limits, the maintenance check
 * and the handler. Plain handlers are called directly; database handlers run as a job given to
 * Database, which also looks up the session. Refusals and exceptions inside that path become JSON
 * error replies with HTTP status 200, while an unknown path gets 404. The context made for the
 * request, with its fixed time and switches, is shared by the checks and the handler.
 */
#include "server/http/RouteTable.h"

#include <exception>

#include "core/Log.h"
#include "net/envelope/RequestEnvelope.h"
#include "server/config/EconomyConfig.h"
#include "server/db/Database.h"
#include "server/economy/RateLimiter.h"
#include "server/economy/ServerClock.h"
#include "server/economy/Sessions.h"
#include "server/economy/Switches.h"

namespace wsserver {
namespace {

// Invalid UTF-8 in a string is replaced instead of making dump throw, which matters because the
// error replies in the catch blocks are built here too.
RoutedReply Json(const nlohmann::ordered_json& reply, int status = 200) {
  return RoutedReply{status, reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

}  // namespace

RouteTable::RouteTable(Services& services, Database& db)
    : m_services(services),
      m_db(db),
      m_limiter(std::make_unique<RateLimiter>(services.config.rateLimits.windowSeconds)) {}

RouteTable::~RouteTable() = default;

// An unknown path is ignored, so the route must be added first; a later Add of the same path
// replaces the rate again.
void RouteTable::SetRate(std::string_view path, RateClass rate) {
  if (auto it = m_routes.find(path); it != m_routes.end()) it->second.rate = rate;
}

void RouteTable::Add(Route route) {
  std::string path = route.path;
  m_routes[path] = std::move(route);
}

std::vector<std::string> RouteTable::Paths() const {
  std::vector<std::string> out;
  for (const auto& [path, route] : m_routes) out.push_back(path);
  return out;
}

// The pointer stays valid while other routes are added, as map nodes do not move. Adding the same
// path again overwrites the route it points to.
const Route* RouteTable::Find(std::string_view path) const {
  auto it = m_routes.find(path);
  return it == m_routes.end() ? nullptr : &it->second;
}

bool RouteTable::Has(std::string_view path) const {
  return m_routes.find(path) != m_routes.end();
}

std::string RouteTable::NormalisePath(std::string_view path, std::string_view prefixPath) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  // With prefix "/api/", "/api//a.php" is first folded to "/api/a.php" and then becomes "/a.php".
  // A prefix without the final slash leaves "//a.php" for a moment, hence the erase below. A
  // prefix of "/" alone changes nothing.
  if (prefixPath.size() > 1 && out.rfind(prefixPath, 0) == 0) {
    out = "/" + out.substr(prefixPath.size());
    if (out.size() > 1 && out[1] == '/') out.erase(0, 1);
  }
  return out;
}

RoutedReply RouteTable::Handle(std::string_view path, std::string_view data) {
  return Handle(path, data, "");
}

RoutedReply RouteTable::Handle(std::string_view path, std::string_view data, const std::string& address) {
  // The lookup is exact; slashes and prefixes are not normalised here.
  auto it = m_routes.find(path);
  if (it == m_routes.end()) return Json(Replies::Error(Replies::kBadRequest, "unknown endpoint"), 404);
  const Route& route = it->second;
  const auto error = [&](int status, const std::string& message = "") {
    auto reply = Replies::Error(status, message);
    // The route's extra fields go in last, so one with the same name replaces the standard field.
    for (const auto& [k, v] : route.errorExtra.items()) reply[k] = v;
    return Json(reply);
  };

  auto body = wsnet::RequestEnvelope::Decode(data, m_services.config.passPhrase);
  if (!body) return error(Replies::kBadRequest, "bad request");

  RequestContext ctx(*body, m_services, m_services.clock.Now());
  try {
    if (route.rate != RateClass::None) {
      const auto& limits = m_services.config.rateLimits;
      const bool login = route.rate == RateClass::Login;
      const std::string kind = login ? "login\n" : "paying\n";
      std::string device = ctx.TextOr("deviceId", "");
      // Requests without a device id are counted by session id instead; the "sid" line keeps the
      // two kinds of key apart.
      if (device.empty()) device = "sid\n" + ctx.TextOr("sid", "");
      const bool allowed =
          m_limiter->Allow(kind + "device\n" + ctx.TextOr("appId", "") + "\n" + device,
                           login ? limits.loginPerDevice : limits.payingPerDevice, ctx.now) &&
          (address.empty() || m_limiter->Allow(kind + "address\n" + address,
                                               login ? limits.loginPerAddress : limits.payingPerAddress,
                                               ctx.now));
      if (!allowed) return error(Replies::kRefused, "too many requests, please try again later");
    }
    ctx.switches = m_services.switches.Get();
    // Devices on the configuration's white list are let through during maintenance.
    if (!route.openInMaintenance && ctx.switches.maintenance &&
        !m_services.config.IsWhite(ctx.TextOr("deviceId", "")))
      return error(Replies::kMaintenance);

    // This returns before the session code, so needsSession has no effect on a plain handler and
    // ctx.player stays empty.
    if (route.plainHandler) return Json(route.plainHandler(ctx));

    std::string sid;
    std::string key;
    if (route.needsSession) {
      sid = ctx.TextOr("sid", "");
      if (sid.empty()) return error(Replies::kSession);
      key = sid;
    } else {
      key = ctx.TextOr("appId", "") + "\n" + ctx.TextOr("deviceId", "");
    }

    HandlerResult result;
    std::string fieldError;
    std::string failure;
    const auto job = [&](DbConnection& db) {
      // Clearing what an earlier run left behind lets the job be run again from a clean start.
      fieldError.clear();
      ctx.player.reset();
      if (route.needsSession) {
        ctx.player = Sessions::Find(db, sid, ctx.now);
        if (!ctx.player) {
          result = HandlerResult{Replies::Error(Replies::kSession), false};
          // This reply leaves through Json(result.reply), not through error, so the extra fields
          // have to be merged here.
          for (const auto& [k, v] : route.errorExtra.items()) result.reply[k] = v;
          return false;
        }
      }
      try {
        result = route.dbHandler(ctx, db);
      } catch (const FieldError& e) {
        // The field name is carried out of the job in a variable, and returning false discards the
        // handler's writes.
        fieldError = e.what();
        return false;
      }
      return result.keep;
    };
    const auto outcome = route.readOnly ? m_db.Read(key, job, &failure) : m_db.Run(key, job, &failure);
    // Tested before the outcome, because result holds no reply from the handler when a field was
    // bad.
    if (!fieldError.empty()) return error(Replies::kBadField, "missing or malformed field: " + fieldError);
    if (outcome == JobOutcome::Failed) {
      wslog::Error("[RouteTable] ", route.path, " failed: ", failure);
      return error(Replies::kServerFault, "server busy, please try again");
    }
    return Json(result.reply);
  } catch (const FieldError& e) {
    return error(Replies::kBadField, std::string("missing or malformed field: ") + e.what());
  } catch (const std::exception& e) {
    wslog::Error("[RouteTable] ", route.path, " failed: ", e.what());
    return error(Replies::kServerFault, "server busy, please try again");
  }
}

}  // namespace wsserver
