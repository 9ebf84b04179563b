/*
 * Counts a button's clicks while enabled and writes the number into a label. OnEnable makes the
 * connection and OnDisable drops it, but the count is kept, so it goes on after re-enabling.
 */
#include "engine/ui/ClickCounter.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

void ClickCounter::ReadFields(const TemplateFields& fields) {
  button = fields.ComponentRef<Button>("button");
  label = fields.ComponentRef<Text>("label");
  format = fields.String("format", format);
}

void ClickCounter::OnEnable() {
  if (!button) button = GetGameObject().GetComponentInChildren<Button>();
  if (button) m_connection = button->onClick.Connect([this] { Clicked(); });
}

void ClickCounter::OnDisable() {
  m_connection.Disconnect();
}

void ClickCounter::Clicked() {
  ++m_count;
  if (!label) return;
  std::string text = format;
  const std::size_t at = text.find("{0}");
  // Only the first placeholder is replaced; a format without one is shown as it stands.
  if (at != std::string::npos) text.replace(at, 3, std::to_string(m_count));
  label->SetText(text);
}

}  // namespace engine
