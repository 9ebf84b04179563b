#pragma once
// The logical size of the canvas for a window: the short side is always 720
// units; the long side follows the window's aspect between 16:9 and 21:9
// (1280 to 1680 units), so tall phones and landscape windows use the whole
// screen instead of a letter-boxed 9:16 strip. Wider than 21:9 is
// letter-boxed at 21:9.

namespace engine {

struct CanvasSize {
  static constexpr int kShortSide = 720;
  static constexpr int kMinLongSide = 1280;  // 16:9
  static constexpr int kMaxLongSide = 1680;  // 21:9

  int width = kShortSide;
  int height = kMinLongSide;

  [[nodiscard]] bool Landscape() const { return width > height; }
  // For a window of that many pixels (any DPI); 720 x 1280 for a size <= 0.
  [[nodiscard]] static CanvasSize ForWindow(int windowWidth, int windowHeight);
};

}  // namespace engine
