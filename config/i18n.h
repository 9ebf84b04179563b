#pragma once
// The localised label component: sets the language's font on its label
// (Chinese: "fonts/hkhbtj", English: "fonts/DIMBO REGULAR"; the app maps
// both names to installed fonts) and fills it from the text table by key.

#include <string>

#include "config/ColorPalette.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

class i18n : public engine::Behaviour {
 public:
  static constexpr const char* kChineseFont = "fonts/hkhbtj";
  static constexpr const char* kEnglishFont = "fonts/DIMBO REGULAR";

  std::string m_tag;               // the text key
  engine::Text* m_text = nullptr;  // the label (default: the Text on this object)
  int m_colorType = -1;            // a ColorPalette type; -1 keeps the label's colour
  bool m_arabicLineWrapping = false;

  // The font resource for a language number; empty leaves the font alone.
  [[nodiscard]] static std::string FontFor(int language);
  [[nodiscard]] static UiColor GetColor(ColorPalette::ColorType type) { return ColorPalette::GetColor(type); }
  [[nodiscard]] static UiColor GetColor(int r, int g, int b) { return ColorPalette::GetColor(r, g, b); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void ResetText();
  // For labels built in code: sets the key and colour, then fills the label.
  void Setup(const std::string& key, int colorType = -1);

 private:
  void Apply();
  void Fill(bool logErrors);
};

// Writes a text-table entry into a label.
void SetUIText(engine::Text& label, const std::string& key);
// The same for texts that may be Arabic: the text renderer shapes them; with
// wrap the label wraps its lines at its width.
void SetArabicUIText(engine::Text& label, const std::string& key, bool wrap);
// A literal text; shaped like SetArabicUIText when the device language is Arabic.
void SetUGUIText(engine::Text& label, const std::string& text, bool wrap);
