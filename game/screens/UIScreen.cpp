/*
 * Reads a screen's id and the objects that slide with it from its template; an id set by a
 * subclass constructor stays when the template gives none.
 */
#include "game/screens/UIScreen.h"

#include <nlohmann/json.hpp>

#include "engine/templates/TemplateFields.h"

namespace game {

void UIScreen::ReadFields(const engine::TemplateFields& fields) {
  id = fields.String("id", id);
  // Clearing first makes a repeated read replace the list instead of doubling it.
  worldObjects.clear();
  const auto& raw = fields.Raw();
  if (auto it = raw.find("worldObjects"); it != raw.end() && it->is_array()) {
    for (const auto& path : *it) {
      if (!path.is_string()) continue;
      if (auto* object = fields.Self().Find(path.get<std::string>())) worldObjects.push_back(object);
    }
  }
}

}  // namespace game
