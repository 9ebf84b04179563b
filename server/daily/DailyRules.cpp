/*
 * Reads the daily section of the configuration into DailyRules and derives each day's board from
 * them. ParseDailyRules stops at the first bad value and names it in error; values read before it
 * are already in out, so a failed result must be discarded. PickFor stores nothing: the same day,
 * date and rules give the same board each time, which also means that editing the lists or the
 * salt can change the board of a day already being played.
 */
#include "server/daily/DailyRules.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// SplitMix64's finaliser: a fixed, well-spread mapping of 64-bit values.
std::uint64_t Mix(std::uint64_t x) {
  // The arithmetic relies on unsigned wrap-around modulo 2^64. Changing a constant or a shift
  // changes the drawn boards.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

bool Fail(std::string& error, const std::string& what) {
  error = "config: daily." + what;
  return false;
}

bool ReadDifficulty(const Json& v, int& out) {
  if (!v.is_number_integer()) return false;
  // Read as 64 bits and checked before narrowing, so a huge number cannot wrap into the range. On
  // failure out keeps its value.
  const auto d = v.get<std::int64_t>();
  if (d < 0 || d > 100) return false;
  out = static_cast<int>(d);
  return true;
}

bool ValidDate(const std::string& s) {
  // Only the shape is checked: 2024-1-5 fails on its length, while 2024-13-45 passes and matches
  // no real day. Testing the size first keeps the indexing below in range.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace

DailyPick DailyRules::PickFor(std::int64_t day, const std::string& date) const {
  // A fixed board wins over the draw and need not use a listed category or difficulty.
  if (auto it = fixed.find(date); it != fixed.end()) return it->second;
  DailyPick pick;
  // The salt is mixed before the XOR so that salts and days do not simply trade places: unmixed,
  // day 1 with salt 2 and day 2 with salt 1 would both give 3 and share a seed.
  pick.seed = Mix(static_cast<std::uint64_t>(day) ^ Mix(seedSalt));
  const std::uint64_t draw = Mix(pick.seed);
  if (!categories.empty()) pick.category = categories[draw % categories.size()];
  // The difficulty uses the upper 32 bits. With three entries in each list, taking draw % 3 for
  // both would tie the first category to the first difficulty for good.
  if (!difficulties.empty()) pick.difficulty = difficulties[(draw >> 32) % difficulties.size()];
  return pick;
}

bool ParseDailyRules(const Json& root, DailyRules& out, std::string& error) {
  auto it = root.find("daily");
  // Without a section, out stays as it came, which by default means disabled. A section that is
  // present switches the puzzle on unless its enabled value says otherwise.
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_object()) return Fail(error, "(section) is not an object");
  const Json& d = *it;
  out.enabled = true;
  if (auto e = d.find("enabled"); e != d.end()) {
    if (!e->is_boolean()) return Fail(error, "enabled is not a boolean");
    out.enabled = e->get<bool>();
  }
  auto c = d.find("categories");
  // The category list is required even when enabled is false.
  if (c == d.end() || !c->is_array() || c->empty()) return Fail(error, "categories is not a list of names");
  out.categories.clear();
  for (const auto& name : *c) {
    if (!name.is_string() || name.get<std::string>().empty())
      return Fail(error, "categories holds something that is not a name");
    out.categories.push_back(name.get<std::string>());
  }
  if (auto l = d.find("difficulties"); l != d.end()) {
    if (!l->is_array() || l->empty()) return Fail(error, "difficulties is not a list of indices");
    // Drops the default entry, so the configured list replaces it and does not add to it.
    out.difficulties.clear();
    for (const auto& v : *l) {
      int index = 0;
      if (!ReadDifficulty(v, index)) return Fail(error, "difficulties holds a bad index");
      out.difficulties.push_back(index);
    }
  }
  if (auto s = d.find("seedSalt"); s != d.end()) {
    if (!s->is_number_unsigned() && !s->is_number_integer()) return Fail(error, "seedSalt is not a number");
    out.seedSalt = s->get<std::uint64_t>();
  }
  if (auto r = d.find("rankingLimit"); r != d.end()) {
    if (!r->is_number_integer() || r->get<std::int64_t>() < 1 || r->get<std::int64_t>() > 500)
      return Fail(error, "rankingLimit is not 1..500");
    out.rankingLimit = r->get<int>();
  }
  if (auto f = d.find("fixed"); f != d.end()) {
    if (!f->is_object()) return Fail(error, "fixed is not an object of dates");
    for (const auto& [date, v] : f->items()) {
      DailyPick pick;
      if (!ValidDate(date)) return Fail(error, "fixed has a key that is not a yyyy-MM-dd date: " + date);
      if (!v.is_object()) return Fail(error, "fixed." + date + " is not an object");
      auto seed = v.find("seed");
      auto category = v.find("category");
      auto difficulty = v.find("difficulty");
      if (seed == v.end() || !(seed->is_number_unsigned() || seed->is_number_integer()))
        return Fail(error, "fixed." + date + ".seed is not a number");
      if (category == v.end() || !category->is_string() || category->get<std::string>().empty())
        return Fail(error, "fixed." + date + ".category is not a name");
      if (difficulty == v.end() || !ReadDifficulty(*difficulty, pick.difficulty))
        return Fail(error, "fixed." + date + ".difficulty is not an index");
      pick.seed = seed->get<std::uint64_t>();
      pick.category = category->get<std::string>();
      out.fixed[date] = pick;
    }
  }
  return true;
}

}  // namespace wsserver
