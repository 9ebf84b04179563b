#pragma once
// The card (view 42): nine cells, one of them holding the prize the server
// drew when the card was opened, under a grey cover the player rubs off.
// A cell is cleared by the 81st sample within 45 px of its centre; when the
// prize cell is cleared the cover goes, the other cells fade and the prize
// rocks, then the double-or-take window (view 45) opens. The close button
// works only after that. Laid out by its template (Prefabs/ScratchCardView).

#include <vector>

#include "engine/core/Vector2.h"
#include "ui/UIBaseView.h"

namespace engine {
class ErasableImage;
class GameObject;
class Image;
class Text;
}  // namespace engine
class DrawMask;

class ScratchCardView : public UIBaseView {
 public:
  static constexpr int kCells = 9;
  static constexpr float kCellReach = 45.0f;  // screen px from a cell's centre
  static constexpr int kClearSamples = 80;    // a cell clears on the sample after this many

  // The components of the card's template (the view, the rubbing) and its id.
  static void Register();

  void Awake() override;
  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void CloseView() override;

  // One sample of the rubbing, screen pixels.
  void CheckPosition(engine::Vector2 sample);
  [[nodiscard]] int PrizeCell() const { return m_prizeCell; }
  [[nodiscard]] bool IsCleared(int cell) const { return m_positions.at(cell).cleared; }
  [[nodiscard]] bool PrizePresented() const { return m_isPop; }
  [[nodiscard]] engine::Vector2 CellCentre(int cell) const;

  struct Cell {
    engine::GameObject* object = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* text = nullptr;
  };
  std::vector<Cell> cells;
  std::vector<engine::GameObject*> decoys;  // decoy pictures (sprite holders), at least nine
  engine::ErasableImage* cover = nullptr;
  DrawMask* drawMask = nullptr;
  engine::Text* labHeadline = nullptr;
  engine::GameObject* btnClose = nullptr;

 private:
  struct Position {
    int rubCount = 0;
    bool cleared = false;
  };
  void FillCells();
  void CheckClear(int cell);
  void ShowRewardView();
  void OpenDoubleView();

  std::vector<Position> m_positions;
  int m_type = 0, m_cate = 0, m_count = 0, m_scratchId = 0;
  int m_prizeCell = 0;
  bool m_isPop = false;
  bool m_presented = false;
};
