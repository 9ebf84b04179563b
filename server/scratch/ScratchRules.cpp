/*
 * Turns the "scratch" section of the configuration into ScratchRules and answers lookups on the
 * result. ParseScratchRules reads the plain settings first, then the rounds, then the card kinds,
 * and last checks the two lists against each other. The first bad value stops the parse with a
 * message naming its place, and what was read until then stays in the output. The lookups rely on
 * what parsing ensures: rounds that are sorted and do not overlap, and card kinds that are unique.
 */
#include "server/scratch/ScratchRules.h"

#include <algorithm>

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

bool Fail(std::string& error, const std::string& what) {
  error = "config: scratch." + what;
  return false;
}

// A missing or null key counts as success and leaves out as it was. Callers use this in two ways:
// a default already in out survives, or a preset value outside min to max (such as -1 or 0) shows
// afterwards that the key was missing.
bool ReadInt(const Json& obj, const char* key, std::int64_t& out, std::int64_t min, std::int64_t max,
             std::string& error, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  if (!it->is_number_integer()) return Fail(error, where + key + " is not an integer");
  const auto v = it->get<std::int64_t>();
  if (v < min || v > max) return Fail(error, where + key + " is out of range");
  out = v;
  return true;
}

bool ParseKind(const Json& k, ScratchCardKind& kind, std::string& error) {
  if (!k.is_object()) return Fail(error, "cards has an entry that is not an object");
  std::int64_t type = 0;
  if (!ReadInt(k, "type", type, 1, 3, error, "cards.")) return false;
  if (type == 0) return Fail(error, "cards has an entry without a type");
  kind.type = static_cast<int>(type);
  const std::string where = "cards[" + std::to_string(type) + "].";
  auto prizes = k.find("prizes");
  if (prizes == k.end() || !prizes->is_array() || prizes->empty())
    return Fail(error, where + "prizes is not a list of prizes");
  for (const auto& p : *prizes) {
    if (!p.is_object()) return Fail(error, where + "prizes has an entry that is not an object");
    ScratchPrize prize;
    std::int64_t cate = -1;
    if (!ReadInt(p, "cate", cate, 0, 100, error, where) ||
        !ReadInt(p, "count", prize.count, 1, std::int64_t{1} << 32, error, where) ||
        !ReadInt(p, "weight", prize.weight, 1, std::int64_t{1} << 32, error, where))
      return false;
    if (cate != ScratchCate::kPoints && cate != ScratchCate::kCash && cate != ScratchCate::kFirecracker)
      return Fail(error, where + "cate must be 0, 3 or 100");
    // The accepted range starts at 1, so a 0 here can only be the field's default, meaning the key
    // was left out. A missing count, in contrast, stays 0 and is accepted.
    if (prize.weight == 0) return Fail(error, where + "a prize has no weight");
    prize.cate = static_cast<int>(cate);
    kind.prizes.push_back(prize);
  }
  return true;
}

bool ParseRound(const Json& r, ScratchRound& round, std::string& error) {
  if (!r.is_object()) return Fail(error, "rounds has an entry that is not an object");
  std::int64_t begin = -1, interval = 1;
  if (!ReadInt(r, "beginHour", begin, 0, 23, error, "rounds.") ||
      !ReadInt(r, "intervalHour", interval, 1, 24, error, "rounds."))
    return false;
  if (begin < 0) return Fail(error, "rounds has an entry without a beginHour");
  // Ending exactly at midnight is allowed: 22 + 2 = 24 passes, 22 + 3 = 25 does not. RunningRound
  // needs this because it compares within a single day and never wraps.
  if (begin + interval > 24) return Fail(error, "rounds has a round that runs past midnight");
  round.beginHour = static_cast<int>(begin);
  round.intervalHour = static_cast<int>(interval);
  auto stock = r.find("stock");
  if (stock == r.end() || !stock->is_object()) return Fail(error, "rounds has an entry without a stock");
  for (const auto& [key, value] : stock->items()) {
    if (key != "1" && key != "2" && key != "3") return Fail(error, "rounds.stock names a card kind not 1-3");
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
      return Fail(error, "rounds.stock." + key + " is not a count");
    // The key is known to be one of three single digits here, so subtracting '0' gives the card
    // kind.
    round.stock.emplace_back(key[0] - '0', value.get<std::int64_t>());
  }
  return true;
}

}  // namespace

// Parsed weights lie between 1 and 2^32 and the prize list is not empty, so the total is at least
// 1 and stays far from the 64-bit limit.
std::int64_t ScratchCardKind::TotalWeight() const {
  std::int64_t total = 0;
  for (const auto& p : prizes) total += p.weight;
  return total;
}

// The pointer refers into kinds and is valid only while that vector is not changed; null when
// there is no such kind.
const ScratchCardKind* ScratchRules::FindKind(int type) const {
  auto it = std::find_if(kinds.begin(), kinds.end(), [&](const ScratchCardKind& k) { return k.type == type; });
  return it == kinds.end() ? nullptr : &*it;
}

int ScratchRules::RunningRound(std::int64_t secondOfDay) const {
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const std::int64_t begin = rounds[i].beginHour * 3600LL;
    // The start belongs to the round and the end does not: beginHour 10 with intervalHour 2 covers
    // seconds 36000 to 43199, so a round starting at 12 takes over at 43200 without a gap.
    if (secondOfDay >= begin && secondOfDay < begin + rounds[i].intervalHour * 3600LL) return static_cast<int>(i);
  }
  return -1;
}

// Rounds and kinds are appended to out, so it should come in freshly constructed. Without the
// section it is left untouched, which keeps the cards off by default.
bool ParseScratchRules(const Json& root, ScratchRules& out, std::string& error) {
  auto it = root.find("scratch");
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_object()) return Fail(error, "section is not an object");
  const Json& s = *it;
  // The section's presence alone switches the cards on; "enabled": false switches them off, but
  // the rest of the section must still be valid.
  out.enabled = true;
  if (auto e = s.find("enabled"); e != s.end()) {
    if (!e->is_boolean()) return Fail(error, "enabled is not a boolean");
    out.enabled = e->get<bool>();
  }
  if (!ReadInt(s, "dailyLimit", out.dailyLimit, 1, 100000, error, "") ||
      !ReadInt(s, "rankingLimit", out.rankingLimit, 1, 1000, error, "") ||
      !ReadInt(s, "videoGrace", out.videoGrace, 0, 10, error, ""))
    return false;
  if (auto b = s.find("requireBoundAccount"); b != s.end()) {
    if (!b->is_boolean()) return Fail(error, "requireBoundAccount is not a boolean");
    out.requireBoundAccount = b->get<bool>();
  }
  if (auto v = s.find("videoPlace"); v != s.end()) {
    if (!v->is_string() || v->get<std::string>().empty()) return Fail(error, "videoPlace is not a name");
    out.videoPlace = v->get<std::string>();
  }
  if (auto w = s.find("withdrawCents"); w != s.end()) {
    if (!w->is_array() || w->empty()) return Fail(error, "withdrawCents is not a list of amounts");
    // A configured list replaces the default steps instead of extending them. Its order matters,
    // as withdrawal types are positions in it.
    out.withdrawCents.clear();
    for (const auto& c : *w) {
      if (!c.is_number_integer() || c.get<std::int64_t>() <= 0)
        return Fail(error, "withdrawCents holds an amount that is not positive");
      out.withdrawCents.push_back(c.get<std::int64_t>());
    }
  }
  auto rounds = s.find("rounds");
  if (rounds == s.end() || !rounds->is_array()) return Fail(error, "rounds is not a list");
  for (const auto& r : *rounds) {
    ScratchRound round;
    if (!ParseRound(r, round, error)) return false;
    for (const auto& other : out.rounds) {
      // Two rounds overlap when each begins before the other ends. 8-10 and 10-12 pass since 10 <
      // 10 is false; 8-10 and 9-11 fail.
      if (round.beginHour < other.beginHour + other.intervalHour &&
          other.beginHour < round.beginHour + round.intervalHour)
        return Fail(error, "rounds overlap");
    }
    out.rounds.push_back(round);
  }
  std::sort(out.rounds.begin(), out.rounds.end(),
            [](const ScratchRound& a, const ScratchRound& b) { return a.beginHour < b.beginHour; });
  auto cards = s.find("cards");
  if (cards == s.end() || !cards->is_array()) return Fail(error, "cards is not a list");
  for (const auto& k : *cards) {
    ScratchCardKind kind;
    if (!ParseKind(k, kind, error)) return false;
    if (out.FindKind(kind.type)) return Fail(error, "cards names a kind twice");
    out.kinds.push_back(std::move(kind));
  }
  // This has to wait until the cards are read. A stock of 0 may name a kind that has no prize
  // table.
  for (const auto& round : out.rounds)
    for (const auto& [type, count] : round.stock)
      if (count > 0 && !out.FindKind(type)) return Fail(error, "rounds.stock names a kind without prizes");
  return true;
}

}  // namespace wsserver
