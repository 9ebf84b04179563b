/*
 * Derives the logical canvas size from the window's aspect ratio, for either orientation.
 */
#include "engine/CanvasSize.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasSize CanvasSize::ForWindow(int windowWidth, int windowHeight) {
  CanvasSize size;
  if (windowWidth <= 0 || windowHeight <= 0) return size;
  const bool landscape = windowWidth > windowHeight;
  const double longSide = landscape ? windowWidth : windowHeight;
  const double shortSide = landscape ? windowHeight : windowWidth;
  // A 1080 x 2400 window gives 720 * 2400 / 1080 = 1600; 1000 x 3000 gives 2160, cut to 1680.
  const int logicalLong = std::clamp(static_cast<int>(std::lround(kShortSide * longSide / shortSide)),
                                     kMinLongSide, kMaxLongSide);
  size.width = landscape ? logicalLong : kShortSide;
  size.height = landscape ? kShortSide : logicalLong;
  return size;
}

}  // namespace engine
