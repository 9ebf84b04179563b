/*
 * Answers the operators' HTTP requests with a status and a JSON body. Handle checks the bearer
 * token, offers the request to ScratchAdmin, then picks a handler by method and path; the handlers
 * check no token themselves and rely on that order. The handlers that read the database run one
 * job under the name "admin", carry the rows out through captured locals and return false because
 * they have nothing to commit. Decide is the exception: its job returns true when the decision was
 * made. A failed job becomes a 500 with the database's error text.
 */
#include "server/admin/AdminApi.h"

#include <openssl/crypto.h>

#include <charconv>

#include "core/Log.h"
#include "server/db/Database.h"
#include "server/economy/Ledger.h"
#include "server/economy/ServerClock.h"
#include "server/economy/Switches.h"
#include "server/withdraw/PayoutBook.h"
#include "server/scratch/ScratchAdmin.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

AdminReply Fail(int status, const std::string& message) {
  return {status, Json{{"error", message}}};
}

// The whole text must be one positive number. "12x" stops at the x and is refused, as are an empty
// text, "0", "-5", a leading space and a value too big for 64 bits.
std::optional<std::int64_t> ParseId(const std::string& text) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return std::nullopt;
  return v;
}

// An empty configured token refuses everyone; without that test the bare header "Bearer " would
// match it. The sizes are compared first because CRYPTO_memcmp reads token.size() bytes from both
// sides.
bool TokenMatches(const std::string& header, const std::string& token) {
  static const std::string kPrefix = "Bearer ";
  if (token.empty() || header.rfind(kPrefix, 0) != 0) return false;
  const std::string given = header.substr(kPrefix.size());
  // Constant time, so the token cannot be found byte by byte from timings.
  return given.size() == token.size() && CRYPTO_memcmp(given.data(), token.data(), token.size()) == 0;
}

}  // namespace

AdminReply AdminApi::Handle(const std::string& method, const std::string& path,
                            const std::function<std::string(const std::string&)>& param,
                            const std::string& authorization, const std::string& body) {
  // Stays ahead of all dispatching, so a caller without the token gets the same 401 for known and
  // unknown paths.
  if (!TokenMatches(authorization, m_token)) return Fail(401, "missing or wrong bearer token");
  // An empty result means the request is not one of the scratch endpoints, and the search goes on
  // below.
  if (auto scratch = ScratchAdmin::Handle(m_db, m_clock, method, path, param)) return *scratch;
  if (method == "GET" && path == "/admin/player") return Player(param);
  if (method == "GET" && path == "/admin/withdrawals") return Withdrawals(param("status"));
  if (method == "GET" && path == "/admin/audit") return Audit();
  if (method == "GET" && path == "/admin/withdrawals/review") return Review(param("status"));
  if (method == "GET" && path == "/admin/actions") return Actions();
  // The method is not tested here because Clock takes both: POST moves the clock first, anything
  // else just reads it.
  if (path == "/admin/clock") return Clock(method, param("shiftSeconds"));
  if (method == "POST" && (path == "/admin/withdrawals/approve" || path == "/admin/withdrawals/reject")) {
    auto id = ParseId(param("id"));
    if (!id) return Fail(400, "id is missing or not a number");
    const std::string by = param("by");
    const std::string reason = param("reason");
    // The "api:" prefix keeps these actors apart from the plain names the review page passes:
    // by=ops is stored as "api:ops", a missing name as "api:operator". A rejection without a
    // reason gets a stock text, while an approval passes none.
    return Decide(*id, path.ends_with("approve"), "api:" + (by.empty() ? std::string("operator") : by),
                  path.ends_with("approve") ? "" : (reason.empty() ? "no reason given" : reason));
  }
  if (method == "POST" && (path == "/admin/maintenance" || path == "/admin/ban")) {
    const std::string on = param("on");
    // Just the exact texts count, so a missing or misspelt parameter is an error and does not
    // silently switch something off.
    if (on != "1" && on != "0") return Fail(400, "on must be 1 or 0");
    const bool ok =
        path == "/admin/maintenance" ? m_switches.SetMaintenance(on == "1") : m_switches.SetBan(on == "1");
    if (!ok) return Fail(500, "could not store the switch");
    // Cuts off the seven characters of "/admin/", which leaves "maintenance" or "ban" for the log.
    wslog::Info("[AdminApi] ", path.substr(7), " switched ", on == "1" ? "on" : "off");
    return {200, Json{{"ok", true}}};
  }
  if (method == "POST" && path == "/admin/notices") {
    // With exceptions turned off, malformed JSON gives a discarded value; that is no array either,
    // so the next test answers 400 for both cases.
    auto list = Json::parse(body, nullptr, false);
    if (!list.is_array()) return Fail(400, "body must be a JSON list of texts");
    // The texts are gathered completely before anything is stored, so one wrong entry leaves the
    // present notices as they are. An empty list is accepted and gives count 0.
    std::vector<std::string> notices;
    for (const auto& n : list) {
      if (!n.is_string()) return Fail(400, "body must be a JSON list of texts");
      notices.push_back(n.get<std::string>());
    }
    if (!m_switches.SetNotices(notices)) return Fail(500, "could not store the notices");
    return {200, Json{{"ok", true}, {"count", notices.size()}}};
  }
  return Fail(404, "unknown admin request");
}

// A successful POST falls through to the same reply as a GET, so the caller sees the time with the
// new shift applied.
AdminReply AdminApi::Clock(const std::string& method, const std::string& shift) {
  if (method == "POST") {
    if (!m_clock.TestClockEnabled()) return Fail(403, "the test clock is only available on a test server");
    std::int64_t seconds = 0;
    auto [end, ec] = std::from_chars(shift.data(), shift.data() + shift.size(), seconds);
    // SetTestShift stands last in the chain, so it runs only once the whole text was read as a
    // number; its own refusal ends in the same 400. Negative shifts such as "-3600" parse, "+60"
    // does not.
    if (shift.empty() || ec != std::errc() || end != shift.data() + shift.size() || !m_clock.SetTestShift(seconds))
      return Fail(400, "shiftSeconds is missing or out of range");
    wslog::Info("[AdminApi] test clock shifted by ", seconds, " s");
  }
  // Read once, so that the number, the formatted time and the day all describe the same instant.
  const std::int64_t now = m_clock.Now();
  return {200, Json{{"now", now},
                    {"serverTime", m_clock.Format(now)},
                    {"day", m_clock.Day(now)},
                    {"shiftSeconds", m_clock.TestShift()},
                    {"testServer", m_clock.TestClockEnabled()}}};
}

// Finds one player by id or by the pair of app and device, and lists the ledger with its sum
// beside the score, so that a difference shows at once.
AdminReply AdminApi::Player(const std::function<std::string(const std::string&)>& param) {
  Json out;
  bool found = false;
  std::string error;
  const std::string idText = param("id");
  const std::string appId = param("appId"), deviceId = param("deviceId");
  const auto id = ParseId(idText);
  // An unusable id is no error as long as the pair is complete; a valid id wins when both are
  // given.
  if (!id && (appId.empty() || deviceId.empty())) return Fail(400, "give id, or appId and deviceId");
  const auto outcome = m_db.Run(
      "admin",
      [&](DbConnection& db) {
        const auto rows = id ? db.Query(
                                   "SELECT id, app_id, device_id, score, msg_id, redeem_count, union_id, "
                                   "created_at FROM players "
                                   "WHERE id = ?",
                                   {*id})
                             : db.Query(
                                   "SELECT id, app_id, device_id, score, msg_id, redeem_count, union_id, "
                                   "created_at FROM players "
                                   "WHERE app_id = ? AND device_id = ?",
                                   {appId, deviceId});
        found = !rows.empty();
        // The job returns false whether or not there is a player, so the found flag has to carry
        // the difference out to the 404 below.
        if (!found) return false;
        const auto& p = rows[0];
        out = Json{{"id", p[0].Int()},       {"appId", p[1].Text()},   {"deviceId", p[2].Text()},
                   {"score", p[3].Int()},    {"msgId", p[4].Int()},    {"redeemCount", p[5].Int()},
                   {"unionId", p[6].Text()}, {"createdAt", p[7].Int()}};
        auto ledger = Json::array();
        // Added up from the amounts, not taken from the stored balances: entries of 100 and -30
        // give 70, whatever the balance column says.
        std::int64_t sum = 0;
        for (const auto& r :
             db.Query("SELECT id, amount, balance, kind, extra_id, reference, created_at FROM ledger "
                      "WHERE player_id = ? ORDER BY id DESC",
                      {p[0].Int()})) {
          sum += r[1].Int();
          ledger.push_back({{"id", r[0].Int()},
                            {"amount", r[1].Int()},
                            {"balance", r[2].Int()},
                            {"kind", r[3].Text()},
                            {"extraId", r[4].Int()},
                            {"reference", r[5].Text()},
                            {"time", m_clock.Format(r[6].Int())}});
        }
        out["ledgerSum"] = sum;
        out["ledger"] = ledger;
        return false;
      },
      &error);
  // Tested before the found flag, which is also false when the query itself failed; the other
  // order would report a database error as a missing player.
  if (outcome == JobOutcome::Failed) return Fail(500, error);
  if (!found) return Fail(404, "no such player");
  return {200, out};
}

AdminReply AdminApi::Withdrawals(const std::string& status) {
  const std::string wanted = status.empty() ? "pending" : status;
  if (wanted != "pending" && wanted != "approved" && wanted != "rejected" && wanted != "all")
    return Fail(400, "status must be pending, approved, rejected or all");
  auto list = Json::array();
  std::string error;
  const auto outcome = m_db.Run(
      "admin",
      [&](DbConnection& db) {
        // Emptied inside the job, so that running it again would not append the rows a second
        // time.
        list = Json::array();
        const char* sql =
            "SELECT id, player_id, tier, points, amount, way, account, status, created_at, decided_at FROM "
            "withdrawals "
            "WHERE status = ? OR ? = 'all' ORDER BY id";
        // The status is bound twice. With "approved" the second comparison is false and the first
        // one filters; with "all" the second is true for every row.
        for (const auto& r : db.Query(sql, {wanted, wanted}))
          list.push_back({{"id", r[0].Int()},
                          {"playerId", r[1].Int()},
                          {"tier", r[2].Int()},
                          {"points", r[3].Int()},
                          {"amount", r[4].Real()},
                          {"way", r[5].Int()},
                          {"account", r[6].Text()},
                          {"status", r[7].Text()},
                          {"createdAt", r[8].Int()},
                          {"decidedAt", r[9].Int()}});
        return false;
      },
      &error);
  if (outcome == JobOutcome::Failed) return Fail(500, error);
  return {200, Json{{"withdrawals", list}}};
}

// Runs the decision as one job and turns its outcome into an HTTP status. The reason is passed on
// as it is, and PayoutBook reports back when a rejection lacks one.
AdminReply AdminApi::Decide(std::int64_t id, bool approve, const std::string& actor, const std::string& reason) {
  PayoutDecision decision;
  std::string error;
  const std::int64_t now = m_clock.Now();
  const auto outcome = m_db.Run(
      "admin",
      [&](DbConnection& db) {
        decision = PayoutBook::Decide(db, id, approve, actor, reason, now);
        // Only a completed decision asks for a commit; the other outcomes leave nothing to store.
        return decision.outcome == PayoutDecision::Outcome::Done;
      },
      &error);
  if (outcome == JobOutcome::Failed) return Fail(500, error);
  switch (decision.outcome) {
    case PayoutDecision::Outcome::NotFound: return Fail(404, "no such withdrawal");
    case PayoutDecision::Outcome::NotPending: return Fail(409, "withdrawal is already " + decision.status);
    case PayoutDecision::Outcome::NeedsReason: return Fail(400, "a rejection needs a reason");
    case PayoutDecision::Outcome::Done: break;
  }
  // Reached only with outcome Done. The decision went through inside the job but was not
  // committed, so success must not be reported.
  if (outcome != JobOutcome::Committed) return Fail(409, "withdrawal was decided at the same time");
  wslog::Info("[AdminApi] withdrawal ", id, approve ? " approved" : " rejected");
  return {200, Json{{"ok", true}, {"id", id}, {"status", decision.status}}};
}

AdminReply AdminApi::Review(const std::string& status) {
  const std::string wanted = status.empty() ? "pending" : status;
  if (wanted != "pending" && wanted != "approved" && wanted != "rejected" && wanted != "all")
    return Fail(400, "status must be pending, approved, rejected or all");
  // The constructor lets the configuration be null; this is the one handler that dereferences it.
  if (!m_config) return Fail(500, "the review has no configuration");
  Json list;
  std::string error;
  const auto outcome = m_db.Run(
      "admin",
      [&](DbConnection& db) {
        list = PayoutBook::Queue(db, *m_config, m_clock, wanted);
        return false;
      },
      &error);
  if (outcome == JobOutcome::Failed) return Fail(500, error);
  return {200, Json{{"withdrawals", list}}};
}

AdminReply AdminApi::Actions() {
  Json list;
  std::string error;
  const auto outcome = m_db.Run(
      "admin",
      [&](DbConnection& db) {
        list = PayoutBook::AuditTrail(db, m_clock, 200);
        return false;
      },
      &error);
  if (outcome == JobOutcome::Failed) return Fail(500, error);
  return {200, Json{{"actions", list}}};
}

// Compares every player's score with the sum of the ledger and reports those that differ, together
// with the number of players checked.
AdminReply AdminApi::Audit() {
  auto bad = Json::array();
  std::int64_t players = 0;
  std::string error;
  const auto outcome = m_db.Run(
      "admin",
      [&](DbConnection& db) {
        bad = Json::array();
        players = db.Query("SELECT COUNT(*) FROM players").at(0).at(0).Int();
        // The left join keeps players without ledger entries, whose sum counts as 0. A score of 50
        // over entries of 100 and -30 is listed with ledgerSum 70; a negative score is listed even
        // when the sum agrees.
        for (const auto& r :
             db.Query("SELECT p.id, p.score, COALESCE(SUM(l.amount), 0) FROM players p LEFT JOIN ledger l ON "
                      "l.player_id = p.id "
                      "GROUP BY p.id, p.score HAVING p.score <> COALESCE(SUM(l.amount), 0) OR p.score < 0"))
          bad.push_back({{"id", r[0].Int()}, {"score", r[1].Int()}, {"ledgerSum", r[2].Int()}});
        return false;
      },
      &error);
  if (outcome == JobOutcome::Failed) return Fail(500, error);
  return {200, Json{{"players", players}, {"mismatches", bad}}};
}

}  // namespace wsserver
