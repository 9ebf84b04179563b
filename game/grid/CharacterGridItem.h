#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

// One letter cell of the grid.
class CharacterGridItem : public engine::Component {
 public:
  engine::Text* characterText = nullptr;
  int Row = 0;
  int Col = 0;
};

}  // namespace game
