#pragma once
// The fixed text colours of the cash views (i18n colour types).

#include "config/UiColor.h"

class ColorPalette {
 public:
  enum class ColorType {
    COLOR_WHITE = 0,
    COLOR_WHITE_ASH = 1,
    COLOR_PASTEL_YELLOW = 2,
    COLOR_COIR_BROWNNESS = 3,
    COLOR_ONDINE = 4,
    COLOR_LIGHT_GRASS_GREEN = 5,
    COLOR_CROCI = 6,
    COLOR_LIGHT_RED = 7,
    COLOR_LIGHT_GRAY = 8,
    COLOR_LIGHT_YELLOW = 9,
    COLOR_DARK_YELLOW = 10,
    COLOR_BLUE = 11,
    COLOR_PURPLE = 12,
    COLOR_DARK_GRASS = 13,
    COLOR_LIGHT_PURPLE = 14,
    COLOR_LITTLE_YELLOW = 15,
    COLOR_CITY_MONSTER_1 = 16,
  };

  // White for a value outside the palette.
  [[nodiscard]] static UiColor GetColor(ColorType type);
  [[nodiscard]] static UiColor GetColor(int type) { return GetColor(static_cast<ColorType>(type)); }
  // From 0..255 components.
  [[nodiscard]] static UiColor GetColor(int r, int g, int b) {
    return UiColor{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
  }
};
