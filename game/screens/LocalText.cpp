/*
 * Fills labels by key from a shared lookup function, with a fallback wherever it gives no text.
 * Each label adds itself to one list while it lives, which is how RefreshAll reaches them all
 * after a language change.
 */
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
  // Built on first use, so it exists before the first label registers.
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
  // The lookup must not create or destroy labels, as that would change the list during the loop.
  for (LocalText* text : All()) text->Refresh();
}

std::string LocalText::Lookup(const std::string& key, const std::string& fallback) {
  std::string text = s_texts ? s_texts(key) : std::string();
  return text.empty() ? fallback : text;
}

std::string LocalText::Format(const std::string& key, const std::string& fallbackFormat,
                              const std::vector<std::string>& args) {
  const std::string format = Lookup(key, fallbackFormat);
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const std::size_t close = format.find('}', i);
      const std::string index = close == std::string::npos ? "" : format.substr(i + 1, close - i - 1);
      // Accepts one or two digits. "{0} of {1}" with the single argument "3" gives "3 of {1}": an
      // unmatched placeholder is copied as it stands, and inserted text is not scanned again.
      if (!index.empty() && index.size() < 3 &&
          std::all_of(index.begin(), index.end(), [](unsigned char c) { return std::isdigit(c); })) {
        const auto n = static_cast<std::size_t>(std::stoi(index));
        if (n < args.size()) {
          out += args[n];
          i = close;
          continue;
        }
      }
    }
    out.push_back(format[i]);
  }
  return out;
}

std::string LocalText::NameText(const std::string& prefix, const std::string& name) {
  std::string key = prefix;
  // "Very Hard" becomes the prefix plus "very_hard".
  for (unsigned char c : name) key += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
  return Lookup(key, name);
}

void LocalText::ReadFields(const engine::TemplateFields& fields) {
  key = fields.String("key", key);
}

void LocalText::Awake() {
  m_text = GetGameObject().GetComponent<engine::Text>();
  // Saved before Refresh overwrites it, as the later fallback.
  if (m_text != nullptr) m_templateText = m_text->GetText();
  Refresh();
}

void LocalText::Refresh() {
  if (m_text == nullptr || key.empty()) return;
  m_text->SetText(Lookup(key, m_templateText));
}

}  // namespace game
