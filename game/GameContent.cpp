/*
 * Builds the game's settings from JSON text and, where named, a second file of filter words. Load
 * fetches the main text and hands the same reader on to Parse, which goes through modes,
 * difficulties, categories, filter words and single values in turn. The small helpers read one
 * typed field each and fall back when it is missing or of another type. Just a missing main file
 * or a root that is no object gives no result; lesser faults cost one entry or leave a default.
 */
#include "game/GameContent.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "game/TextUtil.h"
#include "game/board/Directions.h"

namespace game {
namespace {

using Json = nlohmann::json;

std::string Str(const Json& o, const char* key, const std::string& fallback = {}) {
  auto it = o.find(key);
  return (it != o.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

// Accepts whole and fractional numbers alike and converts them to T, so 5.7 read as an int gives
// 5.
template <typename T>
T Num(const Json& o, const char* key, T fallback) {
  auto it = o.find(key);
  return (it != o.end() && it->is_number()) ? it->get<T>() : fallback;
}

// Only a JSON true counts; the number 1 or the string "true" reads as false.
bool Flag(const Json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_boolean() && it->get<bool>();
}

// A missing sortType means Random, but one that is present and unknown gives nothing, which makes
// Parse skip the mode. Both the names and the numbers 0 to 2 are accepted.
std::optional<SortType> ParseSort(const Json& o) {
  auto it = o.find("sortType");
  if (it == o.end()) return SortType::Random;
  if (it->is_number_integer()) {
    const int v = it->get<int>();
    if (v >= 0 && v <= 2) return static_cast<SortType>(v);
    return std::nullopt;
  }
  const std::string s = it->is_string() ? it->get<std::string>() : "";
  if (s == "Random") return SortType::Random;
  if (s == "Alphabetical") return SortType::Alphabetical;
  if (s == "Length") return SortType::Length;
  return std::nullopt;
}

}  // namespace

std::optional<GameContent> GameContent::Parse(std::string_view text, const TextReader& read) {
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    wslog::Error("[GameContent] ", kPath, " is not a JSON object.");
    return std::nullopt;
  }
  GameContent c;
  if (auto modes = root.find("modes"); modes != root.end() && modes->is_array()) {
    for (const auto& m : *modes) {
      const auto sort = m.is_object() ? ParseSort(m) : std::nullopt;
      if (!m.is_object() || Str(m, "modeName").empty() || !sort) {
        wslog::Warning("[GameContent] Skipped a mode without a name or with an unknown sortType.");
        continue;
      }
      c.modeInfos.push_back(ModeInfo{Str(m, "modeName"), *sort, Flag(m, "isTimed"), Flag(m, "isSequential")});
    }
  }
  if (auto diffs = root.find("difficulties"); diffs != root.end() && diffs->is_array()) {
    for (const auto& d : *diffs) {
      if (!d.is_object()) continue;
      DifficultyInfo info;
      info.difficultyName = Str(d, "difficultyName");
      info.boardRowSize = Num(d, "boardRowSize", 0);
      info.boardColumnSize = Num(d, "boardColumnSize", 0);
      info.maxWords = Num(d, "maxWords", 0);
      info.maxWordLength = Num(d, "maxWordLength", 0);
      info.timedModeStartTime = Num(d, "timedModeStartTime", 0.0f);
      info.timedModeFoundBouns = Num(d, "timedModeFoundBouns", 0.0f);
      // Without this key the difficulty keeps the default mask. A faulty list also leaves the
      // default, with a warning, and does not cost the difficulty itself.
      if (auto dirs = d.find("directions"); dirs != d.end()) {
        std::vector<std::string> names;
        if (dirs->is_array())
          for (const auto& n : *dirs)
            if (n.is_string()) names.push_back(n.get<std::string>());
        std::string bad;
        const auto mask = Directions::FromNames(names, &bad);
        // names holds just the strings, so a size that differs from the list's shows that another
        // type was mixed in: a list of one name and one number gives 1 against 2 and is refused.
        if (mask && dirs->is_array() && names.size() == dirs->size()) {
          info.directions = *mask;
        } else {
          wslog::Warning("[GameContent] Difficulty ", info.difficultyName,
                         ": \"directions\" is not a list of direction names", bad.empty() ? "" : " (\"" + bad + "\")",
                         "; words run in all eight directions.");
        }
      }
      // Name and board size decide whether the difficulty is kept. The other numbers are taken as
      // they were read, with 0 for missing ones.
      if (info.difficultyName.empty() || info.boardRowSize < 1 || info.boardRowSize > 64 ||
          info.boardColumnSize < 1 || info.boardColumnSize > 64) {
        wslog::Warning(
            "[GameContent] Skipped a difficulty without a name or with a board size outside 1..64.");
        continue;
      }
      c.difficultyInfos.push_back(info);
    }
  }
  if (auto cats = root.find("categories"); cats != root.end() && cats->is_array()) {
    for (const auto& k : *cats) {
      if (!k.is_object()) continue;
      CategoryInfo info{Str(k, "categoryName"), Str(k, "categoryIcon"), Str(k, "wordsFile")};
      bool duplicate = false;
      // The name serves as a key elsewhere, so it has to be unique. The first accepted category
      // keeps it, and a skipped one does not reserve its name.
      for (const auto& other : c.categoryInfos)
        duplicate = duplicate || other.categoryName == info.categoryName;
      if (info.categoryName.empty() || info.wordsFile.empty() || duplicate) {
        wslog::Warning(
            "[GameContent] Skipped a category without a name or words file, or with a repeated name: ",
            info.categoryName);
        continue;
      }
      c.categoryInfos.push_back(std::move(info));
    }
  }
  if (auto fw = root.find("filterWords"); fw != root.end() && fw->is_array()) {
    for (const auto& w : *fw) {
      // Words from this list are stored as written, while lines of the file below go through
      // CleanLine first. Both end up in the same vector, these ahead of the file's.
      if (w.is_string() && !w.get<std::string>().empty()) c.filterWords.push_back(w.get<std::string>());
    }
  }
  const std::string filterFile = Str(root, "filterWordsFile");
  if (!filterFile.empty()) {
    // An empty reader is treated like a missing file, as calling an empty std::function would
    // throw. The error is logged and parsing goes on with the words gathered so far.
    const auto textFile = read ? read(filterFile) : std::nullopt;
    if (!textFile) {
      wslog::Error("[GameContent] The filter word file is missing: ", filterFile);
    } else {
      std::size_t begin = 0;
      const std::string& t = *textFile;
      // The last line needs no line feed: nl is then set to the size, and begin moves one past it,
      // which ends the loop. "ab\n" gives "ab" and an empty piece, which is dropped.
      while (begin <= t.size()) {
        std::size_t nl = t.find('\n', begin);
        if (nl == std::string::npos) nl = t.size();
        std::string line = TextUtil::CleanLine(std::string_view(t).substr(begin, nl - begin));
        // Lines starting with # are comments in the word file. An empty filter word would be found
        // in any word, so blank lines are left out too.
        if (!line.empty() && line[0] != '#') c.filterWords.push_back(std::move(line));
        begin = nl + 1;
      }
    }
  }
  // The defaults set in the struct are passed as fallbacks, so a configuration needs to name just
  // the values it changes.
  c.randomCharacters = Str(root, "randomCharacters", c.randomCharacters);
  c.RotateSpeed = Num(root, "RotateSpeed", c.RotateSpeed);
  c.watchAdsCoin = Num(root, "watchAdsCoin", c.watchAdsCoin);
  c.gameWatchAdsCoin = Num(root, "gameWatchAdsCoin", c.gameWatchAdsCoin);
  c.hintCost = Num(root, "hintCost", c.hintCost);
  c.delayCost = Num(root, "delayCost", c.delayCost);
  c.timeFromDelay = Num(root, "timeFromDelay", c.timeFromDelay);
  return c;
}

std::optional<GameContent> GameContent::Load(const TextReader& read) {
  // The reader is tested before the call, so an empty one ends in the same error as a missing
  // file.
  const auto text = read ? read(kPath) : std::nullopt;
  if (!text) {
    wslog::Error("[GameContent] The game configuration is missing: ", kPath);
    return std::nullopt;
  }
  return Parse(*text, read);
}

}  // namespace game
