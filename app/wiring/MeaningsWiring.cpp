/*
 * Loads the table of word meanings once and, if it can be used, hooks a handler into the word list
 * that shows a tapped word's meaning in a text panel. If loading or parsing fails, no hook is set.
 * The handler borrows the table through a plain pointer, so the hook must go before the table
 * does.
 */
#include "app/wiring/MeaningsWiring.h"

#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "core/Log.h"
#include "game/TextUtil.h"
#include "game/WordSearchController.h"
#include "game/meanings/WordMeanings.h"
#include "game/screens/TextPanel.h"
#include "game/wordlist/WordListItem.h"

MeaningsWiring::MeaningsWiring(const AppServices& /*services*/) {
  const auto text = ResourceText::Load("Words/meanings.json");
  // Logged as it stands when there is no text, because Parse then never runs to replace it.
  std::string error = "the file is missing";
  auto meanings = text ? game::WordMeanings::Parse(*text, error) : std::nullopt;
  if (!meanings) {
    wslog::Error("[MeaningsWiring] Words/meanings.json cannot be used (", error, "); word meanings are off.");
    return;
  }
  m_meanings = std::make_unique<game::WordMeanings>(std::move(*meanings));
  const game::WordMeanings* table = m_meanings.get();
  m_hooks.Set(&game::WordListItem::SetOnTapped,
              game::WordListItem::Tapped([table](const std::string& key, const std::string& word) {
                auto* controller =
                    game::WordSearchController::Exists() ? game::WordSearchController::Instance() : nullptr;
                // Only a found word gives its meaning away.
                if (controller == nullptr || !controller->IsWordFound(key)) return;
                game::TextPanel* panel = game::TextPanel::Find("meaning");
                if (panel == nullptr) return;
                const auto meaning = table->Find(word);
                // A found word without an entry still opens the panel, with the "meaning_none"
                // text.
                panel->Show(game::TextUtil::ToUpper(word), meaning ? *meaning : LocalizeUtil::GetText("meaning_none"),
                            LocalizeUtil::GetText("meaning_close"));
              }));
}

MeaningsWiring::~MeaningsWiring() {
  m_hooks.RestoreAll();
  m_meanings.reset();
}
