#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/SaveData.h"

namespace game {

// Reading and writing the game's save file ("/save_data.json" in the data folder).
class SaveFile {
 public:
  static constexpr const char* kFileName = "/save_data.json";

  // The file's text: one JSON object, members in their fixed order, no spaces.
  [[nodiscard]] static std::string ToJsonString(const SaveData& data);
  // The board object alone (rowSize, columnSize, usedWords, boardCharacters,
  // wordPlacements), for tools that write boards.
  [[nodiscard]] static nlohmann::ordered_json BoardToJson(const Board& board);
  // Missing members read as 0, "" or []; nothing when the text is not a JSON
  // object. A board that does not hold together is dropped (with `error` set).
  [[nodiscard]] static std::optional<SaveData> Parse(std::string_view text, std::string* error = nullptr);

  // Replaces `path` atomically: temporary file, flush to disk, rename.
  [[nodiscard]] static bool WriteAtomically(const std::string& path, std::string_view text,
                                            std::string* error = nullptr);

  enum class LoadStatus { Missing, Loaded, Corrupt };
  struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    SaveData data;
    std::string movedTo;  // where a corrupt file was moved aside
  };
  // Reads `path`; a file that cannot be read or parsed is moved aside to
  // path + ".corrupt-<seconds>" and reported as Corrupt (defaults apply).
  [[nodiscard]] static LoadResult Load(const std::string& path);
};

}  // namespace game
