/*
 * Draws a letter board as a grid of pooled cells and turns a drag across it into a word selection.
 * Setup clears the last board, fits the cells to the container and fills them; the pointer
 * handlers then find the cell under the pointer, stretch the selection bar to it and, on release,
 * hand both ends to WordSearchController, whose answer leads to a lasting bar or a short flash.
 * Cells live in gridContainer, bars and floating words in gridOverlayContainer, so positions are
 * converted between the two. Colour help and large text are shared by all grids, which s_grids
 * lists.
 */
#include "game/grid/CharacterGrid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/TextUtil.h"
#include "game/WordSearchController.h"
#include "game/grid/CharacterGridItem.h"
#include "game/grid/GridSelection.h"
#include "game/grid/HintPulse.h"
#include "game/grid/ObjectPool.h"
#include "game/grid/TextContrast.h"

namespace game {
namespace {

// Used where a sprite reports no height, because PositionHighlight divides by that height.
constexpr float kFallbackSpriteHeight = 64.0f;
constexpr float kBarRasterWidth = 384.0f;  // highlight_bar.svg is 384 x 64

engine::Vector2 Center(const engine::RectTransform& t) {
  return t.LocalRect().Center();
}

}  // namespace

// The static setters reach live grids through s_grids, so each grid must leave the list before it
// dies, or they would call into freed memory.
CharacterGrid::CharacterGrid() {
  s_grids.push_back(this);
}

CharacterGrid::~CharacterGrid() {
  s_grids.erase(std::remove(s_grids.begin(), s_grids.end(), this), s_grids.end());
}

// Switches bars that already exist; later ones read s_colourHelp when they are made. The old value
// is returned so that a caller can put it back.
bool CharacterGrid::SetColourHelp(bool on) {
  const bool previous = std::exchange(s_colourHelp, on);
  for (CharacterGrid* grid : s_grids) grid->ApplyColourHelp();
  return previous;
}

bool CharacterGrid::SetLargeText(bool on) {
  const bool previous = std::exchange(s_largeText, on);
  for (CharacterGrid* grid : s_grids) grid->ApplyTextSize();
  return previous;
}

int CharacterGrid::LetterFontSize() const {
  // letterFontSize itself stays unscaled, so switching back and forth does not add up rounding.
  return s_largeText ? static_cast<int>(std::lround(letterFontSize * kLargeTextScale)) : letterFontSize;
}

// Reaches only the cells on the board; those in the pool get their size when Setup takes them out.
void CharacterGrid::ApplyTextSize() {
  for (const auto& row : characterItems)
    for (CharacterGridItem* cell : row)
      if (cell != nullptr && cell->characterText != nullptr) cell->characterText->SetFontSize(LetterFontSize());
}

void CharacterGrid::ApplyColourHelp() {
  auto apply = [](engine::GameObject* bar) {
    if (bar == nullptr) return;
    if (engine::GameObject* pattern = bar->Find("pattern")) pattern->SetActive(s_colourHelp);
  };
  for (engine::GameObject* bar : highlights) apply(bar);
  apply(selectingHighlight);
}

bool CharacterGrid::BoardActive() const {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  return controller != nullptr && controller->IsBoardActive();
}

void CharacterGrid::Initialize() {
  if (m_initialized) return;
  m_initialized = true;
  engine::GameObject& self = GetGameObject();

  gridContainer = &self.AddChild("grid_container");
  gridContainer->Transform().StretchToParent();
  m_gridLayout = &gridContainer->AddComponent<engine::GridLayoutGroup>();
  m_gridGroup = &gridContainer->AddComponent<engine::CanvasGroup>();
  m_gridGroup->alpha = 0.0f;

  gridOverlayContainer = &self.AddChild("grid_overlay_container");
  gridOverlayContainer->Transform().StretchToParent();

  // The inactive template handed to the pool. The pool's factory below calls the same function, so
  // a change to how cells are built reaches both.
  m_template = &CreateCharacterGridItem(self);
  m_template->SetName("template_character_grid_item");
  m_template->SetActive(false);

  engine::GameObject& holder = self.AddChild("character_pool");
  holder.SetActive(false);
  characterPool = std::make_unique<ObjectPool>(
      m_template,
      [this](engine::GameObject& parent) -> engine::GameObject& { return CreateCharacterGridItem(parent); },
      25, holder);

  characterItems.clear();
  highlights.clear();
  // Needs gridOverlayContainer, and highlights already emptied, since its size picks the pattern.
  // The bar is not added to highlights, so Clear hides it instead of destroying it.
  selectingHighlight = &CreateNewHighlight();
  // Made before it was known as the selection bar, it took its colour as a
  // found word's: the first found word may take any colour.
  m_lastBarColour.reset();
  selectingHighlight->SetActive(false);
}

// Builds the cell at maxCellSize; the layout and Setup's currentScale bring it to the board's size
// later. characterText must be set here, as Setup uses it without a test.
engine::GameObject& CharacterGrid::CreateCharacterGridItem(engine::GameObject& parent) {
  engine::GameObject& cell = parent.AddChild("character_grid_item");
  cell.Transform().sizeDelta = {maxCellSize, maxCellSize};
  auto& item = cell.AddComponent<CharacterGridItem>();
  engine::GameObject& textObject = cell.AddChild("character_text");
  textObject.Transform().sizeDelta = {maxCellSize, maxCellSize};
  textObject.Transform().anchoredPosition = letterOffsetInCell;
  auto& text = textObject.AddComponent<engine::Text>();
  text.SetFont(letterFont);
  text.SetFontSize(LetterFontSize());
  text.color = letterColor;
  text.raycastTarget = false;
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  item.characterText = &text;
  return cell;
}

// Makes a bar but does not store or place it; HighlightWord does that for found words. Until the
// bar is added, highlights.size() is its own number, which picks the pattern: bar 0 gets pattern
// 0, and after kBarPatterns bars the patterns repeat.
engine::GameObject& CharacterGrid::CreateNewHighlight() {
  engine::GameObject& bar = gridOverlayContainer->AddChild("highlight");
  // Vector sprites are rasterised by the width of the object when first
  // drawn: give the bar its sprite's design width so the capsule is drawn from
  // a picture about as tall as the bar, not a thumbnail blown up.
  bar.Transform().SetSize({kBarRasterWidth, kFallbackSpriteHeight});
  auto& image = bar.AddComponent<engine::Image>();
  image.SetSprite(highlightSprite);
  image.type = engine::Image::Type::Sliced;
  image.raycastTarget = false;
  // Colour help's outline and pattern, one pattern per bar in turn.
  engine::GameObject& pattern = bar.AddChild("pattern");
  pattern.Transform().StretchToParent();
  auto& patternImage = pattern.AddComponent<engine::Image>();
  patternImage.SetSprite("Images/bar_pattern_" + std::to_string(highlights.size() % kBarPatterns));
  patternImage.type = engine::Image::Type::Sliced;
  patternImage.border = 32.0f;
  patternImage.raycastTarget = false;
  pattern.SetActive(s_colourHelp);
  AssignHighlighColor(bar);
  // Null while Initialize makes the selection bar itself; afterwards that bar is kept last among
  // the siblings, past each new one.
  if (selectingHighlight != nullptr) selectingHighlight->SetAsLastSibling();
  return bar;
}

engine::GameObject& CharacterGrid::CreateFloatingText(const std::string& text, engine::Color color,
                                                      engine::Vector2 position) {
  engine::GameObject& o = gridOverlayContainer->AddChild("found_word_floating_text");
  auto& label = o.AddComponent<engine::Text>();
  label.SetFont(letterFont);
  label.SetFontSize(LetterFontSize());
  label.color = color;
  label.raycastTarget = false;
  label.SetText(text);
  o.Transform().SetSize(label.PreferredSize());
  o.Transform().localScale = {currentScale, currentScale};
  o.Transform().SetLocalPosition(position);
  return o;
}

namespace {

// Colours further apart than this read as different bars side by side.
bool CloseColours(const engine::Color& a, const engine::Color& b) {
  // Sums the three channel differences and ignores alpha: (1, 0, 0) and (0.8, 0.1, 0.1) differ by
  // 0.4 and count as close, while (0.7, 0.1, 0.1) differs by 0.5 and does not.
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.45f;
}

}  // namespace

void CharacterGrid::AssignHighlighColor(engine::GameObject& highlight) {
  auto* image = highlight.GetComponent<engine::Image>();
  if (image == nullptr) return;
  engine::Color c = engine::Color::White();
  // A bar never takes the colour of the bar before it: draw again (a few
  // times) while the colour is too close to the last one.
  for (int attempt = 0; attempt < 16; ++attempt) {
    switch (highlightType) {
      case HighlightType::Random:
        c = engine::Color(m_random.Unit(), m_random.Unit(), m_random.Unit());
        break;
      case HighlightType::Range:
        c = engine::Color(static_cast<float>(m_random.Range(redMin, redMax)) / 255.0f,
                          static_cast<float>(m_random.Range(greenMin, greenMax)) / 255.0f,
                          static_cast<float>(m_random.Range(blueMin, blueMax)) / 255.0f);
        break;
      case HighlightType::Custom:
        if (customColors.empty()) {
          wslog::Error("[CharacterGrid] Custom Colors is empty.");
        } else {
          c = customColors[m_random.Index(static_cast<int>(customColors.size()))];
        }
        break;
    }
    // One custom colour or none gives the same result on each draw, so drawing again is pointless.
    // When all 16 draws are too close, the last one is used.
    if (!m_lastBarColour || !CloseColours(c, *m_lastBarColour) ||
        (highlightType == HighlightType::Custom && customColors.size() <= 1))
      break;
  }
  c.a = highlightAlpha;
  // The selection bar draws its colour for the next found word: only bars
  // that stay on the board count as "the last one".
  if (&highlight != selectingHighlight) m_lastBarColour = c;
  image->color = c;
}

engine::GameObject& CharacterGrid::ShowFoundWordText(const std::string& word, engine::Color colour,
                                                     engine::Vector2 at) {
  // The bar's colour carries highlightAlpha, so full alpha is restored before the text colour is
  // worked out against white.
  engine::Color shown = TextContrast::Readable(colour.WithAlpha(1.0f), engine::Color::White());
  engine::GameObject& floating = CreateFloatingText(word, shown.WithAlpha(0.0f), at);
  // Long words stay inside the grid: shrink to fit, then keep the middle far
  // enough from the edges.
  const engine::Rect area = gridOverlayContainer->Transform().LocalRect();
  auto& t = floating.Transform();
  // Size() leaves the scale out, so it is multiplied in. Text 800 wide in an area of 600 gets fit
  // = 0.75 and ends up 600 wide.
  const float width = t.Size().x * t.localScale.x;
  if (width > area.width && width > 0.0f) {
    const float fit = area.width / width;
    t.localScale = {t.localScale.x * fit, t.localScale.y * fit};
  }
  // Half the text's width, capped at half the area, because clamp needs a lower bound that is not
  // above the upper one. Text 200 wide in an area from -300 to 300 keeps its middle between -200
  // and 200.
  const float half = std::min(area.width, t.Size().x * t.localScale.x) * 0.5f;
  engine::Vector2 p = at;
  p.x = std::clamp(p.x, area.x + half, area.XMax() - half);
  t.SetLocalPosition(p);

  // Read after SetLocalPosition, so the 75-unit rise starts from the corrected place.
  const float y = t.anchoredPosition.y;
  engine::Tween::PositionY(floating, engine::TweenStyle::Linear, y, y + 75.0f, 1000);
  // Fade-in and fade-out together last the 1000 ms of the rise, and the second destroys the object
  // at its end. The returned reference is valid only until then.
  engine::Tween::Colour(floating, engine::TweenStyle::EaseOut, shown.WithAlpha(0.0f), shown,
                        kFloatingFadeInMs, engine::LoopType::None, [shown](engine::GameObject& o) {
                          engine::Tween::Colour(o, engine::TweenStyle::Linear, shown, shown.WithAlpha(0.0f),
                                                1000 - kFloatingFadeInMs, engine::LoopType::None,
                                                [](engine::GameObject& done) { done.Destroy(); });
                        });
  return floating;
}

// A bar of its own, outside highlights: Clear does not touch it, it has no pattern child for
// colour help, and m_lastBarColour stays as it was. It goes when the fade ends.
engine::GameObject& CharacterGrid::FlashWrongSelection(const CharacterGridItem& start,
                                                       const CharacterGridItem& end) {
  engine::GameObject& bar = gridOverlayContainer->AddChild("wrong_selection");
  bar.Transform().SetSize({kBarRasterWidth, kFallbackSpriteHeight});
  auto& image = bar.AddComponent<engine::Image>();
  image.SetSprite(highlightSprite);
  image.type = engine::Image::Type::Sliced;
  image.raycastTarget = false;
  image.color = wrongColor;
  PositionHighlight(bar, start, end);
  if (!engine::Tween::Colour(bar, engine::TweenStyle::EaseIn, wrongColor, wrongColor.WithAlpha(0.0f),
                             kWrongFlashMs, engine::LoopType::None,
                             [](engine::GameObject& o) { o.Destroy(); })) {
    bar.Destroy();  // not in a live scene: nothing to animate
  }
  return bar;
}

float CharacterGrid::SetupGridContainer(int rows, int columns) {
  // The spacing scales with the cell, so the side follows from
  //   columns * side + (columns - 1) * spacing.x * side / maxCellSize = width - padding
  // and likewise for the rows; cells, layout and hit areas then share one pitch.
  const engine::Vector2 area = gridContainer->Transform().Size();
  const float hpad = static_cast<float>(padding.left + padding.right);
  const float vpad = static_cast<float>(padding.top + padding.bottom);
  const float cols = static_cast<float>(std::max(1, columns));
  const float rowsF = static_cast<float>(std::max(1, rows));
  const float unit = maxCellSize > 0.0f ? 1.0f / maxCellSize : 0.0f;
  const float w = (area.x - hpad) / (cols + (cols - 1.0f) * spacing.x * unit);
  const float h = (area.y - vpad) / (rowsF + (rowsF - 1.0f) * spacing.y * unit);
  // Example: 10 columns in 1000 units with maxCellSize 100, spacing 10 and no padding give 1000 /
  // (10 + 9 * 0.1) = 91.7, and the gaps shrink to 9.17, so 10 cells and 9 gaps fill the width.
  // maxCellSize keeps the cells of small boards from growing past it, and 0 catches an area
  // smaller than its padding.
  const float side = std::max(0.0f, std::min({w, h, maxCellSize}));
  m_gridLayout->cellSize = {side, side};
  m_gridLayout->spacing = {spacing.x * side * unit, spacing.y * side * unit};
  m_gridLayout->padding =
      engine::Padding{static_cast<float>(padding.left), static_cast<float>(padding.right),
                      static_cast<float>(padding.top), static_cast<float>(padding.bottom)};
  m_gridLayout->childAlignment = engine::TextAnchor::MiddleCenter;
  m_gridLayout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  m_gridLayout->constraintCount = std::max(1, columns);
  return side;
}

void CharacterGrid::Setup(const Board& board) {
  if (!m_initialized) Initialize();
  Clear();
  const float side = SetupGridContainer(board.rowSize, board.columnSize);
  // The letters follow the cells: a side of 50 with maxCellSize 100 gives 0.5. Floating words and
  // the extra thickness of the bars use the same scale.
  currentScale = maxCellSize > 0.0f ? side / maxCellSize : 0.0f;
  currentCellSize = side;
  for (int r = 0; r < board.rowSize; ++r) {
    std::vector<CharacterGridItem*> row;
    for (int c = 0; c < board.columnSize; ++c) {
      engine::GameObject& cellObject = characterPool->GetObject();
      auto* cell = cellObject.GetComponent<CharacterGridItem>();
      cell->Row = r;
      cell->Col = c;
      cellObject.SetParent(*gridContainer);
      cellObject.SetActive(true);
      // A pooled cell may come from an earlier board, so its scale, hint pulse, font size and
      // letter offset are all set anew.
      cellObject.Transform().localScale = {1, 1};
      if (auto* pulse = cellObject.GetComponent<HintPulse>()) pulse->animated = false;
      const char16_t letter = board.At(r, c);
      cell->characterText->SetText(TextUtil::ToUpper(TextUtil::ToUtf8(letter)));
      cell->characterText->SetFontSize(LetterFontSize());
      auto& textTransform = cell->characterText->GetGameObject().Transform();
      textTransform.localScale = {currentScale, currentScale};
      textTransform.anchoredPosition = ScaledLetterOffsetInCell();
      row.push_back(cell);
    }
    characterItems.push_back(std::move(row));
  }
  currentBoard = board;
  m_hasBoard = true;
  engine::Tween::CanvasGroupAlpha(*gridContainer, engine::TweenStyle::EaseOut, 0.0f, 1.0f, 400);
  // Places the cells at once, as hit tests and CellCenter read their transforms.
  if (auto* eng = GetEngine()) eng->UpdateLayout();
}

void CharacterGrid::Clear() {
  if (!m_initialized) return;
  characterPool->ReturnAllObjectsToPool();
  characterItems.clear();
  for (engine::GameObject* h : highlights) h->Destroy();
  highlights.clear();
  // A fade-in still running would raise the alpha again after it is set to 0.
  engine::Tween::Stop(*gridContainer, engine::TweenType::CanvaGroup);
  m_gridGroup->alpha = 0.0f;
  isSelecting = false;
  // Both may point to cells that are back in the pool. Forgetting them ends a drag in progress,
  // and the coming OnPointerUp then selects nothing.
  startCharacter = nullptr;
  lastEndCharacter = nullptr;
  if (selectingHighlight != nullptr) selectingHighlight->SetActive(false);
  m_hasBoard = false;
}

CharacterGridItem* CharacterGrid::GetCharacterGridItemByRowCol(int row, int col) const {
  if (row < 0 || row >= static_cast<int>(characterItems.size())) return nullptr;
  if (col < 0 || col >= static_cast<int>(characterItems[row].size())) return nullptr;
  return characterItems[row][col];
}

// Cells and bars have different parents, so the centre goes through screen coordinates into the
// overlay's space.
engine::Vector2 CharacterGrid::CellCenter(const CharacterGridItem& cell) const {
  const auto& t = cell.GetGameObject().Transform();
  const engine::Vector2 screen = t.LocalToScreen(Center(t));
  return gridOverlayContainer->Transform().ScreenToLocal(screen);
}

CharacterGridItem* CharacterGrid::GetCharacterItemAtPosition(engine::Vector2 screenPoint) const {
  const float fullW = CellFullWidth();
  const float fullH = CellFullHeight();
  for (const auto& row : characterItems) {
    for (CharacterGridItem* cell : row) {
      const auto& t = cell->GetGameObject().Transform();
      const engine::Vector2 c = Center(t);
      const engine::Vector2 local = t.ScreenToLocal(screenPoint);
      // Shifts the point so that the hit area runs from 0 to fullW: with 100, an offset of -50
      // from the centre gives 0 and hits, while +50 gives 100 and misses. Leaving out the far edge
      // keeps a shared border from belonging to two cells.
      const float x = local.x - c.x + fullW * 0.5f;
      const float y = local.y - c.y + fullH * 0.5f;
      if (x >= 0.0f && x < fullW && y >= 0.0f && y < fullH) return cell;
    }
  }
  return nullptr;
}

void CharacterGrid::HighlightWord(Position start, Position end, bool useSelectedColour) {
  CharacterGridItem* a = GetCharacterGridItemByRowCol(start.row, start.col);
  CharacterGridItem* b = GetCharacterGridItemByRowCol(end.row, end.col);
  if (a == nullptr || b == nullptr) {
    wslog::Warning("[CharacterGrid] A highlight lies outside the board.");
    return;
  }
  engine::GameObject& bar = CreateNewHighlight();
  highlights.push_back(&bar);
  PositionHighlight(bar, *a, *b);
  // The word keeps the colour seen during the drag in place of the one just drawn.
  if (useSelectedColour && selectingHighlight != nullptr) {
    auto* from = selectingHighlight->GetComponent<engine::Image>();
    auto* to = bar.GetComponent<engine::Image>();
    if (from != nullptr && to != nullptr) to->color = from->color;
  }
  // CreateNewHighlight recorded the drawn colour; this records the one really shown, against which
  // the next bar is compared.
  if (auto* image = bar.GetComponent<engine::Image>()) m_lastBarColour = image->color;
}

void CharacterGrid::PositionHighlight(engine::GameObject& highlight, const CharacterGridItem& start,
                                      const CharacterGridItem& end) {
  const engine::Vector2 p = CellCenter(start);
  const engine::Vector2 q = CellCenter(end);
  const engine::Vector2 d{q.x - p.x, q.y - p.y};
  auto* image = highlight.GetComponent<engine::Image>();
  float spriteHeight = image != nullptr ? image->SpriteSize().y : 0.0f;
  if (spriteHeight <= 0.0f) spriteHeight = kFallbackSpriteHeight;
  const float extra = highlightExtraSize * currentScale;
  float s = (currentCellSize + extra) / spriteHeight;
  if (s <= 0.0f) s = 1.0f;
  const float distance = std::sqrt(d.x * d.x + d.y * d.y);
  auto& t = highlight.Transform();
  t.anchorMin = t.anchorMax = {0.5f, 0.5f};
  t.pivot = {0.5f, 0.5f};
  t.localScale = {s, s};
  t.sizeDelta = {(distance + currentCellSize + extra) / s, spriteHeight};
  // Round ends: the slice border is half the thickness, so only the straight
  // middle of the capsule stretches with the word's length.
  if (image != nullptr) image->border = spriteHeight * 0.5f;
  // The same for colour help's outline, by its own picture's height.
  if (engine::GameObject* pattern = highlight.Find("pattern"))
    if (auto* outline = pattern->GetComponent<engine::Image>()) {
      const float h = outline->SpriteSize().y;
      outline->border = (h > 0.0f ? h : kFallbackSpriteHeight) * 0.5f;
    }
  t.rotation = std::atan2(d.y, d.x) * 57.29578f;  // y is up: negative when q is below p
  t.SetLocalPosition({p.x + d.x * 0.5f, p.y + d.y * 0.5f});
}

void CharacterGrid::OnPointerDown(engine::PointerEventData& e) {
  if (!BoardActive()) return;
  CharacterGridItem* cell = GetCharacterItemAtPosition(e.position);
  if (cell == nullptr) return;
  isSelecting = true;
  startCharacter = cell;
  lastEndCharacter = cell;
  AssignHighlighColor(*selectingHighlight);
  selectingHighlight->SetActive(true);
  selectingHighlight->SetAsLastSibling();
  UpdateSelectingHighlight(e.position);
}

void CharacterGrid::OnDrag(engine::PointerEventData& e) {
  if (!BoardActive()) return;
  UpdateSelectingHighlight(e.position);
}

void CharacterGrid::UpdateSelectingHighlight(engine::Vector2 screenPoint) {
  if (!isSelecting || startCharacter == nullptr) return;
  CharacterGridItem* end = GetCharacterItemAtPosition(screenPoint);
  if (end == nullptr) {
    // Off the cells, the bar stays at the last end, so sliding past the edge does not lose the
    // selection.
    end = lastEndCharacter;
  } else {
    const Position snapped = GridSelection::SnapEnd(Position(startCharacter->Row, startCharacter->Col),
                                                    Position(end->Row, end->Col), currentBoard.columnSize);
    if (CharacterGridItem* cell = GetCharacterGridItemByRowCol(snapped.row, snapped.col)) end = cell;
  }
  if (end == nullptr) return;
  PositionHighlight(*selectingHighlight, *startCharacter, *end);
  lastEndCharacter = end;
}

void CharacterGrid::OnPointerUp(engine::PointerEventData& e) {
  (void)e;
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (isSelecting && startCharacter != nullptr && lastEndCharacter != nullptr && controller != nullptr &&
      controller->IsBoardActive()) {
    const Position start(startCharacter->Row, startCharacter->Col);
    const Position end(lastEndCharacter->Row, lastEndCharacter->Col);
    // Taken before matching: a listener of the last word may start a new board.
    const engine::Vector2 p = CellCenter(*startCharacter);
    const engine::Vector2 q = CellCenter(*lastEndCharacter);
    engine::Color colour = engine::Color::White();
    if (auto* image = selectingHighlight->GetComponent<engine::Image>()) colour = image->color;
    // Copied before OnWordSelected, so the comparison below uses the hint as it stood when the
    // pointer was released.
    const std::optional<WordPlacement> hint = controller->CurHint;
    const std::optional<std::string> found = controller->OnWordSelected(start, end);
    // Spaces are dropped on both sides, so the two match even if only one is written with them.
    if (hint && found && TextUtil::RemoveSpaces(*found) == TextUtil::RemoveSpaces(hint->word)) {
      controller->FinishHint(
          GetCharacterGridItemByRowCol(hint->startingPosition.row, hint->startingPosition.col));
    }
    // m_hasBoard is read again because a listener may have cleared the grid during the call. A
    // release on the starting cell counts as a tap and shows no flash.
    if (found && m_hasBoard) {
      HighlightWord(start, end, true);
      (void)ShowFoundWordText(*found, colour, {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f});
    } else if (!found && !(start == end) && m_hasBoard) {
      (void)FlashWrongSelection(*startCharacter, *lastEndCharacter);
      OnWrongSelection.Invoke();
    }
  }
  // Outside the condition, so the drag also ends when the board is no longer active or the
  // controller is gone.
  isSelecting = false;
  if (selectingHighlight != nullptr) selectingHighlight->SetActive(false);
}

void CharacterGrid::Update() {}

// Each read takes the current value as its default, so a missing field changes nothing. Cells take
// their font and colour when they are built, so fields read after Initialize do not reach existing
// ones.
void CharacterGrid::ReadFields(const engine::TemplateFields& fields) {
  maxCellSize = fields.Float("maxCellSize", maxCellSize);
  spacing = fields.Vec2("spacing", spacing);
  if (fields.Has("padding")) {
    const auto p = fields.Floats("padding");
    if (p.size() == 4) {
      padding = Margins{static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2]),
                        static_cast<int>(p[3])};
    } else {
      fields.Warn("padding", "must be [left, right, top, bottom]");
    }
  }
  letterFont = fields.String("letterFont", letterFont);
  letterFontSize = fields.Int("letterFontSize", letterFontSize);
  letterColor = fields.ColorValue("letterColor", letterColor);
  letterOffsetInCell = fields.Vec2("letterOffsetInCell", letterOffsetInCell);
  highlightSprite = fields.String("highlightSprite", highlightSprite);
  highlightExtraSize = fields.Float("highlightExtraSize", highlightExtraSize);
  highlightAlpha = fields.Float("highlightAlpha", highlightAlpha);
  if (fields.Has("highlightType")) {
    const std::string type = fields.String("highlightType", "Random");
    if (type == "Random") {
      highlightType = HighlightType::Random;
    } else if (type == "Range") {
      highlightType = HighlightType::Range;
    } else if (type == "Custom") {
      highlightType = HighlightType::Custom;
    } else {
      fields.Warn("highlightType", "must be Random, Range or Custom");
    }
  }
  redMin = fields.Int("redMin", redMin);
  redMax = fields.Int("redMax", redMax);
  greenMin = fields.Int("greenMin", greenMin);
  greenMax = fields.Int("greenMax", greenMax);
  blueMin = fields.Int("blueMin", blueMin);
  blueMax = fields.Int("blueMax", blueMax);
  if (fields.Has("customColors")) {
    // A given list replaces the old one whole; an entry that cannot be read is skipped with a
    // warning and the others stay.
    customColors.clear();
    for (const auto& text : fields.Strings("customColors")) {
      if (auto c = engine::Color::FromHex(text)) {
        customColors.push_back(*c);
      } else {
        fields.Warn("customColors", "holds a colour that is not #RRGGBB");
      }
    }
  }
}

}  // namespace game
