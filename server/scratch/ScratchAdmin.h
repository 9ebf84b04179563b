#pragma once
// The operator's view of the scratch-cash withdrawals, reached through the
// admin interface once its token is checked:
//
//   GET  /admin/scratch/payouts?status=pending|approved|rejected|all
//   POST /admin/scratch/payouts/approve?id=N&by=NAME
//   POST /admin/scratch/payouts/reject?id=N&reason=TEXT&by=NAME    gives the cash back to the scratch balance
//
// Each decision names its operator ("admin-api" when by is not given) and
// goes to the audit table. The review page decides the same requests.

#include <functional>
#include <optional>
#include <string>

#include "server/admin/AdminApi.h"

namespace wsserver {

class Database;
class ServerClock;

class ScratchAdmin {
 public:
  // None when the path is not one of the scratch paths.
  [[nodiscard]] static std::optional<AdminReply> Handle(Database& db, const ServerClock& clock,
                                                        const std::string& method, const std::string& path,
                                                        const std::function<std::string(const std::string&)>& param);
};

}  // namespace wsserver
