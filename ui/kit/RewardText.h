#pragma once
// Text helpers of the reward views: money with two decimals, and the small
// colour/size markup some texts carry ("<color=#FFFFFF>1.00 USD</color>"),
// applied to a label as its colour and size.

#include <optional>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class Text;
}

namespace rewardtext {

// 12345 points -> "1.23" (points / 10000, two decimals).
[[nodiscard]] std::string Money(long long points);
// Money as every view shows it: the amount with two decimals in the text
// table's "rmb_yuan" ("{0} USD" fills in; a bare unit follows after one
// space: "0.35 USD"; none: the bare amount).
[[nodiscard]] std::string Cash(double money);
// The money of some points: 3500 -> "0.35 USD".
[[nodiscard]] std::string CashOfPoints(long long points);
[[nodiscard]] std::string TwoDecimals(double value);
// "#RRGGBB" or "#RRGGBBAA"; none when malformed.
[[nodiscard]] std::optional<engine::Color> ParseColor(const std::string& hex);

struct Markup {
  std::string text;  // without the tags
  std::optional<engine::Color> color;
  std::optional<int> size;
};
// Strips <color=...> and <size=...> tags (and their closing tags); the
// outermost values win.
[[nodiscard]] Markup ParseMarkup(const std::string& text);
// Sets the label's text, and colour and size when the markup gives them.
void SetMarkupText(engine::Text& label, const std::string& text);

}  // namespace rewardtext
