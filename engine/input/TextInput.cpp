/*
 * Keeps at most one focused receiver, hands it text, compositions and keys, and switches the
 * platform's text input on or off through the hooks as focus changes.
 */
#include "engine/input/TextInput.h"

namespace engine {

void TextInput::Focus(ITextReceiver* receiver) {
  if (receiver == m_focused) return;
  ITextReceiver* previous = m_focused;
  // Stored before either field is told, so Focused() already gives the new receiver inside
  // FocusChanged.
  m_focused = receiver;
  if (previous) previous->FocusChanged(false);
  if (m_focused) {
    if (m_hooks.start) m_hooks.start(m_focused->FieldScreenRect());
    m_focused->FocusChanged(true);
  } else if (m_hooks.stop) {
    m_hooks.stop();
  }
}

void TextInput::PointerPressed(const GameObject* hit) {
  if (m_focused && !m_focused->OwnsObject(hit)) Focus(nullptr);
}

// The receiver is being destroyed, so it gets no FocusChanged call.
void TextInput::Forget(const ITextReceiver& receiver) {
  if (m_focused != &receiver) return;
  m_focused = nullptr;
  if (m_hooks.stop) m_hooks.stop();
}

void TextInput::InjectText(const std::string& utf8) {
  if (m_focused && !utf8.empty()) m_focused->ReceiveText(utf8);
}

void TextInput::InjectComposition(const std::string& utf8) {
  if (m_focused) m_focused->ReceiveComposition(utf8);
}

void TextInput::InjectKey(EditKey key) {
  if (!m_focused) return;
  // Paste reaches the field as ordinary text, never as a key.
  if (key == EditKey::Paste) {
    const std::string text = Clipboard();
    if (!text.empty()) m_focused->ReceiveText(text);
    return;
  }
  m_focused->ReceiveKey(key);
}

}  // namespace engine
