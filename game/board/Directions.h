#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Sets of the eight word directions as bit masks: bit k stands for
// BoardCreator::kDirections[k].
namespace Directions {

constexpr unsigned kAll = 0xFFu;

// "upLeft", "up", "upRight", "right", "downRight", "down", "downLeft",
// "left" -> its bit; nothing for any other name.
[[nodiscard]] std::optional<unsigned> FromName(std::string_view name);
// The names of a list joined into a mask; nothing when a name is unknown or
// the list is empty. badName gets the first unknown name.
[[nodiscard]] std::optional<unsigned> FromNames(const std::vector<std::string>& names, std::string* badName = nullptr);
// The index of the direction with this row and column step, or -1.
[[nodiscard]] int IndexOf(int rowStep, int colStep);

}  // namespace Directions
}  // namespace game
