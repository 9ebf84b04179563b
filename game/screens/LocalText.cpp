#include "game/screens/LocalText.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Text.h"

namespace game {
namespace {
std::vector<LocalText*>& All() {
  static std::vector<LocalText*> all;
  return all;
}
}  // namespace

LocalText::LocalText() {
  All().push_back(this);
}

LocalText::~LocalText() {
  auto& all = All();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void LocalText::RefreshAll() {
  for (LocalText* text : All()) text->Refresh();
}

std::string LocalText::Lookup(const std::string& key, const std::string& fallback) {
  std::string text = s_texts ? s_texts(key) : std::string();
  return text.empty() ? fallback : text;
}

std::string LocalText::NameText(const std::string& prefix, const std::string& name) {
  std::string key = prefix;
  for (unsigned char c : name) key += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
  return Lookup(key, name);
}

void LocalText::ReadFields(const engine::TemplateFields& fields) {
  key = fields.String("key", key);
}

void LocalText::Awake() {
  m_text = GetGameObject().GetComponent<engine::Text>();
  if (m_text != nullptr) m_templateText = m_text->GetText();
  Refresh();
}

void LocalText::Refresh() {
  if (m_text == nullptr || key.empty()) return;
  m_text->SetText(Lookup(key, m_templateText));
}

}  // namespace game
