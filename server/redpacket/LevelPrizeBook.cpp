/*
 * Pays a repeating ladder of prizes per type, one rung at a time. The day's counter decides which
 * rung is next, and the ledger supplies the time of the last payment and guards against paying a
 * rung twice. List shows what Pay would offer, so both must keep the same limit, interval and rung
 * rules. Pay raises the counter before its last checks and therefore depends on the caller
 * dropping the transaction on any outcome but Paid.
 */
#include "server/redpacket/LevelPrizeBook.h"

#include "server/redpacket/DayCounter.h"
#include "server/redpacket/VideoCredits.h"

namespace wsserver {
namespace {

constexpr int kAvailable = 1, kUnavailable = 0;

std::string CounterName(int type) {
  return "levelprize:" + std::to_string(type);
}
// The closing colon matters for the prefix search in LastPaid: without it, type 1 would also match
// the payments of type 12.
std::string ReferencePrefix(int type) {
  return "levelprize:" + std::to_string(type) + ":";
}

}  // namespace

const char* ToString(LevelPrizeOutcome outcome) {
  switch (outcome) {
    case LevelPrizeOutcome::Paid:
      return "paid";
    case LevelPrizeOutcome::UnknownType:
      return "no such level prize type";
    case LevelPrizeOutcome::NotOffered:
      return "this level prize is not on offer";
    case LevelPrizeOutcome::DailyLimit:
      return "all level prizes of today have been claimed";
    case LevelPrizeOutcome::TooSoon:
      return "the next level prize is not ready yet";
    case LevelPrizeOutcome::NoVideo:
      return "no counted video backs this level prize";
    case LevelPrizeOutcome::Failed:
      // Failed shares the text after the switch, which also serves a value outside the enum.
      break;
  }
  return "the level prize could not be paid";
}

std::int64_t LevelPrizeBook::PaidToday(DbConnection& db, const Player& player, int type) const {
  return DayCounter::Get(db, player.id, player.day, CounterName(type));
}

// Looks across all days, so the waiting time also holds over midnight, when the daily counter
// starts again. Callers take 0 as never paid.
std::int64_t LevelPrizeBook::LastPaid(DbConnection& db, const Player& player, int type) const {
  const auto rows =
      db.Query("SELECT MAX(created_at) FROM ledger WHERE player_id = ? AND kind = ? AND reference LIKE ?",
               {player.id, LedgerKind::kTask, ReferencePrefix(type) + "%"});
  return rows.empty() ? 0 : rows[0][0].Int();
}

nlohmann::ordered_json LevelPrizeBook::List(DbConnection& db, const Player& player, int type) const {
  auto list = nlohmann::ordered_json::array();
  const LevelPrizeType* rule = m_rules.FindType(type);
  if (!rule) return list;
  const std::int64_t paid = PaidToday(db, player, type);
  const std::int64_t last = LastPaid(db, player, type);
  // A dailyLimit of 0 means no limit, and a wait of exactly minAppearInterval is enough. When this
  // is false, the whole ladder is listed as unavailable.
  const bool open = (rule->dailyLimit == 0 || paid < rule->dailyLimit) &&
                    (last == 0 || player.now - last >= m_rules.minAppearInterval);
  // The ladder starts over after its last prize: with 3 prizes and 4 already paid today, index 1
  // is on offer. The type must have at least one prize, as its count is the divisor.
  const auto offered = static_cast<std::size_t>(paid % static_cast<std::int64_t>(rule->prizes.size()));
  for (std::size_t i = 0; i < rule->prizes.size(); ++i) {
    const auto& p = rule->prizes[i];
    list.push_back({{"type", type},
                    {"prizeId", p.prizeId},
                    {"level", p.level},
                    {"prize", p.prize},
                    {"status", open && i == offered ? kAvailable : kUnavailable}});
  }
  return list;
}

LevelPrizePayment LevelPrizeBook::Pay(DbConnection& db, const Player& player, int type,
                                      std::optional<int> prizeId, bool checkInterval) const {
  LevelPrizePayment out;
  const LevelPrizeType* rule = m_rules.FindType(type);
  if (!rule) return out.outcome = LevelPrizeOutcome::UnknownType, out;
  const std::int64_t paid = PaidToday(db, player, type);
  // These early checks refuse the ordinary cases before anything is written; the increment below
  // applies the limit again for requests that passed here together.
  if (rule->dailyLimit > 0 && paid >= rule->dailyLimit)
    return out.outcome = LevelPrizeOutcome::DailyLimit, out;
  if (checkInterval) {
    const std::int64_t last = LastPaid(db, player, type);
    if (last > 0 && player.now - last < m_rules.minAppearInterval)
      return out.outcome = LevelPrizeOutcome::TooSoon, out;
  }
  // The rung comes from the atomic increment, not from the count read above:
  // requests racing on several server processes each get their own rung and
  // its own prize. A refusal below discards the increment with the transaction.
  const std::int64_t rung =
      DayCounter::Increment(db, player.id, player.day, CounterName(type), rule->dailyLimit);
  if (rung == 0) return out.outcome = LevelPrizeOutcome::DailyLimit, out;
  // Rungs count from 1 and the prize list from 0. With 3 prizes, rung 5 gives index 1, the entry
  // List showed after 4 payments.
  const auto& offered =
      rule->prizes[static_cast<std::size_t>((rung - 1) % static_cast<std::int64_t>(rule->prizes.size()))];
  // A client that names a prize gets that one or a refusal, so a stale list cannot lead to a
  // different prize. Without a prizeId the current rung is paid.
  if (prizeId && *prizeId != offered.prizeId) return out.outcome = LevelPrizeOutcome::NotOffered, out;
  // The video credit is used only after the rung and prize are settled, and only for types that
  // name a video place.
  if (!rule->videoPlace.empty() && !VideoCredits::Use(db, player.id, player.day, rule->videoPlace,
                                                      m_rules.videoGrace, player.videoAllowance))
    return out.outcome = LevelPrizeOutcome::NoVideo, out;
  // One ledger row per rung and day: a replayed request cannot pay the same rung twice.
  const std::string reference =
      ReferencePrefix(type) + std::to_string(player.day) + ":" + std::to_string(rung);
  if (Ledger::HasReference(db, player.id, reference)) return out.outcome = LevelPrizeOutcome::NotOffered, out;
  auto balance =
      Ledger::Apply(db, player.id, offered.prize, LedgerKind::kTask, kRecordExtraId, reference, player.now);
  // Without a balance nothing was credited, and the outcome keeps its initial value.
  if (!balance) return out;
  out.outcome = LevelPrizeOutcome::Paid;
  out.prize = offered.prize;
  out.balance = *balance;
  return out;
}

}  // namespace wsserver
