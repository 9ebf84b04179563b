/*
 * Turns the loosely typed JSON of one component into C++ values and object references. The typed
 * readers share one path: Field looks the name up, the reader checks the JSON type, and Warn
 * reports a mismatch before the default is returned. The JSON and both objects are held by
 * reference, so an instance must not outlive them, while the source text is copied.
 */
#include "engine/templates/TemplateFields.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

using nlohmann::json;

TemplateFields::TemplateFields(const json& fields, GameObject& self, GameObject& root,
                               std::string_view source)
    : m_fields(fields), m_self(self), m_root(root), m_source(source) {}

// The returned pointer leads into m_fields. JSON that is not an object simply has no fields, so
// every reader gives its default without a warning.
const json* TemplateFields::Field(std::string_view name) const {
  if (!m_fields.is_object()) return nullptr;
  auto it = m_fields.find(name);
  return it == m_fields.end() ? nullptr : &*it;
}

void TemplateFields::Warn(std::string_view name, std::string_view problem) const {
  wslog::Warning("[TemplateLoader] ", m_source, ": ", m_self.Name(), ".", name, " ", problem);
}

// A field set to JSON null counts as present; a typed reader would warn about it.
bool TemplateFields::Has(std::string_view name) const {
  return Field(name) != nullptr;
}

bool TemplateFields::Bool(std::string_view name, bool fallback) const {
  const json* f = Field(name);
  if (!f) return fallback;
  if (f->is_boolean()) return f->get<bool>();
  // Whole numbers are accepted too: 0 is false, 1 or -5 is true, but 1.0 is stored as a float and
  // gets the warning.
  if (f->is_number_integer()) return f->get<long long>() != 0;
  Warn(name, "is not a boolean");
  return fallback;
}

int TemplateFields::Int(std::string_view name, int fallback) const {
  const json* f = Field(name);
  if (!f) return fallback;
  if (f->is_number()) {
    const double v = f->get<double>();
    // Converting an out-of-range double to int is undefined behaviour, so the range is checked
    // first. The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2, while 3000000000 gives
    // the fallback.
    if (v >= -2147483648.0 && v <= 2147483647.0) return static_cast<int>(v);
  }
  Warn(name, "is not an integer");
  return fallback;
}

float TemplateFields::Float(std::string_view name, float fallback) const {
  const json* f = Field(name);
  if (!f) return fallback;
  if (f->is_number()) return f->get<float>();
  Warn(name, "is not a number");
  return fallback;
}

std::string TemplateFields::String(std::string_view name, std::string_view fallback) const {
  const json* f = Field(name);
  if (!f) return std::string(fallback);
  if (f->is_string()) return f->get<std::string>();
  Warn(name, "is not a text");
  return std::string(fallback);
}

Color TemplateFields::ColorValue(std::string_view name, Color fallback) const {
  const json* f = Field(name);
  if (!f) return fallback;
  if (f->is_string()) {
    if (auto c = Color::FromHex(f->get<std::string>())) return *c;
  } else if (f->is_array() && (f->size() == 3 || f->size() == 4)) {
    // Alpha starts at 1, so a list of three channels gives an opaque colour. One entry that is not
    // a number rejects the whole list.
    float v[4] = {1, 1, 1, 1};
    bool ok = true;
    for (std::size_t i = 0; i < f->size(); ++i) {
      if (!(*f)[i].is_number())
        ok = false;
      else
        v[i] = (*f)[i].get<float>();
    }
    if (ok) return {v[0], v[1], v[2], v[3]};
  }
  Warn(name, "is not a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
  return fallback;
}

Vector2 TemplateFields::Vec2(std::string_view name, Vector2 fallback) const {
  const json* f = Field(name);
  if (!f) return fallback;
  if (f->is_array() && f->size() == 2 && (*f)[0].is_number() && (*f)[1].is_number())
    return {(*f)[0].get<float>(), (*f)[1].get<float>()};
  Warn(name, "is not a pair of numbers [x, y]");
  return fallback;
}

// Bad entries are left out rather than replaced, so later ones move up: ["a", 1, "b"] gives "a",
// "b". A missing field and one of the wrong type both give an empty list.
std::vector<std::string> TemplateFields::Strings(std::string_view name) const {
  std::vector<std::string> out;
  const json* f = Field(name);
  if (!f) return out;
  if (!f->is_array()) {
    Warn(name, "is not a list");
    return out;
  }
  for (const auto& v : *f) {
    if (v.is_string())
      out.push_back(v.get<std::string>());
    else
      Warn(name, "has an entry that is not a text");
  }
  return out;
}

std::vector<float> TemplateFields::Floats(std::string_view name) const {
  std::vector<float> out;
  const json* f = Field(name);
  if (!f) return out;
  if (!f->is_array()) {
    Warn(name, "is not a list");
    return out;
  }
  for (const auto& v : *f) {
    if (v.is_number())
      out.push_back(v.get<float>());
    else
      Warn(name, "has an entry that is not a number");
  }
  return out;
}

GameObject* TemplateFields::Object(std::string_view name) const {
  const json* f = Field(name);
  if (!f) return nullptr;
  if (!f->is_string()) {
    Warn(name, "is not an object path");
    return nullptr;
  }
  const std::string path = f->get<std::string>();
  GameObject* found = nullptr;
  // The slash only selects the starting object and is cut off before the search: "/Popup/Ok" looks
  // for "Popup/Ok" below m_root.
  if (!path.empty() && path.front() == '/')
    found = m_root.Find(std::string_view(path).substr(1));
  else
    found = m_self.Find(path);
  if (!found) Warn(name, "names no object: \"" + path + "\"");
  return found;
}

}  // namespace engine
