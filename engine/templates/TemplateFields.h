#pragma once
// Read access to one component's fields in a view template, with defaults:
// a missing field gives the default, a field of the wrong type gives the
// default and logs a warning naming the template and the field.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

class TemplateFields {
 public:
  // fields: the component's JSON object; self: the object carrying the
  // component; root: the top object of the template; source: the template's
  // path for messages.
  TemplateFields(const nlohmann::json& fields, GameObject& self, GameObject& root, std::string_view source);

  [[nodiscard]] bool Has(std::string_view name) const;
  [[nodiscard]] bool Bool(std::string_view name, bool fallback) const;
  [[nodiscard]] int Int(std::string_view name, int fallback) const;
  [[nodiscard]] float Float(std::string_view name, float fallback) const;
  [[nodiscard]] std::string String(std::string_view name, std::string_view fallback = {}) const;
  // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with channels 0..1.
  [[nodiscard]] Color ColorValue(std::string_view name, Color fallback) const;
  // [x, y].
  [[nodiscard]] Vector2 Vec2(std::string_view name, Vector2 fallback) const;
  [[nodiscard]] std::vector<std::string> Strings(std::string_view name) const;
  [[nodiscard]] std::vector<float> Floats(std::string_view name) const;

  // An object reference by path: relative to the object carrying the
  // component ("Panel/Title", "." itself, "../Sibling"), or from the
  // template's top object when it starts with '/' ("/Popup/Ok"). Null
  // (logged) when the field is present but names no object.
  [[nodiscard]] GameObject* Object(std::string_view name) const;
  template <typename T>
  [[nodiscard]] T* ComponentRef(std::string_view name) const;

  // The raw JSON of the fields (for component-specific shapes).
  [[nodiscard]] const nlohmann::json& Raw() const { return m_fields; }
  [[nodiscard]] GameObject& Self() const { return m_self; }
  [[nodiscard]] GameObject& Root() const { return m_root; }
  [[nodiscard]] std::string_view Source() const { return m_source; }
  void Warn(std::string_view name, std::string_view problem) const;

 private:
  [[nodiscard]] const nlohmann::json* Field(std::string_view name) const;
  const nlohmann::json& m_fields;
  GameObject& m_self;
  GameObject& m_root;
  std::string m_source;
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <typename T>
T* TemplateFields::ComponentRef(std::string_view name) const {
  GameObject* o = Object(name);
  if (!o) return nullptr;
  T* t = o->GetComponent<T>();
  if (!t) Warn(name, "names an object without the expected component");
  return t;
}
}  // namespace engine
