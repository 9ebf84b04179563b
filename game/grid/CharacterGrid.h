#pragma once
// The letter grid: shows a board as square cells, turns a drag into a straight
// selection that snaps to the eight directions, asks the controller whether
// the letters form a word, and marks found words with coloured bars.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Behaviour.h"
#include "game/Random.h"
#include "game/board/Board.h"
#include "game/grid/HighlightType.h"

namespace engine {
class GameObject;
class CanvasGroup;
class GridLayoutGroup;
}  // namespace engine

namespace game {

class CharacterGridItem;
class ObjectPool;

class CharacterGrid : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
 public:
  struct Margins {
    int left = 0, right = 0, top = 0, bottom = 0;
  };

  CharacterGrid();
  ~CharacterGrid() override;

  // ---- settings ----
  float maxCellSize = 80.0f;  // largest cell side; scale 1
  engine::Vector2 spacing{4, 4};
  Margins padding;
  std::string letterFont = "Bold";
  int letterFontSize = 40;
  engine::Color letterColor = engine::Color::Black();
  engine::Vector2 letterOffsetInCell{0, 0};
  std::string highlightSprite = "Images/highlight_bar";
  float highlightExtraSize = 0.0f;
  float highlightAlpha = 0.6f;
  HighlightType highlightType = HighlightType::Random;
  int redMin = 0, redMax = 255, greenMin = 0, greenMax = 255, blueMin = 0, blueMax = 255;
  std::vector<engine::Color> customColors;

  // Raised when a drag across several letters spells no word to find.
  engine::Event<> OnWrongSelection;
  engine::Color wrongColor{0.9f, 0.22f, 0.21f, 0.75f};  // the flash of a wrong drag
  static constexpr std::int64_t kWrongFlashMs = 350;
  static constexpr std::int64_t kFloatingFadeInMs = 150;

  // ---- operations ----
  void Initialize();
  void Setup(const Board& board);
  void Clear();
  // Colour help: every bar also carries an outline and one of a few
  // patterns, so colour is never the only cue. A process-wide setting; the
  // setter returns the previous value and updates the bars shown.
  static bool SetColourHelp(bool on);
  [[nodiscard]] static bool ColourHelp() { return s_colourHelp; }
  // Large text: the letters are drawn this much larger in their cells (the
  // cells still scale them with the board). Process-wide, like colour help;
  // the setter returns the previous value and updates the grids shown.
  static constexpr float kLargeTextScale = 1.25f;
  static bool SetLargeText(bool on);
  [[nodiscard]] static bool LargeText() { return s_largeText; }
  [[nodiscard]] int LetterFontSize() const;
  static constexpr int kBarPatterns = 4;  // "Images/bar_pattern_<n>"
  void HighlightWord(Position start, Position end, bool useSelectedColour);
  [[nodiscard]] CharacterGridItem* GetCharacterGridItemByRowCol(int row, int col) const;
  // The cell under a screen point, or null.
  [[nodiscard]] CharacterGridItem* GetCharacterItemAtPosition(engine::Vector2 screenPoint) const;
  // The centre of a cell in the grid's own coordinates.
  [[nodiscard]] engine::Vector2 CellCenter(const CharacterGridItem& cell) const;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  [[nodiscard]] bool IsRaycastTarget() const override { return true; }

  engine::GameObject& CreateCharacterGridItem(engine::GameObject& parent);
  engine::GameObject& CreateNewHighlight();
  engine::GameObject& CreateFloatingText(const std::string& text, engine::Color color,
                                         engine::Vector2 position);
  void PositionHighlight(engine::GameObject& highlight, const CharacterGridItem& start,
                         const CharacterGridItem& end);
  void AssignHighlighColor(engine::GameObject& highlight);

  // ---- state (read by the screens and the automation snapshot) ----
  [[nodiscard]] const Board* CurrentBoard() const { return m_hasBoard ? &currentBoard : nullptr; }
  [[nodiscard]] bool IsSelecting() const { return isSelecting; }
  [[nodiscard]] float CurrentScale() const { return currentScale; }
  [[nodiscard]] float CurrentCellSize() const { return currentCellSize; }
  [[nodiscard]] const std::vector<engine::GameObject*>& Highlights() const { return highlights; }
  [[nodiscard]] engine::GameObject* SelectingHighlight() const { return selectingHighlight; }
  [[nodiscard]] CharacterGridItem* StartCharacter() const { return startCharacter; }
  [[nodiscard]] CharacterGridItem* LastEndCharacter() const { return lastEndCharacter; }
  [[nodiscard]] engine::GameObject* GridContainer() const { return gridContainer; }
  [[nodiscard]] engine::GameObject* GridOverlayContainer() const { return gridOverlayContainer; }
  // The text shown floating up over a found word: readable on the board
  // (4.5:1 against white), fading in, kept inside the grid.
  engine::GameObject& ShowFoundWordText(const std::string& word, engine::Color colour, engine::Vector2 at);
  // The short red flash over a drag that spelled no word.
  engine::GameObject& FlashWrongSelection(const CharacterGridItem& start, const CharacterGridItem& end);

  void SetSeed(std::uint64_t seed) { m_random = Random(seed); }

  engine::Vector2 ScaledSpacing() const { return {spacing.x * currentScale, spacing.y * currentScale}; }
  float ScaledHighlighExtraSize() const { return highlightExtraSize * currentScale; }
  engine::Vector2 ScaledLetterOffsetInCell() const {
    return {letterOffsetInCell.x * currentScale, letterOffsetInCell.y * currentScale};
  }
  float CellFullWidth() const { return currentCellSize + ScaledSpacing().x; }
  float CellFullHeight() const { return currentCellSize + ScaledSpacing().y; }

  void Update() override;
  // Template fields: the settings above by name; "spacing" and
  // "letterOffsetInCell" as [x, y], "padding" as [left, right, top, bottom],
  // "highlightType" as "Random", "Range" or "Custom", "customColors" as a
  // list of "#RRGGBB" texts.
  void ReadFields(const engine::TemplateFields& fields) override;

 private:
  float SetupGridContainer(int rows, int columns);
  void UpdateSelectingHighlight(engine::Vector2 screenPoint);
  void LayoutNow();
  [[nodiscard]] bool BoardActive() const;

  Board currentBoard;
  bool m_hasBoard = false;
  engine::GameObject* gridContainer = nullptr;
  engine::GameObject* gridOverlayContainer = nullptr;
  engine::CanvasGroup* m_gridGroup = nullptr;
  engine::GridLayoutGroup* m_gridLayout = nullptr;
  std::unique_ptr<ObjectPool> characterPool;
  std::vector<std::vector<CharacterGridItem*>> characterItems;
  std::vector<engine::GameObject*> highlights;
  static inline bool s_colourHelp = false;
  static inline std::vector<CharacterGrid*> s_grids;
  void ApplyColourHelp();
  static inline bool s_largeText = false;
  void ApplyTextSize();
  float currentScale = 0.0f;
  float currentCellSize = 0.0f;
  engine::GameObject* selectingHighlight = nullptr;
  bool isSelecting = false;
  CharacterGridItem* startCharacter = nullptr;
  CharacterGridItem* lastEndCharacter = nullptr;
  engine::GameObject* m_template = nullptr;
  Random m_random;
  bool m_initialized = false;
  std::optional<engine::Color> m_lastBarColour;
};

}  // namespace game
