/*
 * Converts the game's progress to and from JSON and keeps it in a file. Loading reads the whole
 * file, parses the top-level fields leniently and the board strictly, and moves a file it can't
 * use aside. A bad board costs just the board, while text that isn't a JSON object costs the whole
 * save. The writer and the parser share key names and the "row-col" position format, so a change
 * to one needs the same change in the other.
 */
#include "game/save/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "game/save/Utilities.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// Caps what a save can make the loader build: at most 256 x 256 = 65536 cells.
constexpr int kMaxBoardSide = 256;

// Lenient read: a missing key or a value that isn't a number gives 0, a fraction is cut towards
// zero (-2.7 becomes -2), and a number beyond int is pinned to the nearest limit (3000000000
// becomes 2147483647).
int ReadInt(const Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return 0;
  // The range is tested as a double before any cast, because converting an out-of-range double to
  // int is undefined behaviour.
  const double v = it->get<double>();
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (it->is_number_integer()) return static_cast<int>(it->get<std::int64_t>());
  return static_cast<int>(v);
}

double ReadDouble(const Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return 0.0;
  return it->get<double>();
}

// Skips elements that aren't strings, so one bad entry doesn't lose the rest; a missing key or a
// non-array gives an empty list.
std::vector<std::string> ReadStrings(const Json& obj, const char* key) {
  std::vector<std::string> out;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_array()) return out;
  for (const auto& e : *it) {
    if (e.is_string()) out.push_back(e.get<std::string>());
  }
  return out;
}

// Succeeds only when the whole text is one number: for "3x" from_chars stops at the "x", short of
// the end, and the result is false. Leading spaces and a plus sign fail too.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// All or nothing: the first check that fails sets `error` and discards what was built so far. The
// sizes come first because the letter rows and the placements are checked against them.
std::optional<Board> ParseBoard(const Json& obj, std::string& error) {
  Board board;
  board.rowSize = ReadInt(obj, "rowSize");
  board.columnSize = ReadInt(obj, "columnSize");
  if (board.rowSize < 1 || board.rowSize > kMaxBoardSide || board.columnSize < 1 ||
      board.columnSize > kMaxBoardSide) {
    error = "board size out of range";
    return std::nullopt;
  }
  board.usedWords = ReadStrings(obj, "usedWords");
  auto chars = obj.find("boardCharacters");
  // The letters are mandatory and must match the declared size exactly, so later code can index up
  // to rowSize and columnSize.
  if (chars == obj.end() || !chars->is_array() || static_cast<int>(chars->size()) != board.rowSize) {
    error = "boardCharacters does not match rowSize";
    return std::nullopt;
  }
  for (const auto& row : *chars) {
    if (!row.is_array() || static_cast<int>(row.size()) != board.columnSize) {
      error = "a row of boardCharacters does not match columnSize";
      return std::nullopt;
    }
    std::vector<char16_t> letters;
    letters.reserve(row.size());
    for (const auto& code : row) {
      // Checked in 64 bits before the narrowing cast, which would otherwise wrap silently: 65601
      // would turn into 65, the letter "A".
      if (!code.is_number_integer() || code.get<std::int64_t>() < 0 || code.get<std::int64_t>() > 0xFFFF) {
        error = "a board character is not a 16-bit character code";
        return std::nullopt;
      }
      letters.push_back(static_cast<char16_t>(code.get<std::int64_t>()));
    }
    board.boardCharacters.push_back(std::move(letters));
  }
  auto placements = obj.find("wordPlacements");
  // Unlike the letters, the placements may be missing or not an array; the board then loads with
  // none. A bad entry inside the array still rejects the board.
  if (placements != obj.end() && placements->is_array()) {
    for (const auto& p : *placements) {
      if (!p.is_object()) {
        error = "a word placement is not an object";
        return std::nullopt;
      }
      WordPlacement wp;
      auto word = p.find("word");
      wp.word = (word != p.end() && word->is_string()) ? word->get<std::string>() : std::string();
      auto start = p.find("startingPosition");
      const std::string pos =
          (start != p.end() && start->is_string()) ? start->get<std::string>() : std::string();
      // Splits at the first dash: "3-12" gives row 3 and column 12. A negative row such as "-1-2"
      // leaves an empty first part, which ParseInt refuses.
      const auto dash = pos.find('-');
      if (dash == std::string::npos ||
          !ParseInt(std::string_view(pos).substr(0, dash), wp.startingPosition.row) ||
          !ParseInt(std::string_view(pos).substr(dash + 1), wp.startingPosition.col)) {
        error = "a word placement has no valid startingPosition";
        return std::nullopt;
      }
      wp.verticalDirection = ReadInt(p, "verticalDirection");
      wp.horizontalDirection = ReadInt(p, "horizontalDirection");
      const Position end = wp.EndPosition();
      // Steps are limited to -1, 0 or 1 and both the first and the last cell must lie on the
      // board; an empty word has no cells to place.
      if (wp.word.empty() || wp.verticalDirection < -1 || wp.verticalDirection > 1 ||
          wp.horizontalDirection < -1 || wp.horizontalDirection > 1 ||
          !board.Contains(wp.startingPosition.row, wp.startingPosition.col) ||
          !board.Contains(end.row, end.col)) {
        error = "a word placement lies outside the board";
        return std::nullopt;
      }
      board.wordPlacements.push_back(std::move(wp));
    }
  }
  return board;
}

}  // namespace

// Writes the layout that ParseBoard reads. The ordered JSON type keeps the keys in the order they
// are assigned here.
nlohmann::ordered_json SaveFile::BoardToJson(const Board& b) {
  OJson board = OJson::object();
  board["rowSize"] = b.rowSize;
  board["columnSize"] = b.columnSize;
  board["usedWords"] = OJson::array();
  for (const auto& w : b.usedWords) board["usedWords"].push_back(w);
  board["boardCharacters"] = OJson::array();
  for (const auto& row : b.boardCharacters) {
    OJson r = OJson::array();
    // Letters are stored as numeric character codes, "A" as 65; pushing a char16_t through int
    // makes the number explicit.
    for (char16_t c : row) r.push_back(static_cast<int>(c));
    board["boardCharacters"].push_back(std::move(r));
  }
  board["wordPlacements"] = OJson::array();
  for (const auto& p : b.wordPlacements) {
    OJson o = OJson::object();
    o["word"] = p.word;
    // Row first, then column, joined by the dash that ParseBoard splits on.
    o["startingPosition"] =
        std::to_string(p.startingPosition.row) + "-" + std::to_string(p.startingPosition.col);
    o["verticalDirection"] = p.verticalDirection;
    o["horizontalDirection"] = p.horizontalDirection;
    board["wordPlacements"].push_back(std::move(o));
  }
  return board;
}

// The indices are written as they are, with no range check against the configuration.
std::string SaveFile::ToJsonString(const SaveData& d) {
  OJson root = OJson::object();
  root["SelectedModeIndex"] = d.SelectedModeIndex;
  root["SelectedDifficultyIndex"] = d.SelectedDifficultyIndex;
  root["ActiveModeIndex"] = d.ActiveModeIndex;
  root["ActiveDifficultyIndex"] = d.ActiveDifficultyIndex;
  root["ActiveCategoryIndex"] = d.ActiveCategoryIndex;
  root["ActiveBoardState"] = d.ActiveBoardState;
  root["ActiveSeqIndex"] = d.ActiveSeqIndex;
  root["TimeLeft"] = static_cast<double>(d.TimeLeft);
  root["LevelsToStartBeforeAd"] = d.LevelsToStartBeforeAd;
  root["Gold"] = d.Gold;
  root["FoundWords"] = OJson::array();
  for (const auto& w : d.FoundWords) root["FoundWords"].push_back(w);
  if (!d.ActiveBoard) {
    // A string, not a JSON null. Parse accepts just an object here, so this text leaves the board
    // absent without reporting an error.
    root["ActiveBoard"] = "null";
  } else {
    root["ActiveBoard"] = BoardToJson(*d.ActiveBoard);
  }
  // Left out when empty; Parse then keeps the default empty text.
  if (!d.HintWord.empty()) root["HintWord"] = d.HintWord;
  return Utilities::ConvertToJsonString(root, false);
}

// `error` can be set in two cases: with no result, when the text isn't a JSON object, and with a
// result, when the board alone was dropped. Callers must test the returned value, not the message,
// to tell failure from partial success.
std::optional<SaveData> SaveFile::Parse(std::string_view text, std::string* error) {
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    if (error) *error = "is not a JSON object";
    return std::nullopt;
  }
  SaveData d;
  d.SelectedModeIndex = ReadInt(root, "SelectedModeIndex");
  d.SelectedDifficultyIndex = ReadInt(root, "SelectedDifficultyIndex");
  d.ActiveModeIndex = ReadInt(root, "ActiveModeIndex");
  d.ActiveDifficultyIndex = ReadInt(root, "ActiveDifficultyIndex");
  d.ActiveCategoryIndex = ReadInt(root, "ActiveCategoryIndex");
  d.ActiveBoardState = ReadInt(root, "ActiveBoardState");
  d.ActiveSeqIndex = ReadInt(root, "ActiveSeqIndex");
  d.TimeLeft = static_cast<float>(ReadDouble(root, "TimeLeft"));
  d.LevelsToStartBeforeAd = ReadInt(root, "LevelsToStartBeforeAd");
  d.Gold = ReadInt(root, "Gold");
  d.FoundWords = ReadStrings(root, "FoundWords");
  if (auto hint = root.find("HintWord"); hint != root.end() && hint->is_string()) d.HintWord = hint->get<std::string>();
  auto board = root.find("ActiveBoard");
  // An absent board is normal and passes silently; a damaged one is dropped while gold, found
  // words and the other fields survive.
  if (board != root.end() && board->is_object()) {
    std::string why;
    d.ActiveBoard = ParseBoard(*board, why);
    if (!d.ActiveBoard && error) *error = "ActiveBoard dropped: " + why;
  }
  return d;
}

// `error` is touched only on failure and may be null. Creating parent folders is switched off in
// this call.
bool SaveFile::WriteAtomically(const std::string& path, std::string_view text, std::string* error) {
  const core::AtomicWriteResult result =
      core::WriteFileAtomically(path, text, {.createParentFolders = false});
  if (!result && error) *error = result.Error();
  return result.Ok();
}

// Ends in one of three ways: no file, data loaded (perhaps without its board), or a corrupt file
// that is renamed out of the way.
SaveFile::LoadResult SaveFile::Load(const std::string& path) {
  LoadResult result;
  // With no file to find, the result goes back as constructed; nothing is logged or moved.
  if (::access(path.c_str(), F_OK) != 0) return result;
  std::ifstream in(path, std::ios::binary);
  std::string why;
  std::optional<SaveData> data;
  if (!in) {
    why = "cannot be opened";
  } else {
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
      why = "cannot be read";
    } else {
      // An empty file ends up here as empty text, which isn't JSON, so it counts as corrupt.
      data = Parse(buf.str(), &why);
    }
  }
  if (data) {
    // Data together with a message means the board was dropped. That is still a successful load,
    // so the file stays where it is.
    if (!why.empty()) wslog::Warning("[WordSearchController] Save file ", path, ": ", why);
    result.status = LoadStatus::Loaded;
    result.data = std::move(*data);
    return result;
  }
  result.status = LoadStatus::Corrupt;
  // The time in seconds sets copies from different moments apart, and the unchanged folder keeps
  // the rename within one directory.
  result.movedTo = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  if (std::rename(path.c_str(), result.movedTo.c_str()) != 0) {
    wslog::Error("[WordSearchController] The save file ", path, " ", why,
                 " and could not be moved aside: ", std::strerror(errno));
    // A non-empty `movedTo` therefore means the file really was moved; the status stays Corrupt
    // either way.
    result.movedTo.clear();
  } else {
    wslog::Error("[WordSearchController] The save file ", path, " ", why, "; moved it to ", result.movedTo,
                 " and started with defaults.");
  }
  return result;
}

}  // namespace game
