#pragma once
// Writes an object tree as a view template (the JSON of
// docs/view-templates.md): names, rectangles, the engine's own components
// and the views' components with their object references. The red-packet
// views are laid out by their builders and shipped as these templates.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// A view component that goes into a template: its type name and the
// objects its fields name.
class ITemplateComponent {
 public:
  virtual ~ITemplateComponent() = default;
  [[nodiscard]] virtual std::string TemplateType() const = 0;
  [[nodiscard]] virtual std::vector<std::pair<std::string, const engine::GameObject*>> TemplateRefs()
      const = 0;
};

class TemplateWriter {
 public:
  // The tree below and including top.
  [[nodiscard]] static nlohmann::ordered_json Write(const engine::GameObject& top);
  // "/a/b": the path of target from top, as template references write it.
  [[nodiscard]] static std::string RefPath(const engine::GameObject& top, const engine::GameObject& target);
};
