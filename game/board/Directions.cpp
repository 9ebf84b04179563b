/*
 * Translates direction names and row/column steps into the numbering of BoardCreator::kDirections.
 * Name k, bit k and step pair k must describe the same direction, so reordering either table alone
 * would silently turn words the wrong way.
 */
#include "game/board/Directions.h"

#include <array>

#include "game/board/BoardCreator.h"

namespace game::Directions {

namespace {
// In the order of BoardCreator::kDirections.
constexpr std::array<std::string_view, 8> kNames = {"upLeft",    "up",   "upRight",  "right",
                                                    "downRight", "down", "downLeft", "left"};
}  // namespace

std::optional<unsigned> FromName(std::string_view name) {
  for (std::size_t k = 0; k < kNames.size(); ++k)
    if (kNames[k] == name) return 1u << k;
  return std::nullopt;
}

std::optional<unsigned> FromNames(const std::vector<std::string>& names, std::string* badName) {
  unsigned mask = 0;
  for (const auto& n : names) {
    const auto bit = FromName(n);
    if (!bit) {
      if (badName) *badName = n;
      return std::nullopt;
    }
    // OR makes repeats harmless: "right" (bit 3) and "down" (bit 5) give 8 | 32 = 40, however
    // often each is listed.
    mask |= *bit;
  }
  // Only an empty list gets here with no bits; badName stays untouched.
  if (mask == 0) return std::nullopt;
  return mask;
}

int IndexOf(int rowStep, int colStep) {
  for (int k = 0; k < 8; ++k)
    if (BoardCreator::kDirections[k][0] == rowStep && BoardCreator::kDirections[k][1] == colStep) return k;
  return -1;
}

}  // namespace game::Directions
