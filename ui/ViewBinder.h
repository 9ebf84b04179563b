#pragma once
// Binds a view to the named children of its template. A view's layout lives
// only in its template; the view finds the children it needs by their path
// from its own object ("Panel/btnVideo/Label"), connects the buttons and sets
// the texts. A child the template lacks is logged once with the template and
// the path, and noted, and that part of the view stays inert: never a crash.
//
//   void UIGiftView::Awake() {
//     ViewBinder bind(*this, m_missing);
//     labAmount = bind.Text("Panel/Amount");
//     bind.Click("Panel/btnClaim", [this] { Claim(); });
//   }

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ViewBinder {
 public:
  // Paths are looked up from owner's object; misses are appended to missing.
  ViewBinder(const engine::Component& owner, std::vector<std::string>& missing);

  // The child at path, or null (logged).
  engine::GameObject* Object(std::string_view path);
  // The child's component of type T, or null (logged).
  template <typename T>
  T* Get(std::string_view path) {
    engine::GameObject* o = Object(path);
    if (o == nullptr) return nullptr;
    T* t = o->GetComponent<T>();
    if (t == nullptr) Miss(path, "has no such component");
    return t;
  }
  engine::Text* Text(std::string_view path);
  // The button at path, connected to onClick for the view's life; null (logged) when missing.
  engine::Button* Click(std::string_view path, std::function<void()> onClick);

 private:
  void Miss(std::string_view path, std::string_view what);

  const engine::GameObject& m_top;
  std::vector<std::string>& m_missing;
};
