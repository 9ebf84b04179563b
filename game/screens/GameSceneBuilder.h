#pragma once
// Builds the game's scene from its view template ("Prefabs/Game/GameScene":
// background, the three screens, the top bar, popups, coin shop and the
// game controller) and connects the controller to its services before it
// starts.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class IAdService;
class IEventTracker;
class TopBar;
class UIGameScreen;
class UIScreenController;
class WordSearchController;

class GameSceneBuilder {
 public:
  static constexpr const char* kScenePath = "Prefabs/Game/GameScene";

  struct Options {
    // Each left empty keeps what WordSearchController::Defaults() gives.
    std::string dataFolder;  // where the save file lives
    IAdService* ads = nullptr;
    IEventTracker* tracker = nullptr;
    std::optional<std::uint64_t> seed;  // fixed randomness (tests)
    std::string scenePath = kScenePath;
  };

  struct Scene {
    engine::GameObject* root = nullptr;
    WordSearchController* controller = nullptr;
    UIScreenController* screens = nullptr;
    UIGameScreen* gameScreen = nullptr;
    TopBar* topBar = nullptr;
  };

  // Adds the scene under the engine's root. Nothing (logged) when the
  // template is missing or lacks one of the parts.
  [[nodiscard]] static std::optional<Scene> Build(engine::Engine& engine, const Options& options);
};

}  // namespace game
