/*
 * Holds one process-wide table of named functions and calls each of them, in name order, at every
 * snapshot, so values are read then and not at registration.
 */
#include "app/AutomationState.h"

#include <map>

namespace {
std::map<std::string, AutomationState::Part>& Parts() {
  static std::map<std::string, AutomationState::Part> parts;
  return parts;
}
}  // namespace

void AutomationState::Register(const std::string& name, Part part) {
  Parts()[name] = std::move(part);
}

void AutomationState::Unregister(const std::string& name) {
  Parts().erase(name);
}

void AutomationState::Clear() {
  Parts().clear();
}

nlohmann::json AutomationState::Snapshot() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, part] : Parts()) {
    try {
      out[name] = part ? part() : nlohmann::json();
    } catch (const std::exception& e) {
      // One failing part costs only its own entry.
      out[name] = {{"error", e.what()}};
    }
  }
  return out;
}
