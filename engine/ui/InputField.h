#pragma once
// A one-line text field. A tap focuses it (the platform then starts text
// input at the field, the on-screen keyboard on phones); typed and pasted
// text is inserted at the caret, Backspace/Delete remove around it,
// Left/Right/Home/End move it, Enter or a tap elsewhere ends the edit.
// An IME's composition is shown at the caret until it is committed.
// Content types filter what may be typed; the character limit counts
// code points. Needs a raycast target on its object (an Image) and a child
// Text for the content; a second child Text shows the placeholder while
// the field is empty.
//
// Template fields: "contentType" ("standard", "email", "digits"),
// "characterLimit", "placeholder", "textChild", "placeholderChild".

#include <string>

#include "core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Text;

class InputField : public Behaviour, public IPointerClickHandler, public ITextReceiver {
 public:
  enum class ContentType { Standard, EmailAddress, IntegerNumber };

  Event<const std::string&> onValueChanged;  // after every change by the player
  Event<const std::string&> onEndEdit;       // when the field loses focus

  // Sets the content (cut to the limit and filtered); raises no event.
  void SetText(std::string text);
  [[nodiscard]] const std::string& GetText() const { return m_text; }
  void SetPlaceholder(std::string text);
  void SetContentType(ContentType type);
  [[nodiscard]] ContentType GetContentType() const { return m_contentType; }
  // 0 = no limit.
  void SetCharacterLimit(int codePoints);
  [[nodiscard]] int CharacterLimit() const { return m_limit; }
  void SetInteractable(bool on);
  [[nodiscard]] bool Interactable() const { return m_interactable; }
  void SetTextComponent(Text* text) {
    m_textComponent = text;
    Refresh();
  }
  void SetPlaceholderComponent(Text* text) {
    m_placeholderComponent = text;
    Refresh();
  }

  [[nodiscard]] bool IsFocused() const { return m_focused; }
  // Focus as a tap does (when interactable and in a live scene).
  void ActivateInputField();
  void DeactivateInputField();
  // Caret position in code points from the start.
  [[nodiscard]] int CaretPosition() const { return m_caret; }
  // What the content label shows now (text, composition and caret).
  [[nodiscard]] std::string DisplayedText() const;

  // Whether a character may be typed into a field of the type at this point.
  [[nodiscard]] static bool Accepts(ContentType type, char32_t c, const std::u32string& before);

  void ReadFields(const TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& e) override;

  void ReceiveText(const std::string& utf8) override;
  void ReceiveComposition(const std::string& utf8) override;
  void ReceiveKey(EditKey key) override;
  void FocusChanged(bool focused) override;
  [[nodiscard]] Rect FieldScreenRect() const override;
  [[nodiscard]] bool OwnsObject(const GameObject* object) const override;

 private:
  void Refresh();
  void Changed();
  TextInput* Input() const;

  std::u32string m_chars;  // the content as code points
  std::string m_text;      // the same as UTF-8
  std::string m_composition;
  std::string m_placeholder;
  std::string m_textChild = "Text", m_placeholderChild = "Placeholder";
  ContentType m_contentType = ContentType::Standard;
  int m_limit = 0;
  int m_caret = 0;
  bool m_interactable = true;
  bool m_focused = false;
  bool m_caretShown = true;
  float m_blinkTime = 0;
  Text* m_textComponent = nullptr;
  Text* m_placeholderComponent = nullptr;
};

}  // namespace engine
