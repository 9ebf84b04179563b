// Board generation: boards per second, whole attempts per second of search
// and the share of words placed, for small to large boards and a hard case
// of long words (12 x 12, 25 words of 6 to 12 letters, the game's 2 s limit).
// A case of words that can never be placed shows they are refused at once.
//
//   taskset -c 3 build/bin/boardgen_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/Log.h"
#include "game/TextUtil.h"
#include "game/board/BoardCreator.h"

namespace {

// Every word of the shipped category lists, without spaces, one entry per key.
const std::vector<std::string>& AllWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> out;
    const std::filesystem::path dir = std::filesystem::path(WS_SOURCE_DIR) / "resources" / "Words";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (entry.path().extension() != ".txt" || entry.path().filename() == "filter.txt") continue;
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        std::string w = game::TextUtil::RemoveSpaces(game::TextUtil::CleanLine(line));
        if (!w.empty()) out.push_back(w);
      }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }();
  return words;
}

std::vector<std::string> FilterWords() {
  std::vector<std::string> out;
  std::ifstream in(std::filesystem::path(WS_SOURCE_DIR) / "resources" / "Words" / "filter.txt");
  std::string line;
  while (std::getline(in, line)) {
    line = game::TextUtil::CleanLine(line);
    if (!line.empty() && line[0] != '#') out.push_back(line);
  }
  return out;
}

// `count` distinct words of minLen..maxLen letters, drawn with `rng`.
std::vector<std::string> Pick(std::mt19937_64& rng, int count, int minLen, int maxLen) {
  std::vector<std::string> pool;
  for (const auto& w : AllWords()) {
    const int n = static_cast<int>(w.size());
    if (n >= minLen && n <= maxLen) pool.push_back(w);
  }
  std::shuffle(pool.begin(), pool.end(), rng);
  pool.resize(std::min<std::size_t>(pool.size(), static_cast<std::size_t>(count)));
  return pool;
}

// Args: rows, cols, words, min length, max length, time limit (ms).
void BM_Generate(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int cols = static_cast<int>(state.range(1));
  const int count = static_cast<int>(state.range(2));
  const int minLen = static_cast<int>(state.range(3));
  const int maxLen = static_cast<int>(state.range(4));
  const std::int64_t timeout = state.range(5);
  const std::vector<std::string> filter = FilterWords();
  std::mt19937_64 rng(12345);
  std::uint64_t seed = 1;
  std::int64_t boards = 0;
  std::int64_t complete = 0;
  std::int64_t attempts = 0;
  std::int64_t placed = 0;
  std::int64_t asked = 0;
  double searchMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    game::BoardConfig config;
    config.rowSize = rows;
    config.columnSize = cols;
    config.words = Pick(rng, count, minLen, maxLen);
    config.filterWords = filter;
    config.algoTimeoutInMilliseconds = timeout;
    config.seed = seed++;
    const std::size_t wanted = config.words.size();
    state.ResumeTiming();
    game::BoardCreator::Stats stats;
    const auto board = game::BoardCreator::Generate(config, &stats);
    benchmark::DoNotOptimize(board);
    ++boards;
    attempts += stats.attempts;
    searchMs += stats.ms;
    asked += static_cast<std::int64_t>(wanted);
    if (board) {
      placed += static_cast<std::int64_t>(board->usedWords.size());
      if (board->usedWords.size() == wanted) ++complete;
    }
  }
  state.counters["boards_per_s"] =
      benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
  state.counters["all_placed"] = boards ? static_cast<double>(complete) / static_cast<double>(boards) : 0.0;
  state.counters["words_placed"] = asked ? static_cast<double>(placed) / static_cast<double>(asked) : 0.0;
  state.counters["attempts"] = boards ? static_cast<double>(attempts) / static_cast<double>(boards) : 0.0;
  state.counters["attempts_per_s"] = searchMs > 0.0 ? static_cast<double>(attempts) * 1000.0 / searchMs : 0.0;
}

// Words that no board can hold (longer than every line, or spelling a filter
// word) next to a few ordinary ones: the time per board stays far below the
// limit because they are refused before the search.
void BM_UnplaceableWords(benchmark::State& state) {
  const std::vector<std::string> filter = FilterWords();
  std::uint64_t seed = 1;
  std::int64_t refused = 0;
  std::int64_t boards = 0;
  double ms = 0.0;
  for (auto _ : state) {
    game::BoardConfig config;
    config.rowSize = 8;
    config.columnSize = 8;
    config.words = {"elephant", "cat", "dog", "hippopotamuses"};
    if (!filter.empty()) config.words.push_back(filter.front());
    config.filterWords = filter;
    config.seed = seed++;
    game::BoardCreator::Stats stats;
    const auto board = game::BoardCreator::Generate(config, &stats);
    benchmark::DoNotOptimize(board);
    refused += static_cast<std::int64_t>(stats.refused.size());
    ms += stats.ms;
    ++boards;
  }
  state.counters["refused_per_board"] = boards ? static_cast<double>(refused) / static_cast<double>(boards) : 0.0;
  state.counters["ms_per_board"] = boards ? ms / static_cast<double>(boards) : 0.0;
}
BENCHMARK(BM_UnplaceableWords)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Generate)
    ->ArgNames({"rows", "cols", "words", "min", "max", "limit_ms"})
    ->Args({10, 10, 8, 3, 10, 2000})
    ->Args({15, 15, 20, 3, 14, 2000})
    ->Args({20, 20, 40, 3, 14, 2000})
    ->Unit(benchmark::kMillisecond);
// The hard case under the game's own limit: a few boards of 2 s each.
BENCHMARK(BM_Generate)
    ->ArgNames({"rows", "cols", "words", "min", "max", "limit_ms"})
    ->Args({12, 12, 25, 6, 12, 2000})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wslog::SetSink([](wslog::Level, std::string_view) {});  // generation warnings are not the point here
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
