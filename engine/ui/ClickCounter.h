#pragma once

#include <string>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Button;
class Text;

// Counts clicks of a button and shows the count in a text: the smallest
// interactive view, used to check templates and input end to end.
// Template fields: "button", "label" (object paths), "format" ("{0}" is
// replaced by the count; default "Clicked {0}").
class ClickCounter : public Behaviour {
 public:
  Button* button = nullptr;
  Text* label = nullptr;
  std::string format = "Clicked {0}";

  [[nodiscard]] int Count() const { return m_count; }

  void ReadFields(const TemplateFields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Clicked();
  int m_count = 0;
  ScopedConnection m_connection;
};

}  // namespace engine
