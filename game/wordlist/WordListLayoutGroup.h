#pragma once

#include "engine/ui/LayoutGroup.h"

namespace game {

// Lays the full word list out in a fixed number of rows of about equal width.
class WordListLayoutGroup : public engine::LayoutGroup {
 public:
  int spacing = 12;  // gap between entries in both directions
  int rows = 3;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Places the active children now.
  void OnLayout() override;
  [[nodiscard]] float PreferredWidth() const { return m_preferredWidth; }
  [[nodiscard]] float PreferredHeight() const { return m_preferredHeight; }

 private:
  float m_preferredWidth = 0.0f;
  float m_preferredHeight = 0.0f;
};

}  // namespace game
