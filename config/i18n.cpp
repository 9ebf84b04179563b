/*
 * Puts localised text, font and colour on labels. Awake and Setup both end in Apply, which finds
 * the label, styles it and then lets Fill write the text; ResetText goes to Fill alone and so
 * leaves font and colour as they are.
 */
#include "config/i18n.h"

#include "config/ConfigFileMgr.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Text.h"

void SetUIText(engine::Text& label, const std::string& key) {
  label.SetText(ConfigFileMgr::GetContentByKey(key));
}

void SetArabicUIText(engine::Text& label, const std::string& key, bool wrap) {
  // Wrapping is only switched on here: false leaves the label's current setting.
  if (wrap) label.SetWrap(true);
  label.SetText(ConfigFileMgr::GetContentByKey(key));
}

void SetUGUIText(engine::Text& label, const std::string& text, bool wrap) {
  if (wrap && ConfigFileMgr::IsArabic()) label.SetWrap(true);
  label.SetText(text);
}

std::string i18n::FontFor(int language) {
  if (language == 6 || language == 40 || language == 41) return kChineseFont;
  if (language == static_cast<int>(Const::language::English)) return kEnglishFont;
  return {};
}

void i18n::ReadFields(const engine::TemplateFields& fields) {
  m_tag = fields.String("tag", m_tag);
  m_colorType = fields.Int("colorType", m_colorType);
  m_arabicLineWrapping = fields.Bool("arabicLineWrapping", m_arabicLineWrapping);
  if (fields.Has("text")) m_text = fields.ComponentRef<engine::Text>("text");
}

void i18n::Awake() {
  Apply();
}

void i18n::Setup(const std::string& key, int colorType) {
  m_tag = key;
  m_colorType = colorType;
  Apply();
}

void i18n::Apply() {
  // An assigned label wins; one found here is kept for later calls.
  if (m_text == nullptr) m_text = GetGameObject().GetComponent<engine::Text>();
  if (m_text == nullptr) {
    wslog::Warning("[i18n] No label on ", GetGameObject().Path());
    return;
  }
  const std::string font = FontFor(ConfigFileMgr::GetLanguageEnum());
  // FontFor returns an empty name for languages it has no font for, and the label then keeps its
  // own.
  if (!font.empty()) m_text->SetFont(font);
  if (m_colorType >= 0) {
    const UiColor c = ColorPalette::GetColor(m_colorType);
    m_text->color = {c.r, c.g, c.b, c.a};
  }
  // Without a key the label keeps the text it already has.
  if (!m_tag.empty()) Fill(true);
}

void i18n::ResetText() {
  if (m_tag.empty()) {
    wslog::Warning("[i18n] NullOrEmpty ", m_tag);
    return;
  }
  Fill(true);
}

void i18n::Fill(bool logErrors) {
  if (m_text == nullptr) return;
  // A missing key is only logged; whatever the table returns for it is still written to the label.
  if (!ConfigFileMgr::HasKey(m_tag) && logErrors) wslog::Warning("[i18n] content missing ", m_tag);
  if (m_arabicLineWrapping) {
    SetArabicUIText(*m_text, m_tag, true);
  } else {
    SetUIText(*m_text, m_tag);
  }
}
