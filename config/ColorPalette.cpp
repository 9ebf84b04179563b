#include "config/ColorPalette.h"

#include <array>
#include <cstddef>

namespace {
constexpr std::array<UiColor, 17> kPalette = {{
    {1.0f, 1.0f, 1.0f, 1.0f},
    {0.96862745f, 0.96862745f, 0.92941177f, 1.0f},
    {0.99215686f, 0.9137255f, 0.6431373f, 1.0f},
    {0.78431374f, 0.73333335f, 0.627451f, 1.0f},
    {0.44705883f, 0.87058824f, 0.19607843f, 1.0f},
    {0.41568628f, 0.59607846f, 0.29411766f, 1.0f},
    {0.99215686f, 0.43137255f, 0.05490196f, 1.0f},
    {0.87058824f, 0.19607843f, 0.19607843f, 1.0f},
    {0.654902f, 0.654902f, 0.60784316f, 1.0f},
    {0.95686275f, 0.88235295f, 0.5686275f, 1.0f},
    {0.99215686f, 0.43137255f, 0.05490196f, 1.0f},
    {0.11764706f, 0.5647059f, 1.0f, 1.0f},
    {0.45882353f, 0.003921569f, 0.7411765f, 1.0f},
    {0.54509807f, 1.0f, 0.47058824f, 1.0f},
    {1.0f, 0.47058824f, 0.95686275f, 1.0f},
    {0.99215686f, 0.94509804f, 0.75686276f, 1.0f},
    {0.7254902f, 0.75686276f, 0.84705883f, 1.0f},
}};
}  // namespace

UiColor ColorPalette::GetColor(ColorType type) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(kPalette.size())) return kPalette[0];
  return kPalette[static_cast<std::size_t>(index)];
}
