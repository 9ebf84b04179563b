#pragma once
// What the dividend views share: the figure format, opening a view by its
// id, setting the texts a template carries, and the names of the pieces.

#include <initializer_list>
#include <string>
#include <utility>

#include "ui/ENUM_VIEWS.h"

class ViewBinder;
namespace engine {
class Text;
}  // namespace engine

namespace profitview {

inline constexpr const char* kPieceKeys[5] = {"profit_piece_1", "profit_piece_2", "profit_piece_3",
                                              "profit_piece_4", "profit_piece_5"};

// A plain number: at most two decimals, no trailing zeros ("14.4", "0").
[[nodiscard]] std::string Number(double value);
// Opens the view through the controller (nothing without a controller).
void Open(ENUM_VIEWS id);
// Sets text when the template has it.
void Set(engine::Text* text, const std::string& value);
// Sets the texts at the paths to the texts of the keys.
void SetTexts(ViewBinder& bind, std::initializer_list<std::pair<const char*, const char*>> texts);

}  // namespace profitview
