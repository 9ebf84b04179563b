#pragma once
// The scratch cards in the database: the rounds of each server day with
// their stock, the cards players open (the prize is drawn when the card is
// opened), their claims, and the firecrackers each player won per day for
// the ranking. Every function runs inside the caller's transaction.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/db/DbConnection.h"
#include "server/economy/Ledger.h"
#include "server/scratch/ScratchCash.h"
#include "server/scratch/ScratchRules.h"

namespace wsserver {

class ServerClock;

struct ScratchPlayer {
  std::int64_t id = 0;
  std::int64_t now = 0;  // Unix seconds
};

enum class ScratchOpenOutcome { Opened, Disabled, NoRound, RoundClosed, NoKind, SoldOut, DailyLimit };

struct ScratchOpened {
  ScratchOpenOutcome outcome = ScratchOpenOutcome::NoRound;
  int cate = 0;
  std::int64_t count = 0;
};

enum class ScratchClaimOutcome { Claimed, NoCard, RoundClosed, NoVideo };

struct ScratchClaimed {
  ScratchClaimOutcome outcome = ScratchClaimOutcome::NoCard;
  int cate = 0;
  std::int64_t paid = 0;  // points, hundredths of a yuan or firecrackers
  Balance points;
  ScratchCashBalance cash;
};

class ScratchBook {
 public:
  using Json = nlohmann::ordered_json;
  // A uniform draw in [0, bound).
  using Draw = std::function<std::int64_t(std::int64_t bound)>;

  ScratchBook(const ScratchRules& rules, const ServerClock& clock, Draw draw = {});

  [[nodiscard]] static std::string SchemaText(Dialect dialect);

  // The id of round index of the server day: day * 100 + index.
  [[nodiscard]] static std::int64_t RoundId(std::int64_t day, int index) { return day * 100 + index; }

  // Takes one card of the kind from the running round scratchId and draws its prize.
  // A player who still holds an unclaimed card of that round gets it again
  // (a lost reply loses nothing and takes no second card).
  [[nodiscard]] ScratchOpened Open(DbConnection& db, const ScratchPlayer& player, std::int64_t scratchId,
                                   int type) const;
  // Pays the player's open card of the round once; doubled only when a counted
  // video backs it (never for cash). useVideo takes one video credit.
  [[nodiscard]] ScratchClaimed Claim(DbConnection& db, const ScratchPlayer& player, std::int64_t scratchId,
                                     bool isDouble, const std::function<bool()>& useVideo) const;

  // The scratch data reply's fields: the switch, the cash, the counts, the rounds and the odds.
  [[nodiscard]] Json Data(DbConnection& db, const ScratchPlayer& player) const;
  // Every prize table with each prize's probability, as the draws use them.
  [[nodiscard]] Json Odds() const;
  // The same tables in the form of the published odds, one per card kind ("scratch1", ...).
  [[nodiscard]] static Json OddsTables(const ScratchRules& rules);
  // The firecracker ranking of the day: places start..stop (0-based, inclusive),
  // highest first unless reverse is false, with the player's own place and score.
  [[nodiscard]] Json Ranking(DbConnection& db, std::int64_t playerId, std::int64_t day, std::int64_t start,
                             std::int64_t stop, bool reverse) const;

 private:
  void EnsureRounds(DbConnection& db, std::int64_t day) const;
  [[nodiscard]] const ScratchPrize& DrawPrize(const ScratchCardKind& kind) const;

  const ScratchRules& m_rules;
  const ServerClock& m_clock;
  Draw m_draw;
};

}  // namespace wsserver
