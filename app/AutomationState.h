#pragma once
// The parts of the automation port's "state" reply. Subsystems register a
// function per part from app/Wiring.cpp ("game" -> board, coins; "cash" ->
// points, open views); nothing in the game knows whether the port is open.
//
//   AutomationState::Register("game", [&] { return nlohmann::json{{"coins", ...}}; });

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

class AutomationState {
 public:
  using Part = std::function<nlohmann::json()>;

  // Adds or replaces the part under `name`.
  static void Register(const std::string& name, Part part);
  static void Unregister(const std::string& name);
  static void Clear();
  // {"name": part(), ...}; a part that throws is reported as {"error": ...}.
  [[nodiscard]] static nlohmann::json Snapshot();
};
