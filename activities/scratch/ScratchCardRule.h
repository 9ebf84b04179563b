#pragma once
// The round schedule (view 44): one row per round with its hour, the cards
// it hands out and its state (running with the cards left, waiting, or over
// with the cards that were left), and the markers of the running and the
// next round. Laid out by its template (Prefabs/ScratchCardRule), which
// holds kMaxRows rows.

#include <vector>

#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ScratchCardRule : public UIBaseView {
 public:
  static constexpr int kMaxRows = 8;

  // The component's type name in templates, and the view's template.
  static void Register();

  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;

  struct Row {
    engine::GameObject* object = nullptr;
    engine::Text* time = nullptr;
    engine::Text* send = nullptr;
    engine::Text* state = nullptr;
    engine::GameObject* current = nullptr;
    engine::GameObject* next = nullptr;
  };
  std::vector<Row> rows;
  engine::Text* labCount = nullptr;
  engine::Text* labOdds = nullptr;
};
