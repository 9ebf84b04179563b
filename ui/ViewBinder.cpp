/*
 * Looks up template children by path and reports what is absent. Each lookup goes through Object,
 * so a miss ends up in the view's own list and the caller gets null, which it has to check before
 * use.
 */
#include "ui/ViewBinder.h"

#include <utility>

#include "core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Only references are kept, so the binder must not outlive the owner's object or the list.
ViewBinder::ViewBinder(const engine::Component& owner, std::vector<std::string>& missing)
    : m_top(owner.GetGameObject()), m_missing(missing) {}

void ViewBinder::Miss(std::string_view path, std::string_view what) {
  std::string entry(path);
  // Entries are compared by path alone, so a path is reported once whatever the reason.
  for (const std::string& known : m_missing)
    if (known == entry) return;  // said once
  m_missing.push_back(entry);
  wslog::Error("[ViewBinder] The template of ", m_top.Name(), ": \"", entry, "\" ", what,
               "; that part of the view does nothing.");
}

engine::GameObject* ViewBinder::Object(std::string_view path) {
  engine::GameObject* o = m_top.Find(path);
  if (o == nullptr) Miss(path, "is missing");
  return o;
}

engine::Text* ViewBinder::Text(std::string_view path) {
  return Get<engine::Text>(path);
}

engine::Button* ViewBinder::Click(std::string_view path, std::function<void()> onClick) {
  engine::Button* button = Get<engine::Button>(path);
  if (button != nullptr) button->onClick.ConnectForever(std::move(onClick));
  return button;
}
