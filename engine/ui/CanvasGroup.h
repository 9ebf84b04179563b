#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Opacity and input switch for an object and its subtree: alpha multiplies
// down the tree; interactable off disables buttons below; blocksRaycasts off
// lets pointer hits pass through the subtree to what lies beneath.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void ReadFields(const TemplateFields& fields) override;
};

}  // namespace engine
