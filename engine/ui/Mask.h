#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips the children (drawing and pointer hits) to this object's rectangle.
// The clip is the rectangle's screen bounding box.
class Mask : public Component {
 public:
  void Render(RenderContext& ctx) override;
  void RenderAfterChildren(RenderContext& ctx) override;
  [[nodiscard]] bool ClipsChildren() const override { return IsEnabled(); }

 private:
  bool m_pushed = false;
};

}  // namespace engine
