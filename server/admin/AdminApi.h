#pragma once
// The operator's interface on its own listen address: players with their
// balance and ledger, withdrawal requests (approve / reject with refund),
// maintenance, the ban switch and the notice list. Every request needs
// "Authorization: Bearer <adminToken>".
//
//   GET  /admin/player?id=N | ?appId=A&deviceId=D   player, balance, ledger (newest first)
//   GET  /admin/withdrawals?status=pending|approved|rejected|all
//   GET  /admin/withdrawals/review?status=pending   the same with each player's history and review flags
//   POST /admin/withdrawals/approve?id=N[&by=NAME]   marks it paid
//   POST /admin/withdrawals/reject?id=N[&reason=TEXT][&by=NAME]   refunds the points through the ledger
//   GET  /admin/actions                              the operators' decisions, newest first
//   POST /admin/maintenance?on=1|0
//   POST /admin/ban?on=1|0
//   POST /admin/notices                             body: JSON list of texts
//   GET  /admin/audit                               players whose ledger does not sum to the balance
//   GET  /admin/clock                               the server's time, day and test-clock shift
//   POST /admin/clock?shiftSeconds=N                moves the test clock (test servers only, else 403)

#include <nlohmann/json.hpp>
#include <string>

namespace wsserver {

class Database;
class ServerClock;
class Switches;
struct EconomyConfig;

struct AdminReply {
  int httpStatus = 200;
  nlohmann::ordered_json body;
};

class AdminApi {
 public:
  AdminApi(Database& db, Switches& switches, ServerClock& clock, std::string token,
           const EconomyConfig* config = nullptr)
      : m_db(db), m_switches(switches), m_clock(clock), m_token(std::move(token)), m_config(config) {}

  // method "GET"/"POST"; params are the query parameters; authorization is the header value.
  [[nodiscard]] AdminReply Handle(const std::string& method, const std::string& path,
                                  const std::function<std::string(const std::string&)>& param,
                                  const std::string& authorization, const std::string& body);

 private:
  AdminReply Player(const std::function<std::string(const std::string&)>& param);
  AdminReply Withdrawals(const std::string& status);
  AdminReply Decide(std::int64_t id, bool approve, const std::string& actor, const std::string& reason);
  AdminReply Review(const std::string& status);
  AdminReply Actions();
  AdminReply Audit();
  AdminReply Clock(const std::string& method, const std::string& shift);

  Database& m_db;
  Switches& m_switches;
  ServerClock& m_clock;
  std::string m_token;
  const EconomyConfig* m_config;
};

}  // namespace wsserver
