/*
 * Issues invite codes, ties invitees to their inviter and works out the commission on what
 * invitees earn. Bind records the ledger position and the play counts at the moment of binding;
 * CountBoard and CountVideo then raise the counts until MarkEffective sets effective_at, which
 * opens the invitee's earnings to HasClaimable and Claim. All state is in database tables, and the
 * caller must commit the marks made by Claim together with the points it credits for them.
 */
#include "server/share/InviteBook.h"

#include <openssl/rand.h>

#include <array>
#include <map>
#include <stdexcept>

#include "server/economy/ServerClock.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// Earnings that bear commission: everything a player gained by playing.
constexpr const char* kCommissionable =
    "l.amount > 0 AND l.kind NOT IN ('init', 'refund', 'redeem', 'invite', 'commission')";

std::string NewCode() {
  // No 0/O or 1/I, so a code read aloud or off a poster is typed right.
  static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::array<unsigned char, 8> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("no random bytes for an invite code");
  std::string code;
  // 256 is a multiple of 32, so the remainder favours no character. Eight characters give 32^8,
  // about 1.1 trillion codes.
  for (unsigned char b : bytes) code += kAlphabet[b % 32];
  return code;
}

// All conditions sit in the UPDATE itself, so it can be called after any count: an unbound player
// is never marked, and the first effective_at is not overwritten.
void MarkEffective(DbConnection& db, const InviteRules& rules, std::int64_t playerId, std::int64_t now) {
  db.Query(
      "UPDATE invite_progress SET effective_at = ? WHERE player_id = ? AND effective_at = 0 "
      "AND boards - base_boards >= ? AND videos - base_videos >= ? "
      "AND EXISTS (SELECT 1 FROM invite_binds b WHERE b.player_id = invite_progress.player_id)",
      {now, playerId, rules.effectiveBoards, rules.effectiveVideos});
}

// Adds one to the given counter, creating the row on the first count. The column name becomes part
// of the SQL text, so it must be a fixed name from this code, as with "boards" and "videos". The
// returned effective_at spares players who are already effective the second UPDATE.
void Count(DbConnection& db, const InviteRules& rules, std::int64_t playerId, const char* column,
           std::int64_t now) {
  // Every player's boards and videos are counted (the operator's review shows them); only those
  // after binding a code make an invitee effective.
  const std::string sql = std::string("INSERT INTO invite_progress (player_id, ") + column +
                          ") VALUES (?, 1) ON CONFLICT (player_id) DO UPDATE SET " + column +
                          " = invite_progress." + column + " + 1 RETURNING effective_at";
  const auto rows = db.Query(sql, {playerId});
  if (!rows.empty() && rows[0][0].Int() == 0) MarkEffective(db, rules, playerId, now);
}

// Shared by HasClaimable and Claim, so both apply the same conditions. Parameters inside select
// are bound first, then the inviter's id, then the latest created_at allowed. effective_at is only
// tested for being set, so earnings made between the binding and that moment count as well. The
// excluded kinds contain both InviteKind values, which keeps prizes and commissions from earning
// commission further up the chain.
std::string CommissionQuery(const char* select) {
  return std::string("SELECT ") + select +
         " FROM ledger l JOIN invite_binds b ON b.player_id = l.player_id "
         "JOIN invite_progress g ON g.player_id = l.player_id "
         "WHERE b.parent_id = ? AND g.effective_at > 0 AND l.id > b.after_ledger_id AND l.created_at <= ? "
         "AND " +
         kCommissionable + " AND NOT EXISTS (SELECT 1 FROM commission_paid c WHERE c.ledger_id = l.id)";
}

}  // namespace

std::string InviteBook::CodeOf(DbConnection& db, std::int64_t playerId) {
  auto rows = db.Query("SELECT code FROM invite_codes WHERE player_id = ?", {playerId});
  if (!rows.empty()) return rows[0][0].Text();
  // A clash with another code (or another process issuing this player's code) inserts nothing.
  for (int attempt = 0; attempt < 8; ++attempt) {
    db.Query("INSERT INTO invite_codes (player_id, code) VALUES (?, ?) ON CONFLICT DO NOTHING",
             {playerId, NewCode()});
    // The stored row decides, not the code just generated: if another process issued one first,
    // that one is returned, and if the code belonged to someone else, no row is found and the next
    // attempt draws a new one.
    rows = db.Query("SELECT code FROM invite_codes WHERE player_id = ?", {playerId});
    if (!rows.empty()) return rows[0][0].Text();
  }
  throw std::runtime_error("no free invite code");
}

std::string InviteBook::ParentCodeOf(DbConnection& db, std::int64_t playerId) {
  const auto rows = db.Query(
      "SELECT c.code FROM invite_binds b JOIN invite_codes c ON c.player_id = b.parent_id WHERE b.player_id "
      "= ?",
      {playerId});
  return rows.empty() ? std::string() : rows[0][0].Text();
}

// The checks come before the inserts, and a refusal returns with only the message set, since
// Refused is the default outcome. The lock row is updated before any check, so it covers the whole
// sequence.
BindResult InviteBook::Bind(DbConnection& db, const InviteRules& rules, std::int64_t playerId,
                            const std::string& code, std::int64_t now) {
  BindResult result;
  // Binds run one at a time across server processes, so two binds can never close a cycle together.
  db.Query("UPDATE invite_bind_lock SET binds = binds + 1 WHERE id = 1");
  if (!db.Query("SELECT 1 FROM invite_binds WHERE player_id = ?", {playerId}).empty()) {
    result.message = "You have already bound an invite code.";
    return result;
  }
  const auto owner = db.Query("SELECT player_id FROM invite_codes WHERE code = ?", {code});
  if (owner.empty()) {
    result.message = "This invite code does not exist.";
    return result;
  }
  const std::int64_t parentId = owner[0][0].Int();
  if (parentId == playerId) {
    result.message = "You cannot bind your own invite code.";
    return result;
  }
  const auto created = db.Query("SELECT created_at FROM players WHERE id = ?", {playerId});
  // A limit of 0 turns the age check off. A player whose age equals the limit may still bind.
  if (rules.bindAgeLimitSeconds > 0 && !created.empty() &&
      now - created[0][0].Int() > rules.bindAgeLimitSeconds) {
    result.message = "Invite codes can only be bound by new players.";
    return result;
  }
  // The inviter must not be this player's own invitee, however far down.
  std::int64_t up = parentId;
  // Each player has at most one inviter, so this walks a single line upwards. If A invited B and B
  // invited C, then A binding C's code goes from C to B to A and is refused.
  for (int depth = 0; depth < 100000; ++depth) {
    const auto parent = db.Query("SELECT parent_id FROM invite_binds WHERE player_id = ?", {up});
    if (parent.empty()) break;
    up = parent[0][0].Int();
    if (up == playerId) {
      result.message = "You cannot bind the code of a friend you invited.";
      return result;
    }
  }
  // Earnings from before the binding bear no commission. The player's row lock orders its ledger.
  db.Query("UPDATE players SET msg_id = msg_id WHERE id = ?", {playerId});
  // Commission starts after this ledger id; 0 for a player without entries means that everything
  // later counts.
  const auto last = db.Query("SELECT COALESCE(MAX(id), 0) FROM ledger WHERE player_id = ?", {playerId});
  db.Query("INSERT INTO invite_binds (player_id, parent_id, bound_at, after_ledger_id) VALUES (?, ?, ?, ?)",
           {playerId, parentId, now, last.at(0).at(0).Int()});
  db.Query("INSERT INTO invite_progress (player_id) VALUES (?) ON CONFLICT DO NOTHING", {playerId});
  // Play before the binding is taken out by raising the base. With 7 boards so far and
  // effectiveBoards at 5, base_boards becomes 7 and the invitee needs 12 boards in total.
  db.Query("UPDATE invite_progress SET base_boards = boards, base_videos = videos WHERE player_id = ?",
           {playerId});
  // Nothing has been counted since the new base, so this marks the player only if both thresholds
  // are 0.
  MarkEffective(db, rules, playerId, now);
  result.outcome = BindResult::Outcome::Bound;
  result.prize = rules.bindPrize;
  result.parentCode = code;
  return result;
}

void InviteBook::CountBoard(DbConnection& db, const InviteRules& rules, std::int64_t playerId, int targetType,
                            int targetId, std::int64_t now) {
  // Only the one configured event counts as a board; other reported events are ignored here.
  if (targetType == rules.boardEventType && targetId == rules.boardEventId)
    Count(db, rules, playerId, "boards", now);
}

void InviteBook::CountVideo(DbConnection& db, const InviteRules& rules, std::int64_t playerId,
                            std::int64_t now) {
  Count(db, rules, playerId, "videos", now);
}

Json InviteBook::Sons(DbConnection& db, std::int64_t playerId, const ServerClock& clock) {
  auto list = Json::array();
  // The left join and COALESCE list an invitee without a progress row as not effective.
  for (const auto& r : db.Query(
           "SELECT b.bound_at, p.nickname, COALESCE(g.effective_at, 0) FROM invite_binds b "
           "JOIN players p ON p.id = b.player_id LEFT JOIN invite_progress g ON g.player_id = b.player_id "
           "WHERE b.parent_id = ? ORDER BY b.bound_at, b.player_id",
           {playerId}))
    list.push_back({{"addTime", clock.Format(r[0].Int())},
                    {"nickname", r[1].Text()},
                    {"effective", r[2].Int() > 0 ? "True" : "False"}});
  return list;
}

std::int64_t InviteBook::EffectiveCount(DbConnection& db, std::int64_t playerId) {
  return db
      .Query(
          "SELECT COUNT(*) FROM invite_binds b JOIN invite_progress g ON g.player_id = b.player_id "
          "WHERE b.parent_id = ? AND g.effective_at > 0",
          {playerId})
      .at(0)
      .at(0)
      .Int();
}

// Each earning is rounded down before summing, just as Claim does it, so this does not announce
// points that Claim would round away.
bool InviteBook::HasClaimable(DbConnection& db, const InviteRules& rules, std::int64_t playerId,
                              std::int64_t now) {
  if (rules.commissionPermille == 0) return false;
  const auto rows = db.Query(CommissionQuery("SUM(l.amount * CAST(? AS BIGINT) / 1000)"),
                             {rules.commissionPermille, playerId, now - rules.commissionHoldSeconds});
  return !rows.empty() && rows[0][0].Int() > 0;
}

// The share is rounded down per earning: at 100 permille, earnings of 9 and 25 give 0 and 2, so 2
// points and not 3. The 0-point earning is marked paid along with the other. Earnings younger than
// commissionHoldSeconds are left for a later claim.
CommissionClaim InviteBook::Claim(DbConnection& db, const InviteRules& rules, std::int64_t playerId,
                                  std::int64_t now) {
  CommissionClaim claim;
  if (rules.commissionPermille == 0) return claim;
  // Marking the earnings paid and reading them back is one statement; a second claim at the same
  // time finds them marked (or fails on the key) and pays nothing twice.
  const auto rows =
      db.Query("INSERT INTO commission_paid (ledger_id, parent_id, son_id, points, claimed_at) " +
                   CommissionQuery("l.id, CAST(? AS BIGINT), l.player_id, l.amount * CAST(? AS BIGINT) / "
                                   "1000, CAST(? AS BIGINT)") +
                   " ON CONFLICT (ledger_id) DO NOTHING RETURNING son_id, points",
               {playerId, rules.commissionPermille, now, playerId, now - rules.commissionHoldSeconds});
  // Grouped by invitee so that each one gets a single tip, however many earnings were paid.
  std::map<std::int64_t, std::int64_t> bySon;
  for (const auto& r : rows) {
    bySon[r[0].Int()] += r[1].Int();
    claim.points += r[1].Int();
  }
  for (const auto& [son, points] : bySon) {
    // An invitee whose earnings all rounded down to 0 gets no tip.
    if (points <= 0) continue;
    const auto name = db.Query("SELECT nickname FROM players WHERE id = ?", {son});
    const std::string who = name.empty() || name[0][0].Text().empty() ? "a friend" : name[0][0].Text();
    claim.tips.push_back("+" + std::to_string(points) + " points commission from " + who);
  }
  return claim;
}

}  // namespace wsserver
