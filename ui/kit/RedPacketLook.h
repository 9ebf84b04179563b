#pragma once
// The red-packet palette of the reward views (their layout and art live in
// their templates: panel_red, button_gold, ribbon_gold, ...), and setting a
// button's label.

#include <string>

#include "engine/core/Color.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace redlook {

inline constexpr engine::Color kRed{0xD9 / 255.0f, 0x3A / 255.0f, 0x2B / 255.0f, 1.0f};
inline constexpr engine::Color kDeepRed{0xA8 / 255.0f, 0x1E / 255.0f, 0x1A / 255.0f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0xD5 / 255.0f, 0x4F / 255.0f, 1.0f};
inline constexpr engine::Color kCream{1.0f, 0xF3 / 255.0f, 0xD6 / 255.0f, 1.0f};

// Sets the label of a button (its first text below it).
void SetButtonText(engine::GameObject* button, const std::string& text);

}  // namespace redlook
