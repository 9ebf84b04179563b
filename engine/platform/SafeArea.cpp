/*
 * Parses screen-edge insets from text and limits insets to what a given screen can spare.
 */
#include "engine/platform/SafeArea.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine {

// Negative insets become 0, then each opposite pair is scaled by one factor to fill at most half
// the screen. On a height of 400, top 300 and bottom 100 are halved to 150 and 50.
SafeArea SafeArea::FittedTo(Vector2 screen) const {
  SafeArea s{std::max(0.0f, top), std::max(0.0f, right), std::max(0.0f, bottom), std::max(0.0f, left)};
  const float maxV = std::max(0.0f, screen.y) * 0.5f, maxH = std::max(0.0f, screen.x) * 0.5f;
  if (s.top + s.bottom > maxV && s.top + s.bottom > 0) {
    const float k = maxV / (s.top + s.bottom);
    s.top *= k;
    s.bottom *= k;
  }
  if (s.left + s.right > maxH && s.left + s.right > 0) {
    const float k = maxH / (s.left + s.right);
    s.left *= k;
    s.right *= k;
  }
  return s;
}

std::optional<SafeArea> SafeArea::Parse(std::string_view text, std::string& error) {
  std::vector<float> values;
  std::size_t start = 0;
  // The <= lets a trailing comma yield an empty last part, which is rejected; empty text fails the
  // same way.
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // The number must use up the whole part, so "12px" fails. The finite check is needed for NaN,
    // which passes both range comparisons.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || !std::isfinite(v) || v < 0 ||
        v > 1000) {
      error = "the safe area is four numbers of logical pixels from 0 to 1000, \"top,right,bottom,left\", not \"" +
              std::string(text) + "\"";
      return std::nullopt;
    }
    values.push_back(v);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (values.size() != 4) {
    error = "the safe area needs four numbers, \"top,right,bottom,left\", not \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  return SafeArea{values[0], values[1], values[2], values[3]};
}

}  // namespace engine
