#pragma once
// Writes an object tree as a view template (the JSON of
// docs/view-templates.md): names, rectangles, the engine's own components,
// and every other component as its registered type name. The aid for
// turning a view laid out in code into its template once; the template is
// edited by hand from then on (docs/adding-an-activity.md).

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

class TemplateWriter {
 public:
  // The tree below and including top.
  [[nodiscard]] static nlohmann::ordered_json Write(const engine::GameObject& top);
  // "/a/b": the path of target from top, as template references write it.
  [[nodiscard]] static std::string RefPath(const engine::GameObject& top, const engine::GameObject& target);
};
