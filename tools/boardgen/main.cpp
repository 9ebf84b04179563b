// boardgen: the board generator on the command line.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Log.h"
#include "game/TextUtil.h"
#include "game/board/BoardCreator.h"
#include "game/save/SaveFile.h"
#include "game/save/Utilities.h"
#include "tools/boardgen/BoardgenOptions.h"

namespace {

// Non-empty cleaned lines of a file; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    std::string clean = game::TextUtil::CleanLine(line);
    if (!clean.empty()) out.push_back(std::move(clean));
  }
  // Reaching the end of the file sets eof and fail but not bad, so this catches a real read error
  // and a half-read list is not passed on as complete.
  if (in.bad()) return std::nullopt;
  return out;
}

}  // namespace

// Returns 2 before any board is made when the arguments are wrong or a file cannot be read.
// Results go to stdout and messages to stderr, so the output can be piped as JSON lines.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = boardgen::BoardgenOptions::Parse(args, error);
  if (!options) {
    std::cerr << "boardgen: " << error << "\n" << boardgen::BoardgenOptions::Usage();
    return 2;
  }
  if (options->help) {
    std::cout << boardgen::BoardgenOptions::Usage();
    return 0;
  }
  const auto words = ReadLines(options->wordsFile);
  if (!words) {
    std::cerr << "boardgen: cannot read the words file " << options->wordsFile << "\n";
    return 2;
  }
  std::vector<std::string> filter;
  if (!options->filterFile.empty()) {
    const auto lines = ReadLines(options->filterFile);
    if (!lines) {
      std::cerr << "boardgen: cannot read the filter file " << options->filterFile << "\n";
      return 2;
    }
    filter = *lines;
  }

  // One failed board does not end the run: it gets a line with an error, the remaining boards
  // still follow, and the exit code becomes 1.
  bool anyFailed = false;
  for (long long i = 0; i < options->count; ++i) {
    // Built afresh for each board, with its own copy of the words and the filter.
    game::BoardConfig config;
    config.rowSize = options->rows;
    config.columnSize = options->cols;
    config.words = *words;
    config.filterWords = filter;
    config.randomCharacters = options->fill;
    config.algoTimeoutInMilliseconds = options->timeoutMs;
    // With --seed 100 and --count 3 the boards use 100, 101 and 102, so the third can be asked for
    // alone with --seed 102. The unsigned sum wraps at the top of the range.
    if (options->seed) config.seed = *options->seed + static_cast<std::uint64_t>(i);
    game::BoardCreator::Stats stats;
    const auto board = game::BoardCreator::Generate(config, &stats);
    nlohmann::ordered_json line;
    if (!board) {
      anyFailed = true;
      line = nlohmann::ordered_json::object();
      line["error"] = "no letter of the fill can go in some cell without spelling a filter word";
    } else {
      line = game::SaveFile::BoardToJson(*board);
      // The ordered json keeps insertion order, so the figures of the search come after the
      // board's own fields.
      line["ms"] = stats.ms;
      line["attempts"] = stats.attempts;
    }
    std::cout << game::Utilities::ConvertToJsonString(line, false) << "\n";
  }
  std::cout.flush();
  return anyFailed ? 1 : 0;
}
