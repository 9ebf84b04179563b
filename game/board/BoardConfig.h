#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Input of one board generation.
struct BoardConfig {
  int rowSize = 0;
  int columnSize = 0;
  std::vector<std::string> words;        // the generator sorts this list (longest first)
  std::vector<std::string> filterWords;  // never readable anywhere on the board; board case
  std::string randomCharacters = "abcdefghijklmnopqrstuvwxyz";  // letters of the fill
  std::int64_t algoTimeoutInMilliseconds = 2000;                // time limit of the search
  // The directions words may run in, a mask of Directions (all eight by default).
  unsigned directions = 0xFFu;
  // Fixed seed for reproducible runs (tools, tests); the clock otherwise.
  std::optional<std::uint64_t> seed;
};

}  // namespace game
