#pragma once
// Routes typed text to the focused text field. The platform (SDL text
// input and editing events, the editing keys, paste) and the injection
// calls take the same path, so tests and the automation port type as a
// player does. Focusing a field asks the platform for text input at the
// field's rectangle (the on-screen keyboard on phones); losing focus ends it.

#include <functional>
#include <string>

#include "engine/core/Rect.h"

namespace engine {

class GameObject;

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter, Paste };

// What a focusable field offers the text input.
class ITextReceiver {
 public:
  virtual ~ITextReceiver() = default;
  virtual void ReceiveText(const std::string& utf8) = 0;
  // The IME's composition in progress (not yet committed); empty when none.
  virtual void ReceiveComposition(const std::string& utf8) = 0;
  virtual void ReceiveKey(EditKey key) = 0;
  virtual void FocusChanged(bool focused) = 0;
  [[nodiscard]] virtual Rect FieldScreenRect() const = 0;
  // A press on this object (or one below the field) keeps the focus.
  [[nodiscard]] virtual bool OwnsObject(const GameObject* object) const = 0;
};

class TextInput {
 public:
  struct PlatformHooks {
    std::function<void(const Rect&)> start;  // begin text input at this screen rectangle
    std::function<void()> stop;
    std::function<std::string()> clipboard;
  };
  void SetPlatformHooks(PlatformHooks hooks) { m_hooks = std::move(hooks); }

  // Focus moves to the receiver (null: no field has focus).
  void Focus(ITextReceiver* receiver);
  [[nodiscard]] ITextReceiver* Focused() const { return m_focused; }
  // A press that hit this object (null: nothing): a press outside the focused field ends its edit.
  void PointerPressed(const GameObject* hit);
  // A receiver being destroyed gives up focus.
  void Forget(const ITextReceiver& receiver);

  // Committed text, composition, editing keys: to the focused field, else dropped.
  void InjectText(const std::string& utf8);
  void InjectComposition(const std::string& utf8);
  void InjectKey(EditKey key);
  // The clipboard text (empty when there is none).
  [[nodiscard]] std::string Clipboard() const { return m_hooks.clipboard ? m_hooks.clipboard() : ""; }

 private:
  ITextReceiver* m_focused = nullptr;
  PlatformHooks m_hooks;
};

}  // namespace engine
