#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Vertex.h"

namespace engine {

// A rounded rectangle that lies square on the screen, as one quad per run of
// pixel rows of equal width. The quads sit on whole pixels, never overlap, and
// cover exactly the pixels whose centres lie inside the shape (corners are
// quarter ellipses of radii rx, ry). A software renderer fills such quads as
// plain rectangles, which costs a fraction of rasterising a triangle fan whose
// bounding boxes each span the whole shape.
class RoundedRectSpans {
 public:
  // `screen`: y-down screen rectangle; only the rows in [clipTop, clipBottom)
  // are produced. Appends to vertices/indices (two triangles per quad).
  static void Append(const Rect& screen, float rx, float ry, const Color& color, float clipTop,
                     float clipBottom, std::vector<Vertex>& vertices, std::vector<int>& indices);
};

}  // namespace engine
