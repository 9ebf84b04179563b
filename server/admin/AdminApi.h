#pragma once
// The operator's interface on its own listen address: players with their
// balance and ledger, withdrawal requests (approve / reject with refund),
// maintenance, the ban switch and the notice list. Every request needs
// "Authorization: Bearer <adminToken>".
//
//   GET  /admin/player?id=N | ?appId=A&deviceId=D   player, balance, ledger (newest first)
//   GET  /admin/withdrawals?status=pending|approved|rejected|all
//   POST /admin/withdrawals/approve?id=N
//   POST /admin/withdrawals/reject?id=N             refunds the points through the ledger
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

struct AdminReply {
  int httpStatus = 200;
  nlohmann::ordered_json body;
};

class AdminApi {
 public:
  AdminApi(Database& db, Switches& switches, ServerClock& clock, std::string token)
      : m_db(db), m_switches(switches), m_clock(clock), m_token(std::move(token)) {}

  // method "GET"/"POST"; params are the query parameters; authorization is the header value.
  [[nodiscard]] AdminReply Handle(const std::string& method, const std::string& path,
                                  const std::function<std::string(const std::string&)>& param,
                                  const std::string& authorization, const std::string& body);

 private:
  AdminReply Player(const std::function<std::string(const std::string&)>& param);
  AdminReply Withdrawals(const std::string& status);
  AdminReply Decide(std::int64_t id, bool approve);
  AdminReply Audit();
  AdminReply Clock(const std::string& method, const std::string& shift);

  Database& m_db;
  Switches& m_switches;
  ServerClock& m_clock;
  std::string m_token;
};

}  // namespace wsserver
