/*
 * Turns the optional profit section of the configuration into a ProfitRules value and answers the
 * lookups made on it. ParseProfitRules reads the plain numbers first, then each wheel through
 * ParseWheel and ParsePrize, then the cash-out tickets, and stops at the first bad value with an
 * error that names its place. The checks made while parsing carry the later methods: CellOfTicket
 * and Odds count on a wheel that has prizes and a positive total weight. Values are written
 * straight into the result, so after a failure it may be half filled.
 */
#include "server/profit/ProfitRules.h"

#include <set>

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// Copies one optional value. A missing or null key counts as success and leaves out untouched, so
// the initialisers in the structs act as the defaults: a wheel without dailySpins keeps 1. Only a
// value that cannot be converted, such as text where a number belongs, fails.
template <typename T>
bool Read(const Json& obj, const std::string& where, const char* key, T& out, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  try {
    out = it->template get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    error = "config: " + where + "." + key + " has the wrong type";
    return false;
  }
}

// Matches the exact lower-case words and leaves out unchanged on an unknown one, so the caller can
// report the error with its place.
bool ParseKind(const std::string& text, BonusPrizeKind& out) {
  if (text == "nothing")
    out = BonusPrizeKind::Nothing;
  else if (text == "dragon")
    out = BonusPrizeKind::LimitedDragon;
  else if (text == "piece")
    out = BonusPrizeKind::Piece;
  else if (text == "points")
    out = BonusPrizeKind::Points;
  else
    return false;
  return true;
}

bool ParsePrize(const Json& p, const std::string& where, BonusPrize& out, std::string& error) {
  // The comma operator stores the message first and then yields false as the returned value; the
  // other one-line failures below work the same way.
  if (!p.is_object()) return error = "config: " + where + " is not an object", false;
  // A prize without a kind is a blank cell, the one kind that may have a count of 0.
  std::string kind = "nothing";
  if (!Read(p, where, "prizeId", out.prizeId, error) || !Read(p, where, "descr", out.descr, error) ||
      !Read(p, where, "cate", out.cate, error) || !Read(p, where, "kind", kind, error) ||
      !Read(p, where, "count", out.count, error) || !Read(p, where, "weight", out.weight, error))
    return false;
  if (!ParseKind(kind, out.kind))
    return error = "config: " + where + ".kind must be nothing, dragon, piece or points", false;
  // A weight of 0 is accepted: the cell stays on the wheel but no ticket falls on it.
  if (out.count < 0 || out.weight < 0) return error = "config: " + where + " holds a negative amount", false;
  if (out.kind != BonusPrizeKind::Nothing && out.count == 0)
    return error = "config: " + where + ".count must be positive for a prize that pays", false;
  return true;
}

bool ParseWheel(const Json& w, const std::string& where, BonusWheel& out, std::string& error) {
  if (!w.is_object()) return error = "config: " + where + " is not an object", false;
  if (!Read(w, where, "type", out.type, error) || !Read(w, where, "sonCount", out.sonCount, error) ||
      !Read(w, where, "dailySpins", out.dailySpins, error))
    return false;
  // The default type is 0, which fails here, so every wheel has to name its type.
  if (out.type < 1 || out.type > 4) return error = "config: " + where + ".type must lie in 1..4", false;
  if (out.sonCount < 0 || out.dailySpins < 0)
    return error = "config: " + where + " holds a negative amount", false;
  // Looked up by hand and not through Read, because here a missing or null list is an error and
  // not a default.
  auto it = w.find("prizes");
  if (it == w.end() || !it->is_array() || it->empty())
    return error = "config: " + where + ".prizes must be a non-empty list", false;
  // Ids must differ within one wheel only; two wheels may share them. An omitted id reads as 0, so
  // at most one prize per wheel can leave it out.
  std::set<int> ids;
  for (std::size_t i = 0; i < it->size(); ++i) {
    BonusPrize p;
    if (!ParsePrize((*it)[i], where + ".prizes[" + std::to_string(i) + "]", p, error)) return false;
    if (!ids.insert(p.prizeId).second) return error = "config: " + where + " repeats prizeId", false;
    out.prizes.push_back(std::move(p));
  }
  // With all weights at 0 there would be no ticket to draw, and Odds would divide by zero.
  if (out.TotalWeight() <= 0) return error = "config: " + where + " has no prize with a weight", false;
  return true;
}

}  // namespace

std::int64_t BonusWheel::TotalWeight() const {
  std::int64_t total = 0;
  for (const auto& p : prizes) total += p.weight;
  return total;
}

// Walks the cells and subtracts each weight from the ticket until the rest falls inside a cell.
// With weights 5, 0 and 3, ticket 4 gives cell 0; ticket 5 becomes 0, passes the empty cell 1 and
// gives cell 2, as do 6 and 7.
std::size_t BonusWheel::CellOfTicket(std::int64_t ticket) const {
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    if (ticket < prizes[i].weight) return i;
    ticket -= prizes[i].weight;
  }
  // Reached only by a ticket at or above the total weight, which then counts as the last cell. The
  // wheel must have at least one prize.
  return prizes.size() - 1;
}

// The pointer leads into the wheels vector, so it holds only until that vector changes; null means
// no wheel has this type.
const BonusWheel* ProfitRules::FindWheel(int type) const {
  for (const auto& w : wheels)
    if (w.type == type) return &w;
  return nullptr;
}

const RedeemTicketRule* ProfitRules::FindTicket(int type) const {
  for (const auto& t : tickets)
    if (t.type == type) return &t;
  return nullptr;
}

Json ProfitRules::Odds() const {
  auto list = Json::array();
  if (!enabled) return list;
  for (const auto& w : wheels) {
    auto prizes = Json::array();
    // Taken as a double so that the division below keeps its fraction: weight 1 of a total of 4 is
    // published as 0.25.
    const double total = static_cast<double>(w.TotalWeight());
    for (const auto& p : w.prizes)
      prizes.push_back({{"prizeId", p.prizeId},
                        {"descr", p.descr},
                        {"weight", p.weight},
                        {"probability", static_cast<double>(p.weight) / total}});
    list.push_back(
        {{"table", "bonuswheel" + std::to_string(w.type)}, {"kind", "weights"}, {"prizes", prizes}});
  }
  // Piece kinds are numbered from 1 and equally likely, so each of the five is listed with 0.2.
  auto kinds = Json::array();
  for (int k = 1; k <= kPieceKinds; ++k) kinds.push_back({{"type", k}, {"probability", 1.0 / kPieceKinds}});
  list.push_back({{"table", "bonuspiece"}, {"kind", "uniform"}, {"prizes", kinds}});
  return list;
}

// Expects a fresh out, since wheels and tickets are appended and checked for repeats against what
// it already holds.
bool ParseProfitRules(const Json& root, ProfitRules& out, std::string& error) {
  auto it = root.find("profit");
  // Without the section the rules keep their defaults, which leave the scheme disabled, and
  // parsing still succeeds.
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_object()) return error = "config: profit is not an object", false;
  const Json& s = *it;
  // The presence of the section turns the scheme on; an explicit enabled value read next can still
  // turn it off.
  out.enabled = true;
  const std::string where = "profit";
  if (!Read(s, where, "enabled", out.enabled, error) ||
      !Read(s, where, "gainMicrosPerMinute", out.gainMicrosPerMinute, error) ||
      !Read(s, where, "limitedMicrosPerMinute", out.limitedMicrosPerMinute, error) ||
      !Read(s, where, "sonsPerDragon", out.sonsPerDragon, error) ||
      !Read(s, where, "piecesPerKind", out.piecesPerKind, error))
    return false;
  if (out.gainMicrosPerMinute < 0 || out.limitedMicrosPerMinute < 0)
    return error = "config: profit holds a negative gain", false;
  if (out.sonsPerDragon < 1 || out.piecesPerKind < 1)
    return error = "config: profit.sonsPerDragon and profit.piecesPerKind must be positive", false;
  if (auto w = s.find("wheels"); w != s.end() && !w->is_null()) {
    if (!w->is_array()) return error = "config: profit.wheels is not a list", false;
    for (std::size_t i = 0; i < w->size(); ++i) {
      BonusWheel wheel;
      if (!ParseWheel((*w)[i], "profit.wheels[" + std::to_string(i) + "]", wheel, error)) return false;
      // Compares with the wheels accepted so far, so the check has to come before the push_back.
      // FindWheel returns the first match, and a second wheel of the same type could not be
      // reached.
      if (out.FindWheel(wheel.type)) return error = "config: profit.wheels repeats a type", false;
      out.wheels.push_back(std::move(wheel));
    }
  }
  if (auto t = s.find("tickets"); t != s.end() && !t->is_null()) {
    if (!t->is_array()) return error = "config: profit.tickets is not a list", false;
    for (std::size_t i = 0; i < t->size(); ++i) {
      const std::string at = "profit.tickets[" + std::to_string(i) + "]";
      if (!(*t)[i].is_object()) return error = "config: " + at + " is not an object", false;
      RedeemTicketRule r;
      if (!Read((*t)[i], at, "type", r.type, error) || !Read((*t)[i], at, "amount", r.amount, error) ||
          !Read((*t)[i], at, "limit", r.limit, error))
        return false;
      if (r.amount <= 0 || r.limit < 0) return error = "config: " + at + " needs a positive amount", false;
      if (out.FindTicket(r.type)) return error = "config: profit.tickets repeats a type", false;
      out.tickets.push_back(r);
    }
  }
  return true;
}

}  // namespace wsserver
