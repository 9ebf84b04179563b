#pragma once
// Component types by name, for view templates. The engine's own components
// are registered at start; other libraries register theirs before loading
// templates that use them:
//   engine::TemplateRegistry::Register<CharacterGrid>("CharacterGrid");

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class TemplateRegistry {
 public:
  using Factory = std::function<Component&(GameObject&)>;

  template <typename T>
  static void Register(std::string name) {
    RegisterFactory(std::move(name), [](GameObject& o) -> Component& { return o.AddComponent<T>(); });
  }
  // Replaces an earlier registration of the same name.
  static void RegisterFactory(std::string name, Factory factory);
  [[nodiscard]] static bool IsRegistered(std::string_view name);
  // Adds the named component to the object; null when the name is unknown.
  static Component* Create(std::string_view name, GameObject& object);
  [[nodiscard]] static std::vector<std::string> Names();
  // Registers Image, Text, Button, CanvasGroup, Mask, ScrollRect, the layout
  // groups, Popup and ClickCounter (idempotent; the engine calls it).
  static void RegisterBuiltins();
};

}  // namespace engine
