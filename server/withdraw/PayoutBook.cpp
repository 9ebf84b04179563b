/*
 * Carries a cash-out from the player's request to the operator's decision. Request settles what is
 * paid and to which account, checks the limits, then writes a pending withdrawal, its ledger row
 * and a review row with flags. Decide moves a pending withdrawal to approved or rejected and, on
 * rejection, returns the points taken. Queue shows the same rows to operators, with more flags and
 * a history worked out at that moment. None of these functions opens a transaction itself, so the
 * caller has to run each inside one.
 */
#include "server/withdraw/PayoutBook.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "server/config/EconomyConfig.h"
#include "server/economy/ServerClock.h"
#include "server/economy/TierList.h"
#include "server/sign/SignRules.h"
#include "server/withdraw/QuickTiers.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// The first two ways pay to the player's WeChat union id, the last two to a mail address; Request
// refuses any other number.
constexpr int kWayWeixinChange = 1, kWayWeixinRedpacket = 2, kWayAmazon = 3, kWayPaypal = 4;
// The ledger row of a quick cash-out: it takes no points, the money is the task's prize.
constexpr const char* kLedgerQuickRedeem = "quickredeem";

// What a request pays out: a tier of the cash-out list or a quick tier.
struct PayoutTier {
  // The cash tier's type or the quick task's signId; it is stored as the withdrawal's tier, and
  // IsQuickTier later tells from the configuration which of the two it was.
  int type = 0;
  std::int64_t points = 0;  // taken at request time
  double amount = 0.0;      // money
  // Once Request has found what to pay, exactly one of these two pointers is set, and the later
  // steps branch on it.
  const CashTier* tier = nullptr;
  const CashSignTask* quick = nullptr;
};

// Trims blanks and lowers the case, so that two spellings of one address compare equal in the
// binding and owner checks. Text of blanks alone becomes empty. The lambda takes unsigned char
// because tolower is undefined for negative values.
std::string Normalise(const std::string& address) {
  const auto b = address.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  std::string s = address.substr(b, address.find_last_not_of(" \t\r\n") - b + 1);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// A check of the shape only: one "@" with text on both sides, a dot somewhere after it but not at
// the very end, at most 254 bytes, and no blanks, quotes or angle brackets.
bool LooksLikeMail(const std::string& s) {
  const auto at = s.find('@');
  return at != std::string::npos && at > 0 && at + 1 < s.size() && s.find('@', at + 1) == std::string::npos &&
         s.find('.', at) != std::string::npos && s.back() != '.' && s.size() <= 254 &&
         s.find_first_of(" \t\r\n<>\"'") == std::string::npos;
}

// Queue splits this text at the commas again, so a flag must not contain one. No flags give an
// empty text, which Queue reads as not held.
std::string JoinFlags(const std::vector<std::string>& flags) {
  std::string out;
  for (const auto& f : flags) out += (out.empty() ? "" : ",") + f;
  return out;
}

// Takes the element at size / 2 of the sorted earnings: the third of four players, the third of
// five. Without players it is 0, which switches the earnings flag off.
std::int64_t Median(DbConnection& db) {
  const auto rows = db.Query("SELECT earned FROM players ORDER BY earned");
  if (rows.empty()) return 0;
  return rows[rows.size() / 2][0].Int();
}

// Gathers what an operator weighs beside a request. Only positive ledger rows are summed, so a
// kind that holds both charges and winnings shows its winnings alone. A player without a row in
// players or invite_progress gets zeros instead of an error.
Json History(DbConnection& db, const EconomyConfig& config, std::int64_t playerId) {
  Json h;
  auto bySource = Json::object();
  for (const auto& r : db.Query("SELECT kind, SUM(amount) FROM ledger WHERE player_id = ? AND amount > 0 "
                                "GROUP BY kind ORDER BY kind",
                                {playerId}))
    bySource[r[0].Text()] = r[1].Int();
  h["earnedBySource"] = bySource;
  const auto p =
      db.Query("SELECT earned, score, created_at, device_id FROM players WHERE id = ?", {playerId});
  h["earned"] = p.empty() ? 0 : p[0][0].Int();
  h["score"] = p.empty() ? 0 : p[0][1].Int();
  const auto progress =
      db.Query("SELECT boards, videos FROM invite_progress WHERE player_id = ?", {playerId});
  h["boards"] = progress.empty() ? 0 : progress[0][0].Int();
  h["videos"] = progress.empty() ? 0 : progress[0][1].Int();
  // COUNT without GROUP BY yields one row even when nothing matches, so at(0) holds here and in
  // the two counts below.
  h["invitees"] =
      db.Query("SELECT COUNT(*) FROM invite_binds WHERE parent_id = ?", {playerId}).at(0).at(0).Int();
  h["effectiveInvitees"] =
      db.Query(
            "SELECT COUNT(*) FROM invite_binds b JOIN invite_progress g ON g.player_id = "
            "b.player_id WHERE b.parent_id = ? AND g.effective_at > 0",
            {playerId})
          .at(0)
          .at(0)
          .Int();
  h["withdrawals"] =
      db.Query("SELECT COUNT(*) FROM withdrawals WHERE player_id = ? AND status = 'approved'", {playerId})
          .at(0)
          .at(0)
          .Int();
  (void)config;
  return h;
}

// Flags that hold at the time of review, beside those stored with the request.
std::vector<std::string> LiveFlags(DbConnection& db, const EconomyConfig& config, std::int64_t playerId,
                                   const std::string& account, std::int64_t median, std::int64_t earned) {
  // These are worked out again for each listing and not stored, so they can come and go as other
  // players' data changes.
  std::vector<std::string> flags;
  const auto accounts =
      db.Query("SELECT COUNT(DISTINCT player_id) FROM withdrawals WHERE account = ?", {Normalise(account)});
  const auto bound = db.Query("SELECT COUNT(*) FROM payout_addresses WHERE address = ? AND player_id <> ?",
                              {Normalise(account), playerId});
  if ((!accounts.empty() && accounts[0][0].Int() > 1) || (!bound.empty() && bound[0][0].Int() > 0))
    flags.push_back("address-on-several-accounts");
  // Groups the invitees by device and keeps the largest group: with 5, 2 and 1 invitees on three
  // devices, 5 is compared with the limit. A player without invitees gets no row.
  const auto devices = db.Query(
      "SELECT COUNT(*) FROM invite_binds b JOIN players p ON p.id = b.player_id WHERE b.parent_id = ? "
      "GROUP BY p.device_id ORDER BY COUNT(*) DESC LIMIT 1",
      {playerId});
  if (!devices.empty() && devices[0][0].Int() >= config.payout.devicesInviteesFlag)
    flags.push_back("many-invitees-on-one-device");
  // A median of 0 would flag anyone who has earned a point, so it is skipped. The comparison is
  // strict: with a median of 1000 and a factor of 10, 10000 passes and 10001 is flagged.
  if (median > 0 && static_cast<double>(earned) > config.payout.medianFactor * static_cast<double>(median))
    flags.push_back("earnings-far-above-median");
  return flags;
}

// A number found in both lists counts as a cash tier, the same precedence Request uses.
bool IsQuickTier(const EconomyConfig& config, int tier) {
  return config.FindTier(tier) == nullptr && QuickTiers::Find(config, tier) != nullptr;
}

}  // namespace

// The caller must keep the transaction only when the outcome is Created: NoPoints is found after
// the address and the withdrawal have been written, and those rows have to go with it. The checks
// run from the tier over the account to the limits, and nothing lasting is written before they
// have passed.
PayoutRequest PayoutBook::Request(DbConnection& db, const EconomyConfig& config, const ServerClock& clock,
                                  std::int64_t playerId, int tierType, int way, const std::string& address,
                                  const std::string& unionId, std::int64_t now) {
  PayoutRequest out;
  // Lock the player's row first: requests of one player from several server processes then run one
  // after the other, and no limit below can be passed twice.
  db.Query("UPDATE players SET redeem_count = redeem_count WHERE id = ?", {playerId});
  PayoutTier pay;
  pay.tier = config.FindTier(tierType);
  pay.quick = pay.tier ? nullptr : QuickTiers::Find(config, tierType);
  if (pay.tier) {
    pay = {pay.tier->type, pay.tier->score, pay.tier->amount, pay.tier, nullptr};
  } else if (pay.quick) {
    // A quick tier costs 0 points here; what it needs instead is an unused completion of its
    // sign-in task, checked below.
    pay = {pay.quick->signId, 0, pay.quick->prizeAmount, nullptr, pay.quick};
  } else {
    out.outcome = PayoutRequest::Outcome::NoTier;
    out.message = "No such cash coupon.";
    return out;
  }
  std::string account;
  if (way == kWayAmazon || way == kWayPaypal) {
    account = Normalise(address);
    if (!LooksLikeMail(account)) {
      out.message = "Cash out failed";
      return out;
    }
  } else if (way == kWayWeixinChange || way == kWayWeixinRedpacket) {
    const auto bound = db.Query("SELECT union_id FROM players WHERE id = ?", {playerId});
    // The empty id is refused first, since it would otherwise match a player whose stored union_id
    // is empty as well.
    if (unionId.empty() || bound.empty() || bound[0][0].Text() != unionId) {
      out.outcome = PayoutRequest::Outcome::NotAuthenticated;
      out.message = "WeChat account not authenticated";
      return out;
    }
    // The prefix keeps WeChat accounts apart from mail addresses, which share the same address
    // columns.
    account = "wechat:" + unionId;
  } else {
    out.message = "Cash out failed";
    return out;
  }
  // A limit of 0 means no limit. With a limit of 2, two earlier uses make the third request fail.
  if (pay.tier && pay.tier->limit > 0 && TierList::Used(db, playerId, pay.type) >= pay.tier->limit) {
    out.outcome = PayoutRequest::Outcome::Limit;
    out.message = "This cash-out can only be made " + std::to_string(pay.tier->limit) + " time(s).";
    return out;
  }
  if (pay.quick) {
    // Each completion of the task backs one cash-out: with 2 completions and 1 use the request
    // goes on, with 2 uses it is refused.
    const std::int64_t completions = QuickTiers::Completions(db, *pay.quick, playerId);
    if (completions == 0) {
      out.outcome = PayoutRequest::Outcome::NotReady;
      out.message = "Complete the daily cash sign-ins of this amount first.";
      return out;
    }
    if (QuickTiers::Used(db, *pay.quick, playerId) >= completions) {
      out.outcome = PayoutRequest::Outcome::Used;
      out.message = "You have already cashed out this amount.";
      return out;
    }
  }
  if (config.payout.dailyLimit > 0) {
    // Midnight by the server clock: if now is 1000000 and 3600 seconds of the day have passed, the
    // day began at 996400. Rejected requests do not count, so a rejection frees its place in the
    // day's limit.
    const std::int64_t dayStart = now - clock.SecondOfDay(now);
    const auto today = db.Query(
        "SELECT COUNT(*) FROM withdrawals WHERE player_id = ? AND created_at >= ? AND status <> 'rejected'",
        {playerId, dayStart});
    if (today.at(0).at(0).Int() >= config.payout.dailyLimit) {
      out.outcome = PayoutRequest::Outcome::Limit;
      out.message = "You have reached today's cash-out limit. Please try again tomorrow.";
      return out;
    }
  }

  // The address: bound to the account by its first request; any other one is held for review.
  std::vector<std::string> flags;
  const auto bound = db.Query("SELECT address FROM payout_addresses WHERE player_id = ?", {playerId});
  if (bound.empty()) {
    db.Query("INSERT INTO payout_addresses (player_id, way, address, bound_at) VALUES (?, ?, ?, ?)",
             {playerId, way, account, now});
  } else if (bound[0][0].Text() != account) {
    // The binding itself stays as it was, so each later request to the new address is flagged
    // again, while one to the first address is not.
    flags.push_back("address-changed");
  }
  // The first account to use an address owns it; the key settles a race between two accounts.
  db.Query("INSERT INTO payout_address_owners (address, player_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
           {account, playerId});
  // The insert does nothing when the address already has an owner, so the row is read back to
  // learn whose it is. A foreign owner does not stop the request; it only marks it for review.
  const auto owner = db.Query("SELECT player_id FROM payout_address_owners WHERE address = ?", {account});
  if (owner.at(0).at(0).Int() != playerId) flags.push_back("address-of-another-account");

  // Written before the charge because the ledger rows carry the withdrawal's id: withdrawal 17 is
  // booked as "redeem:17" or "quickredeem:17".
  const auto withdrawal = db.Query(
      "INSERT INTO withdrawals (player_id, tier, points, amount, way, account, union_id, status, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, 'pending', ?) RETURNING id",
      {playerId, pay.type, pay.points, pay.amount, way, account, unionId, now});
  out.withdrawalId = withdrawal.at(0).at(0).Int();
  const std::string reference = std::to_string(out.withdrawalId);
  // A quick cash-out goes through the ledger with 0 points too, which leaves a record of it and
  // yields the balance for the reply.
  const auto balance = pay.quick ? Ledger::Apply(db, playerId, 0, kLedgerQuickRedeem, pay.type,
                                                 "quickredeem:" + reference, now)
                                 : Ledger::Apply(db, playerId, -pay.points, LedgerKind::kRedeem, pay.type,
                                                 "redeem:" + reference, now);
  if (!balance) {
    out.outcome = PayoutRequest::Outcome::NoPoints;
    out.message = "Not enough points!";
    return out;
  }
  // A quick cash-out takes no points and, like a dividend one, counts no cash-out.
  if (!pay.quick) db.Query("UPDATE players SET redeem_count = redeem_count + 1 WHERE id = ?", {playerId});
  // Written even without flags, so that Decide normally finds a row to complete.
  db.Query("INSERT INTO payout_reviews (withdrawal_id, flags) VALUES (?, ?)",
           {out.withdrawalId, JoinFlags(flags)});
  out.balance = *balance;
  out.held = !flags.empty();
  out.outcome = PayoutRequest::Outcome::Created;
  return out;
}

// Reads the withdrawal, refuses what cannot be decided, then changes its status, refunds if needed
// and records the decision. An id that does not exist returns the result with its default outcome.
PayoutDecision PayoutBook::Decide(DbConnection& db, std::int64_t withdrawalId, bool approve,
                                  const std::string& actor, const std::string& reason, std::int64_t now) {
  PayoutDecision out;
  const auto rows =
      db.Query("SELECT player_id, points, status FROM withdrawals WHERE id = ?", {withdrawalId});
  if (rows.empty()) return out;
  out.status = rows[0][2].Text();
  // This early test serves to report the stored status; against a concurrent decision it is the
  // conditional update below that counts.
  if (out.status != "pending") {
    out.outcome = PayoutDecision::Outcome::NotPending;
    return out;
  }
  if (!approve && reason.empty()) {
    out.outcome = PayoutDecision::Outcome::NeedsReason;
    return out;
  }
  // Only a pending request changes, once, even when two operators decide at the same time.
  const auto changed = db.Query(
      "UPDATE withdrawals SET status = ?, decided_at = ? WHERE id = ? AND status = 'pending' RETURNING id",
      {approve ? "approved" : "rejected", now, withdrawalId});
  // No row came back, so another decision got there first; leaving here prevents a second refund.
  if (changed.empty()) {
    out.outcome = PayoutDecision::Outcome::NotPending;
    return out;
  }
  const std::int64_t playerId = rows[0][0].Int();
  // A dividend cash-out takes no points and counts no cash-out; its account gives its money back.
  if (!approve && rows[0][1].Int() > 0) {
    // The points come from the withdrawal row, so the player gets back what was taken even if the
    // tier's price has changed since.
    const auto refund = Ledger::Apply(db, playerId, rows[0][1].Int(), LedgerKind::kRefund, withdrawalId,
                                      "refund:" + std::to_string(withdrawalId), now);
    // Thrown, not returned, because the status has already been changed and must not stay without
    // its refund; the caller's transaction has to undo it.
    if (!refund) throw std::runtime_error("refund of a withdrawal failed");
    // Takes back the count that Request added; the condition keeps it from falling below 0.
    db.Query("UPDATE players SET redeem_count = redeem_count - 1 WHERE id = ? AND redeem_count > 0",
             {playerId});
  }
  // On conflict only the operator and the reason are set, so the flags from the request survive
  // the decision.
  db.Query(
      "INSERT INTO payout_reviews (withdrawal_id, flags, decided_by, reason) VALUES (?, '', ?, ?) "
      "ON CONFLICT (withdrawal_id) DO UPDATE SET decided_by = excluded.decided_by, reason = excluded.reason",
      {withdrawalId, actor, reason});
  // Reached only when a decision took effect; refused attempts leave no audit row.
  Audit(db, actor, approve ? "approve" : "reject", withdrawalId, reason, now);
  out.outcome = PayoutDecision::Outcome::Done;
  out.status = approve ? "approved" : "rejected";
  return out;
}

// Lists the withdrawals of one status, or all of them for "all", oldest id first. The median is
// read once since it is the same for each row, while the live flags and the history take several
// queries per row. The columns are read by position, so a change to the SELECT must be carried
// over to the r[...] numbers.
Json PayoutBook::Queue(DbConnection& db, const EconomyConfig& config, const ServerClock& clock,
                       const std::string& status) {
  auto list = Json::array();
  const std::int64_t median = Median(db);
  for (const auto& r : db.Query(
           "SELECT w.id, w.player_id, w.tier, w.points, w.amount, w.way, w.account, w.status, w.created_at, "
           "w.decided_at, COALESCE(v.flags, ''), COALESCE(v.decided_by, ''), COALESCE(v.reason, ''), "
           "p.earned, "
           "p.device_id FROM withdrawals w JOIN players p ON p.id = w.player_id "
           "LEFT JOIN payout_reviews v ON v.withdrawal_id = w.id WHERE w.status = ? OR ? = 'all' ORDER BY "
           "w.id",
           {status, status})) {
    const std::int64_t playerId = r[1].Int();
    auto flags = Json::array();
    const std::string stored = r[10].Text();
    // For "address-changed,address-of-another-account" the first comma is at 15, so the next name
    // starts at 16. After the last name find gives npos, min turns it into the size, and b passes
    // the end. An empty text adds nothing.
    for (std::size_t b = 0; b < stored.size();) {
      const auto e = std::min(stored.find(',', b), stored.size());
      flags.push_back(stored.substr(b, e - b));
      b = e + 1;
    }
    // Live flags are listed after the stored ones but do not make a request held, which depends on
    // the stored text alone.
    for (const auto& f : LiveFlags(db, config, playerId, r[6].Text(), median, r[13].Int()))
      flags.push_back(f);
    list.push_back({{"id", r[0].Int()},
                    {"playerId", playerId},
                    {"deviceId", r[14].Text()},
                    {"tier", r[2].Int()},
                    // A quick tier: the cash sign-in task whose completion it cashes out (0: none).
                    {"quickTask", IsQuickTier(config, static_cast<int>(r[2].Int())) ? r[2].Int() : 0},
                    {"points", r[3].Int()},
                    {"amount", r[4].Real()},
                    {"way", r[5].Int()},
                    {"account", r[6].Text()},
                    {"status", r[7].Text()},
                    {"createdAt", r[8].Int()},
                    {"created", clock.Format(r[8].Int())},
                    {"decidedAt", r[9].Int()},
                    {"decidedBy", r[11].Text()},
                    {"reason", r[12].Text()},
                    {"held", !stored.empty()},
                    {"flags", flags},
                    {"medianEarned", median},
                    {"history", History(db, config, playerId)}});
  }
  return list;
}

void PayoutBook::Audit(DbConnection& db, const std::string& actor, const std::string& action,
                       std::int64_t target, const std::string& detail, std::int64_t now) {
  db.Query("INSERT INTO admin_audit (at, actor, action, target, detail) VALUES (?, ?, ?, ?, ?)",
           {now, actor, action, target, detail});
}

// Newest entries first, at most the given number of rows; the order follows the id, not the time.
Json PayoutBook::AuditTrail(DbConnection& db, const ServerClock& clock, int rows) {
  auto list = Json::array();
  for (const auto& r : db.Query(
           "SELECT id, at, actor, action, target, detail FROM admin_audit ORDER BY id DESC LIMIT ?", {rows}))
    list.push_back({{"id", r[0].Int()},
                    {"time", clock.Format(r[1].Int())},
                    {"actor", r[2].Text()},
                    {"action", r[3].Text()},
                    {"target", r[4].Int()},
                    {"detail", r[5].Text()}});
  return list;
}

// Players see "paid" for an approved request; any text other than the two decided ones reads as
// pending.
std::string PayoutBook::PlayerStatus(const std::string& stored) {
  if (stored == "approved") return "paid";
  if (stored == "rejected") return "rejected";
  return "pending";
}

}  // namespace wsserver
