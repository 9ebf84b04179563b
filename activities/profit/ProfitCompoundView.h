#pragma once
// View 26: compounding five pieces into a dragon. The dragon turns while the
// server compounds (Prefabs/ProfitCompound).

#include "core/Event.h"
#include "ui/UIBaseView.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class ProfitCompoundView : public UIBaseView {
 public:
  static constexpr int kPieces = 5;

  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void OnDestroy() override;
  void CompoundClick();

  engine::GameObject* background = nullptr;  // turns while the server compounds
  engine::Image* pieceImages[kPieces] = {};
  engine::Text* pieceCounts[kPieces] = {};
  engine::Text* dragons = nullptr;
  engine::Button* compound = nullptr;

 private:
  engine::ScopedConnection m_refresh;
  bool m_turning = false;
};
