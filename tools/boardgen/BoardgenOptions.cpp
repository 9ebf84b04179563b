/*
 * Turns command-line arguments into checked options, or into one message saying what is wrong.
 * Parse walks the list once, taking an option and its value together, and stops at the first
 * error; the check for required options comes last. A caller gets either a complete set of options
 * or none.
 */
#include "tools/boardgen/BoardgenOptions.h"

#include <charconv>

namespace boardgen {
namespace {

// The whole text must be a number that fits T: "12x", "+5", " 5" and an overflowing value fail,
// and so does "-1" for an unsigned T. `out` may have changed even when the result is false.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

const char* BoardgenOptions::Usage() {
  return "usage: boardgen --rows R --cols C --words FILE [--filter FILE] [--fill LETTERS]\n"
         "                [--timeout-ms N] [--count N] [--seed N]\n"
         "  --rows, --cols   board size, 1..100\n"
         "  --words FILE     one word per line (spaces allowed)\n"
         "  --filter FILE    words that must never be readable on a board, one per line\n"
         "  --fill LETTERS   letters of the random fill (default a-z)\n"
         "  --timeout-ms N   time limit of the search per board (default 2000)\n"
         "  --count N        boards to generate (default 1)\n"
         "  --seed N         fixed seed (board i uses N + i); the clock otherwise\n"
         "Prints one JSON object per board and line; exit code 1 when a board failed,\n"
         "2 on a bad command line.\n";
}

std::optional<BoardgenOptions> BoardgenOptions::Parse(const std::vector<std::string>& args,
                                                      std::string& error) {
  BoardgenOptions o;
  bool haveRows = false;
  bool haveCols = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      // Returns before the check for required options, so --help works alone. A bad argument in
      // front of it is still reported first.
      o.help = true;
      return o;
    }
    // An option must be named both here and in the chain below; the chain has no final else, so
    // one listed only here would be accepted and ignored.
    const bool takesValue = a == "--rows" || a == "--cols" || a == "--words" || a == "--filter" ||
                            a == "--fill" || a == "--timeout-ms" || a == "--count" || a == "--seed";
    if (!takesValue) {
      error = "unknown option: " + a;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "missing value for " + a;
      return std::nullopt;
    }
    // Moves past the value, which is taken as it stands: in "--words --rows" the file name is
    // "--rows".
    const std::string& v = args[++i];
    if (a == "--rows" || a == "--cols") {
      int n = 0;
      if (!ParseNumber(v, n) || n < 1 || n > 100) {
        error = a + " must be a whole number from 1 to 100, not '" + v + "'";
        return std::nullopt;
      }
      (a == "--rows" ? o.rows : o.cols) = n;
      (a == "--rows" ? haveRows : haveCols) = true;
    } else if (a == "--words") {
      o.wordsFile = v;
    } else if (a == "--filter") {
      o.filterFile = v;
    } else if (a == "--fill") {
      o.fill = v;
    } else if (a == "--timeout-ms") {
      if (!ParseNumber(v, o.timeoutMs) || o.timeoutMs < 0) {
        error = "--timeout-ms must be a whole number >= 0, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--count") {
      if (!ParseNumber(v, o.count) || o.count < 1 || o.count > 10000000) {
        error = "--count must be a whole number from 1 to 10000000, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      if (!ParseNumber(v, s)) {
        error = "--seed must be a whole number >= 0, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = s;
    }
  }
  // Flags record that both sizes were given, so the message can tell a missing option from a bad
  // value, which was refused above.
  if (!haveRows || !haveCols) {
    error = "--rows and --cols are required";
    return std::nullopt;
  }
  if (o.wordsFile.empty()) {
    error = "--words is required";
    return std::nullopt;
  }
  return o;
}

}  // namespace boardgen
