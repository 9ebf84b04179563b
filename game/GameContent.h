#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/CategoryInfo.h"
#include "game/DifficultyInfo.h"
#include "game/ModeInfo.h"

namespace game {

// The game's configuration data, read from "Config/Game/GameConfig.json":
// modes, difficulties, categories, filter words, fill letters and the costs
// and rewards of the screens.
struct GameContent {
  static constexpr const char* kPath = "Config/Game/GameConfig.json";

  std::vector<ModeInfo> modeInfos;
  std::vector<DifficultyInfo> difficultyInfos;
  std::vector<CategoryInfo> categoryInfos;
  std::vector<std::string> filterWords;
  std::string randomCharacters = "abcdefghijklmnopqrstuvwxyz";
  int RotateSpeed = 180;      // degrees per second
  int watchAdsCoin = 20;      // coins of the shop's free video
  int gameWatchAdsCoin = 20;  // coins of the game screen's free video
  int hintCost = 30;
  int delayCost = 30;
  float timeFromDelay = 30.0f;  // seconds

  // Reads a text resource by path; nothing when it does not exist.
  using TextReader = std::function<std::optional<std::string>(const std::string& path)>;

  // Parses the configuration; the filter-word file it names is read through
  // `read`. Faulty entries are logged and skipped; nothing when the text is
  // not a JSON object.
  [[nodiscard]] static std::optional<GameContent> Parse(std::string_view json, const TextReader& read);
  // Parse(read(kPath)), logging a missing file.
  [[nodiscard]] static std::optional<GameContent> Load(const TextReader& read);
};

}  // namespace game
