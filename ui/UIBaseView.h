#pragma once
// Base of every cash view the view controller creates. A view reads its
// parameters in InitView, redraws in RefreshView after new server data, and
// closes itself through CloseView.

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "ui/ENUM_VIEWS.h"
#include "ui/ViewParams.h"

namespace engine {
class Text;
}

class UIBaseView : public engine::Behaviour {
 public:
  engine::Text* labTitle = nullptr;  // optional title
  ENUM_VIEWS eNUM = ENUM_VIEWS::MAIN_SHOP_CITY;

  virtual void InitView(ENUM_VIEWS id, const ViewParams& dic);
  virtual void InitView(ENUM_VIEWS id);
  virtual void RefreshView() {}
  // Removes the view from the controller and destroys it.
  virtual void CloseView();

  // Stores the id, sets the title to its description and pushes the view
  // onto the controller's stack.
  void InitTitle(ENUM_VIEWS id);
  // The close button: the close cue, then CloseView.
  void OnCloseClick();

  // The standard windows name their title in the template ("labTitle").
  void ReadFields(const engine::TemplateFields& fields) override;

  // The paths of the children the view looked for in its template and did
  // not find (each also logged); empty for a sound template.
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  // The top object of the view's template (set by the controller).
  engine::GameObject* rootObject = nullptr;
  [[nodiscard]] engine::GameObject& Root() const { return rootObject ? *rootObject : GetGameObject(); }

 protected:
  std::vector<std::string> m_missing;  // filled by the view's ViewBinder

 private:
  bool m_closing = false;
};
