/*
 * Loads the scene template as a detached tree, finds its main parts, and hands them style,
 * services, seeds and content before the tree joins the live scene. That order matters, because
 * joining wakes the parts, which should find their settings in place. A failed load or a missing
 * required part ends the build before anything is added to the engine's root.
 */
#include "game/screens/GameSceneBuilder.h"

#include <memory>

#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "game/GameContent.h"
#include "game/WordSearchController.h"
#include "game/grid/CharacterGrid.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/TopBar.h"
#include "game/screens/UIGameScreen.h"
#include "game/screens/UIScreenController.h"

namespace game {

namespace {

// The grid's look (docs/look.md): dark bold letters, and found-word bars in
// the Okabe-Ito colours, which stay apart for colour-blind players.
void StyleGrid(CharacterGrid& grid) {
  grid.maxCellSize = 80.0f;
  grid.spacing = {4.0f, 4.0f};
  grid.padding = {6, 6, 6, 6};
  grid.letterFont = "Bold";
  grid.letterFontSize = 46;
  grid.letterColor = engine::Color::FromHex("#22223B").value_or(engine::Color::Black());
  grid.highlightSprite = "Images/highlight_bar";
  grid.highlightExtraSize = 6.0f;
  grid.highlightAlpha = 0.55f;
  grid.highlightType = HighlightType::Custom;
  // Emptied first so that the list holds just these seven colours, whatever it held before. A code
  // that does not parse falls back to white.
  grid.customColors.clear();
  for (const char* hex : {"#E69F00", "#56B4E9", "#009E73", "#F0E442", "#0072B2", "#D55E00", "#CC79A7"})
    grid.customColors.push_back(engine::Color::FromHex(hex).value_or(engine::Color::White()));
}

}  // namespace

std::optional<GameSceneBuilder::Scene> GameSceneBuilder::Build(engine::Engine& engine,
                                                               const Options& options) {
  ScreenComponents::Register();
  std::unique_ptr<engine::GameObject> tree = engine.Templates().Load(options.scenePath);
  if (!tree) {
    wslog::Error("[GameSceneBuilder] The game scene template ", options.scenePath, " cannot be loaded.");
    return std::nullopt;
  }
  Scene scene;
  scene.controller = tree->GetComponent<WordSearchController>();
  scene.screens = tree->GetComponentInChildren<UIScreenController>();
  scene.gameScreen = tree->GetComponentInChildren<UIGameScreen>();
  scene.topBar = tree->GetComponentInChildren<TopBar>();
  // The top bar is not required, so callers must expect Scene::topBar to be null. Returning here
  // also frees the whole tree, since the unique_ptr still owns it.
  if (scene.controller == nullptr || scene.screens == nullptr || scene.gameScreen == nullptr) {
    wslog::Error("[GameSceneBuilder] The game scene template ", options.scenePath,
                 " lacks the controller, the screen controller or the game screen.");
    return std::nullopt;
  }

  if (scene.controller->characterGrid != nullptr) StyleGrid(*scene.controller->characterGrid);
  WordSearchController& controller = *scene.controller;
  if (!options.dataFolder.empty()) controller.SetDataFolder(options.dataFolder);
  if (options.ads != nullptr) controller.SetAdService(options.ads);
  if (options.tracker != nullptr) controller.SetEventTracker(options.tracker);
  controller.SetScreenHost(scene.screens);
  if (options.seed) {
    controller.SetSeed(*options.seed);
    // With seed 7 the controller gets 7 and the game screen 8, so the two are seeded apart yet
    // repeat from run to run.
    scene.gameScreen->SetSeed(*options.seed + 1);
  }
  const auto content =
      GameContent::Load([&engine](const std::string& path) { return engine.GetResources().LoadText(path); });
  // When no content loads, the build goes on and both parts keep what they already have.
  if (content) {
    controller.ApplyContent(*content);
    scene.gameScreen->ApplyContent(*content);
  }

  // Adding the tree to the live scene wakes every part; the screens start on
  // the first frame, after the controller has loaded the save file.
  scene.root = &engine.Root().AddChild(std::move(tree));
  // The pointers in Scene do not own anything: the tree was moved to the engine's root, and they
  // stay usable only while it lives there.
  return scene;
}

}  // namespace game
