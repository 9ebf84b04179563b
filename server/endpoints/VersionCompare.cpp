/*
 * Compares two dotted versions from the left, taking one number off both texts per round until a
 * pair differs or both texts are used up.
 */
#include "server/endpoints/VersionCompare.h"

#include <cctype>
#include <cstdint>

namespace wsserver {
namespace {

// Next number of a dotted text; non-digits end the part.
std::int64_t NextPart(std::string_view& text) {
  std::int64_t n = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] != '.') {
    // Other characters are skipped, so "1b2" reads as 12. Digits past the cap are dropped, which
    // keeps n from overflowing.
    if (std::isdigit(static_cast<unsigned char>(text[i])) && n < 1000000000) n = n * 10 + (text[i] - '0');
    ++i;
  }
  text.remove_prefix(i < text.size() ? i + 1 : i);
  return n;
}

}  // namespace

bool VersionCompare::IsOlder(std::string_view version, std::string_view latest) {
  if (latest.empty()) return false;
  // A text that has run out yields 0, so "1.9" equals "1.9.0" and is older than "1.9.1".
  while (!version.empty() || !latest.empty()) {
    const auto a = NextPart(version);
    const auto b = NextPart(latest);
    if (a != b) return a < b;
  }
  return false;
}

}  // namespace wsserver
