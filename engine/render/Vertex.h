#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

// One vertex of drawn geometry: screen position (logical pixels, y-down),
// colour, texture coordinate (0..1).
struct Vertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

}  // namespace engine
