#pragma once
// A view's template: its resource path and the builder that lays it out.
// The templates in resources/Prefabs/ are written from the builders by each
// activity's prefab tool, and tests compare the shipped files with them.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

struct ViewTemplate {
  std::string path;  // "Prefabs/UILevelUpRedView"
  std::function<engine::GameObject&(engine::GameObject& parent)> build;

  // The template, from the builder (nothing is shown).
  [[nodiscard]] nlohmann::ordered_json Generate() const;
};

// The body of a prefab tool: `tool RESOURCES_DIR` writes every template to
// RESOURCES_DIR/<path>.json with the texts of RESOURCES_DIR's text tables.
// Returns the process exit code.
int WriteViewTemplates(const std::vector<ViewTemplate>& templates, const char* tool, int argc, char** argv);
