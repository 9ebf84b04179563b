/*
 * Lets an operator list the scratch-cash withdrawals and approve or reject them, each request
 * being one job on the database. Handle picks the action by method and path, checks the parameters
 * before a job starts, and leaves the reading and deciding to ScratchPayouts. What a job returns
 * decides whether its transaction is committed, so the outcome of the run sets the reply: 500 for
 * a failed job, 409 for a decision that changed nothing.
 */
#include "server/scratch/ScratchAdmin.h"

#include <charconv>

#include "core/Log.h"
#include "server/db/Database.h"
#include "server/economy/ServerClock.h"
#include "server/scratch/ScratchPayouts.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

AdminReply Fail(int status, const std::string& message) {
  return {status, Json{{"error", message}}};
}

// The whole text must be one positive number: "12" gives 12, while an empty text, "12a", "0", "-5"
// and a number too large for 64 bits give none.
std::optional<std::int64_t> ParseId(const std::string& text) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return std::nullopt;
  return v;
}

}  // namespace

std::optional<AdminReply> ScratchAdmin::Handle(Database& database, const ServerClock& clock,
                                               const std::string& method, const std::string& path,
                                               const std::function<std::string(const std::string&)>& param) {
  if (path.rfind("/admin/scratch/", 0) != 0) return std::nullopt;
  std::string error;
  if (method == "GET" && path == "/admin/scratch/payouts") {
    std::string status = param("status");
    if (status.empty()) status = "pending";
    if (status != "pending" && status != "approved" && status != "rejected" && status != "all")
      return Fail(400, "status must be pending, approved, rejected or all");
    Json list = Json::array();
    // The job only reads, so it returns false, and an outcome other than Failed counts as success
    // here.
    const auto outcome = database.Run(
        "admin",
        [&](DbConnection& db) {
          list = ScratchPayouts::List(db, status == "all" ? "" : status, 1000);
          return false;
        },
        &error);
    if (outcome == JobOutcome::Failed) return Fail(500, error);
    return AdminReply{200, Json{{"payouts", list}}};
  }
  if (method == "POST" && (path == "/admin/scratch/payouts/approve" || path == "/admin/scratch/payouts/reject")) {
    const auto id = ParseId(param("id"));
    if (!id) return Fail(400, "id is missing or not a number");
    const bool approve = path.ends_with("approve");
    const std::int64_t now = clock.Now();
    std::string by = param("by");
    // An unusable name does not stop the decision; it is replaced, because the review row and the
    // audit both need an actor.
    if (by.empty() || by.size() > 40 || by.find_first_of("\r\n\t<>\"'&") != std::string::npos) by = "admin-api";
    std::string reason = param("reason");
    if (reason.size() > 500) reason.resize(500);
    // Done is the one result that commits. NotFound and NotPending both return false and so end in
    // the same 409.
    const auto outcome = database.Run(
        "admin",
        [&](DbConnection& db) {
          return ScratchPayouts::Decide(db, *id, approve, by, reason, now) == ScratchPayouts::Decision::Done;
        },
        &error);
    if (outcome == JobOutcome::Failed) return Fail(500, error);
    if (outcome != JobOutcome::Committed) return Fail(409, "no pending scratch payout with that id");
    wslog::Info("[ScratchAdmin] scratch payout ", *id, approve ? " approved" : " rejected");
    return AdminReply{200, Json{{"ok", true}, {"id", *id}, {"status", approve ? "approved" : "rejected"}}};
  }
  return Fail(404, "no such scratch path");
}

}  // namespace wsserver
