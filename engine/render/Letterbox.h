#pragma once
// Where the logical screen sits in a window of another shape, and how a
// window point maps back onto it. Pure arithmetic, shared by the drawing
// backend (which copies the logical canvas into the box) and the input path
// (which must map touches through exactly the same box).

#include "engine/core/Vector2.h"

namespace engine {

struct PixelBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The largest box of the logical aspect centred in an output of outputW x
// outputH pixels (black bars on the two remaining sides).
[[nodiscard]] PixelBox LetterboxIn(int outputW, int outputH, int logicalW, int logicalH);

// A window point (window coordinates, as mouse and touch events give them)
// in logical pixels. The window may be measured in points while the output is
// in pixels (high DPI): windowW/H are the window's size in points,
// outputW/H its drawable size in pixels.
[[nodiscard]] Vector2 WindowPointToLogical(float x, float y, int windowW, int windowH, int outputW, int outputH,
                                           int logicalW, int logicalH);

}  // namespace engine
