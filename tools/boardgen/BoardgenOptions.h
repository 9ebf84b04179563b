#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace boardgen {

// The command line of boardgen.
struct BoardgenOptions {
  int rows = 0;
  int cols = 0;
  std::string wordsFile;
  std::string filterFile;
  std::string fill = "abcdefghijklmnopqrstuvwxyz";
  long long timeoutMs = 2000;
  long long count = 1;
  std::optional<std::uint64_t> seed;
  bool help = false;

  // Nothing (and `error` set) on a bad command line.
  [[nodiscard]] static std::optional<BoardgenOptions> Parse(const std::vector<std::string>& args,
                                                            std::string& error);
  [[nodiscard]] static const char* Usage();
};

}  // namespace boardgen
