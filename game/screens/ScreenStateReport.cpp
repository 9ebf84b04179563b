/*
 * Builds a JSON snapshot of the running game from the screen controller and the word search
 * controller. Build asks Exists before it takes either instance, and without the word search
 * controller it returns after the screen fields, so a reader must expect keys such as "board" and
 * "popups" to be absent. Once that controller exists, a missing board, hint or name is reported as
 * null instead. The helpers turn null pointers into null or false, so Build can pass on what it
 * finds unchecked.
 */
#include "game/screens/ScreenStateReport.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/tween/Popup.h"
#include "game/TextUtil.h"
#include "game/WordSearchController.h"
#include "game/grid/CharacterGrid.h"
#include "game/grid/CharacterGridItem.h"
#include "game/screens/UIGameScreen.h"
#include "game/screens/UIScreenController.h"

namespace game {

namespace {

// The returned names are part of the report, so changing one changes what its readers see. The
// switch has no default, which lets a compiler warn about a state added later; a value outside the
// enum reads "None".
const char* StateName(BoardState state) {
  switch (state) {
    case BoardState::Generating:
      return "Generating";
    case BoardState::BoardActive:
      return "BoardActive";
    case BoardState::Completed:
      return "Completed";
    case BoardState::TimesUp:
      return "TimesUp";
    case BoardState::None:
      break;
  }
  return "None";
}

// nlohmann::json expects its strings in UTF-8, so the UTF-16 letters are converted first.
std::string Utf8(const std::u16string& text) {
  return TextUtil::ToUtf8(text);
}

// The centre of a cell's letter as [x, y]: a screen rectangle at 100, 200 that is 40 wide and 60
// high gives [120, 230]. Null without a grid or without an item at that cell.
nlohmann::json ScreenPoint(const CharacterGrid* grid, Position cell) {
  if (grid == nullptr) return nullptr;
  const CharacterGridItem* item = grid->GetCharacterGridItemByRowCol(cell.row, cell.col);
  if (item == nullptr) return nullptr;
  const engine::Rect r = item->GetTransform().ScreenRect();
  return nlohmann::json::array({r.x + r.width / 2, r.y + r.height / 2});
}

bool Shown(const engine::Popup* popup) {
  return popup != nullptr && popup->IsDisplayed;
}

// A Popup's own flag decides when there is one, so an active object whose popup is not displayed
// counts as hidden. Activity in the hierarchy decides only for objects without a Popup.
bool ShownObject(const engine::GameObject* object) {
  if (object == nullptr) return false;
  if (auto* popup = object->GetComponent<engine::Popup>()) return popup->IsDisplayed;
  return object->ActiveInHierarchy();
}

// Null when there are no screens, when none has that id, or when the one found is of another type;
// Build then leaves out the fields that need it.
UIGameScreen* GameScreen(UIScreenController* screens) {
  if (screens == nullptr) return nullptr;
  return dynamic_cast<UIGameScreen*>(screens->FindScreen(UIScreenController::GameScreenId));
}

}  // namespace

nlohmann::json ScreenStateReport::Build() {
  nlohmann::json out = nlohmann::json::object();
  auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr;
  if (screens != nullptr) {
    out["screen"] = screens->CurrentScreenId();
    out["screenAnimating"] = screens->isAnimating;
  }
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller == nullptr) return out;

  out["boardState"] = StateName(controller->ActiveBoardState);
  // The member pointer lets one lambda serve the mode, difficulty and category types. A null info
  // gives a JSON null, so the key stays in the report.
  auto name = [](const auto* info, auto member) -> nlohmann::json {
    return info ? nlohmann::json(info->*member) : nlohmann::json(nullptr);
  };
  out["mode"] = name(controller->ActiveMode(), &ModeInfo::modeName);
  out["difficulty"] = name(controller->ActiveDifficulty(), &DifficultyInfo::difficultyName);
  out["category"] = name(controller->ActiveCategory(), &CategoryInfo::categoryName);
  out["categoryIndex"] = controller->ActiveCategoryIndex();
  out["selectedMode"] = name(controller->SelectedMode(), &ModeInfo::modeName);
  out["selectedDifficulty"] = name(controller->SelectedDifficulty(), &DifficultyInfo::difficultyName);
  out["timed"] = controller->IsTimedMode();
  out["sequential"] = controller->IsSequentialMode();
  out["timeLeft"] = controller->TimeLeft;
  out["timeLeftInSeconds"] = controller->TimeLeftInSeconds();
  out["coins"] = controller->Gold;
  out["foundWords"] = controller->FoundWords;
  out["hint"] = controller->CurHint ? nlohmann::json(controller->CurHint->word) : nlohmann::json(nullptr);

  // Stays null without an active board, so "board" is present either way.
  nlohmann::json board = nullptr;
  if (controller->ActiveBoard) {
    const Board& b = *controller->ActiveBoard;
    board = nlohmann::json::object();
    board["rows"] = b.rowSize;
    board["columns"] = b.columnSize;
    nlohmann::json letters = nlohmann::json::array();
    // Each row becomes one string. For letters outside ASCII, a column number is therefore not a
    // byte offset into it.
    for (const auto& row : b.boardCharacters) letters.push_back(Utf8(std::u16string(row.begin(), row.end())));
    board["letters"] = letters;
    board["words"] = b.usedWords;
    nlohmann::json placements = nlohmann::json::array();
    for (const WordPlacement& p : b.wordPlacements) {
      const Position end = p.EndPosition();
      // Lists of pairs that start with a string become JSON objects, lists of numbers become
      // arrays. "start" and "end" are [row, column], while the points are [x, y], so the vertical
      // value comes first in one and second in the other.
      placements.push_back({{"word", p.word},
                            {"start", {p.startingPosition.row, p.startingPosition.col}},
                            {"end", {end.row, end.col}},
                            {"startPoint", ScreenPoint(controller->characterGrid, p.startingPosition)},
                            {"endPoint", ScreenPoint(controller->characterGrid, end)}});
    }
    board["placements"] = placements;
  }
  out["board"] = board;

  nlohmann::json popups = nlohmann::json::object();
  // The last three values go to the top level of the report, not into "popups", and are absent
  // along with the game screen.
  if (UIGameScreen* game = GameScreen(screens)) {
    popups["watchAdsPopup"] = Shown(game->watchAdsPopup);
    popups["timeupPopup"] = Shown(game->timeupPopup);
    popups["loading"] = game->loadingObject != nullptr && game->loadingObject->ActiveInHierarchy();
    out["rewardCoin"] = game->rewardCoin;
    out["isGameOverAd"] = game->isGameOverAd;
    out["isRevived"] = game->isRevived;
  }
  // These two belong to the word search controller, so they are reported even when the game screen
  // is not found.
  popups["finishWatchAdsPopup"] = ShownObject(controller->finishWatchAdsPopup);
  popups["shop"] = controller->isShowShop;
  out["popups"] = popups;
  return out;
}

}  // namespace game
