/*
 * Keeps an edited line as code points with a caret index into them, and derives its UTF-8 copy
 * from them. Input arrives through the Receive methods: accepted typing and deletions end in
 * Changed, which re-encodes the text and raises onValueChanged, while SetText replaces the content
 * without an event. Both paths reach Refresh, which writes the labels. Focus is requested from the
 * TextInput, and m_focused changes in FocusChanged alone.
 */
#include "engine/ui/InputField.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kBlinkSeconds = 0.5f;

// Decodes UTF-8; malformed bytes are dropped.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a sequence. C3 A9 has one: 3 from the lead, then (3 << 6) | 0x29 = 0xE9.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the string loses its lead byte here, so the loop below
    // never reads past the end.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // Surrogates and values above 0x10FFFF are not characters, so they are dropped even when their
    // bytes are well formed.
    if (ok && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) out.push_back(cp);
  }
  return out;
}

std::string Encode(const std::u32string& s) {
  std::string out;
  // The ranges choose one to four bytes; 0x20AC falls in the third and becomes E2 82 AC.
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

bool InputField::Accepts(ContentType type, char32_t c, const std::u32string& before) {
  if (c < 0x20 || c == 0x7F) return false;  // one line: no control characters
  switch (type) {
    case ContentType::Standard:
      return true;
    case ContentType::IntegerNumber:
      return c >= '0' && c <= '9';
    case ContentType::EmailAddress: {
      if (c > 0x7E || c == ' ') return false;
      // One "@" at most.
      if (c == '@') return before.find(U'@') == std::u32string::npos;
      return true;
    }
  }
  return false;
}

void InputField::SetText(std::string text) {
  const std::u32string in = Decode(text);
  m_chars.clear();
  // The filter sees what has been kept so far, and rejected characters do not use up the limit:
  // with digits and a limit of 3, "1a234" becomes "123".
  for (char32_t c : in) {
    if (m_limit > 0 && static_cast<int>(m_chars.size()) >= m_limit) break;
    if (Accepts(m_contentType, c, m_chars)) m_chars.push_back(c);
  }
  m_text = Encode(m_chars);
  m_caret = static_cast<int>(m_chars.size());
  Refresh();
}

void InputField::SetPlaceholder(std::string text) {
  m_placeholder = std::move(text);
  Refresh();
}

void InputField::SetContentType(ContentType type) {
  m_contentType = type;
  // Passing the current text through SetText again removes what the new type refuses; it also
  // moves the caret to the end.
  SetText(m_text);
}

void InputField::SetCharacterLimit(int codePoints) {
  m_limit = codePoints < 0 ? 0 : codePoints;
  SetText(m_text);
}

void InputField::SetInteractable(bool on) {
  m_interactable = on;
  if (!on) DeactivateInputField();
}

TextInput* InputField::Input() const {
  Engine* engine = GetEngine();
  return engine ? &engine->GetTextInput() : nullptr;
}

void InputField::ActivateInputField() {
  // An inactive or non-interactable field must not take the focus, whether asked by a tap or by
  // code.
  if (!m_interactable || !GetGameObject().ActiveInHierarchy()) return;
  if (TextInput* input = Input()) input->Focus(this);
}

void InputField::DeactivateInputField() {
  TextInput* input = Input();
  // The check keeps a field that is being disabled from ending the edit of another one.
  if (input && input->Focused() == this) input->Focus(nullptr);
}

std::string InputField::DisplayedText() const {
  if (!m_focused) return m_text;
  // Relies on m_caret staying within 0..m_chars.size(), as substr throws beyond the end. With
  // "abc", caret 1 and composition "x" the result is "ax|bc".
  const std::u32string before = m_chars.substr(0, static_cast<std::size_t>(m_caret));
  const std::u32string after = m_chars.substr(static_cast<std::size_t>(m_caret));
  return Encode(before) + m_composition + (m_caretShown ? "|" : "") + Encode(after);
}

void InputField::ReadFields(const TemplateFields& fields) {
  const std::string type = fields.String("contentType", "standard");
  m_contentType = type == "email"    ? ContentType::EmailAddress
                  : type == "digits" ? ContentType::IntegerNumber
                                     : ContentType::Standard;
  // A negative limit is stored as it is and acts like 0, because the limit checks test for m_limit
  // > 0.
  m_limit = fields.Int("characterLimit", 0);
  m_placeholder = fields.String("placeholder", "");
  m_textChild = fields.String("textChild", m_textChild);
  m_placeholderChild = fields.String("placeholderChild", m_placeholderChild);
}

void InputField::Awake() {
  // A label already set through SetTextComponent wins over the lookup by child name.
  if (!m_textComponent) {
    if (GameObject* o = GetGameObject().Find(m_textChild)) m_textComponent = o->GetComponent<Text>();
  }
  if (!m_placeholderComponent) {
    if (GameObject* o = GetGameObject().Find(m_placeholderChild))
      m_placeholderComponent = o->GetComponent<Text>();
  }
  Refresh();
}

void InputField::Update() {
  if (!m_focused) return;
  m_blinkTime += GetClock().UnscaledDeltaTime();
  if (m_blinkTime >= kBlinkSeconds) {
    // Restarting from zero means a long frame flips the caret once, not several times.
    m_blinkTime = 0;
    m_caretShown = !m_caretShown;
    Refresh();
  }
}

void InputField::OnDisable() {
  DeactivateInputField();
}

void InputField::OnDestroy() {
  // Focus handed the TextInput a pointer to this field, so it has to be told before the field goes
  // away.
  if (TextInput* input = Input()) input->Forget(*this);
}

void InputField::OnPointerClick(PointerEventData& e) {
  (void)e;
  ActivateInputField();
}

void InputField::ReceiveText(const std::string& utf8) {
  // Incoming text takes the place of the composition, which would otherwise show next to it.
  m_composition.clear();
  bool changed = false;
  for (char32_t c : Decode(utf8)) {
    if (c == '\n' || c == '\r') continue;  // a pasted line break does not end the edit
    if (m_limit > 0 && static_cast<int>(m_chars.size()) >= m_limit) break;
    // Accepts gets the whole content, not just the part before the caret, so a second "@" is
    // refused on either side of the first.
    if (!Accepts(m_contentType, c, m_chars)) continue;
    m_chars.insert(m_chars.begin() + m_caret, c);
    ++m_caret;
    changed = true;
  }
  // One event covers the whole string, however many characters went in. Without a change the
  // labels still need redrawing, since the composition was cleared.
  if (changed)
    Changed();
  else
    Refresh();
}

void InputField::ReceiveComposition(const std::string& utf8) {
  m_composition = utf8;
  Refresh();
}

void InputField::ReceiveKey(EditKey key) {
  const int size = static_cast<int>(m_chars.size());
  switch (key) {
    case EditKey::Backspace:
      if (m_caret > 0) {
        // Indexes count code points, so one erase removes a whole character of the UTF-8 text.
        m_chars.erase(static_cast<std::size_t>(m_caret - 1), 1);
        --m_caret;
        Changed();
      }
      return;
    case EditKey::Delete:
      if (m_caret < size) {
        m_chars.erase(static_cast<std::size_t>(m_caret), 1);
        Changed();
      }
      return;
    case EditKey::Left:
      m_caret = m_caret > 0 ? m_caret - 1 : 0;
      break;
    case EditKey::Right:
      m_caret = m_caret < size ? m_caret + 1 : size;
      break;
    case EditKey::Home:
      m_caret = 0;
      break;
    case EditKey::End:
      m_caret = size;
      break;
    case EditKey::Enter:
      DeactivateInputField();
      return;
    case EditKey::Paste:
      return;  // the text input turns paste into text
  }
  // Reached by caret moves: the caret shows at once at its new place instead of staying hidden for
  // the rest of a blink.
  m_caretShown = true;
  m_blinkTime = 0;
  Refresh();
}

void InputField::FocusChanged(bool focused) {
  // Set before Refresh, because DisplayedText leaves out caret and composition when the field is
  // unfocused.
  m_focused = focused;
  m_composition.clear();
  m_caretShown = true;
  m_blinkTime = 0;
  if (focused) m_caret = static_cast<int>(m_chars.size());
  Refresh();
  // Raised last, so handlers find the field already unfocused and its labels up to date.
  if (!focused) onEndEdit.Invoke(m_text);
}

Rect InputField::FieldScreenRect() const {
  return GetGameObject().Transform().ScreenRect();
}

bool InputField::OwnsObject(const GameObject* object) const {
  // The walk starts at the object itself, so the field's own object counts as well as its
  // descendants; null gives false.
  for (const GameObject* o = object; o; o = o->Parent())
    if (o == &GetGameObject()) return true;
  return false;
}

void InputField::Changed() {
  // m_text has to be rebuilt before the event, which passes it to the listeners.
  m_text = Encode(m_chars);
  m_caretShown = true;
  m_blinkTime = 0;
  Refresh();
  onValueChanged.Invoke(m_text);
}

void InputField::Refresh() {
  if (m_textComponent) m_textComponent->SetText(DisplayedText());
  if (m_placeholderComponent) {
    m_placeholderComponent->SetText(m_placeholder);
    // An unfinished composition hides the placeholder too, although m_chars is still empty.
    m_placeholderComponent->GetGameObject().SetActive(m_chars.empty() && m_composition.empty());
  }
}

}  // namespace engine
