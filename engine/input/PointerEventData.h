#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// One pointer event (mouse or finger; one pointer). Positions are screen
// space: logical pixels, y-down, top-left origin.
struct PointerEventData {
  Vector2 position;                    // now
  Vector2 pressPosition;               // where the pointer went down
  Vector2 delta;                       // since the previous event
  GameObject* pointerEnter = nullptr;  // topmost hit object under the pointer now
  GameObject* pointerPress = nullptr;  // object that took the down
  GameObject* pointerDrag = nullptr;   // object that takes the drag
  bool dragging = false;               // moved past the drag threshold
  bool eligibleForClick = false;
  bool used = false;  // a handler may set it; informational
};

}  // namespace engine
