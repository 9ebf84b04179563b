/*
 * Fits the logical screen into the output by integer arithmetic and leads window points back
 * through the same box. No state is kept: the box is worked out again for each point.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

PixelBox LetterboxIn(int outputW, int outputH, int logicalW, int logicalH) {
  if (outputW <= 0 || outputH <= 0 || logicalW <= 0 || logicalH <= 0) return {};
  // Compare the aspects in integers so the wide/tall choice never flips on
  // rounding; the box side along the fitting axis is the whole output.
  PixelBox box;
  // Logical 400 x 300 in an output of 1000 x 500: 300000 is more than 200000, so the height fits,
  // w = 500 * 400 / 300 = 666 and x = 167.
  if (static_cast<long long>(outputW) * logicalH <= static_cast<long long>(outputH) * logicalW) {
    box.w = outputW;
    box.h = static_cast<int>(static_cast<long long>(outputW) * logicalH / logicalW);
  } else {
    box.h = outputH;
    box.w = static_cast<int>(static_cast<long long>(outputH) * logicalW / logicalH);
  }
  box.w = std::max(1, box.w);
  box.h = std::max(1, box.h);
  box.x = (outputW - box.w) / 2;
  box.y = (outputH - box.h) / 2;
  return box;
}

Vector2 WindowPointToLogical(float x, float y, int windowW, int windowH, int outputW, int outputH, int logicalW,
                             int logicalH) {
  const PixelBox box = LetterboxIn(outputW, outputH, logicalW, logicalH);
  if (box.w <= 0 || box.h <= 0) return {0, 0};
  // Points become output pixels first, because the box is measured in pixels. A point on a black
  // bar gives a result outside the logical screen; nothing is clamped.
  const float px = windowW > 0 ? x * static_cast<float>(outputW) / static_cast<float>(windowW) : x;
  const float py = windowH > 0 ? y * static_cast<float>(outputH) / static_cast<float>(windowH) : y;
  return {(px - static_cast<float>(box.x)) * static_cast<float>(logicalW) / static_cast<float>(box.w),
          (py - static_cast<float>(box.y)) * static_cast<float>(logicalH) / static_cast<float>(box.h)};
}

}  // namespace engine
