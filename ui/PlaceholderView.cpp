/*
 * Builds a simple titled panel in code for a view, and passes control on when it closes. Both
 * buttons lead to OnCloseClick, and CloseView runs the callback that InitView took from the
 * parameters.
 */
#include "ui/PlaceholderView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

engine::GameObject& PlaceholderView::Build(engine::GameObject& parent, const std::string& templatePath) {
  // Names the root after the last path part: "Prefabs/ShareView" becomes "ShareView". Without a
  // slash, npos + 1 is 0 and the whole path is used.
  engine::GameObject& root = uikit::Stretched(parent, templatePath.substr(templatePath.rfind('/') + 1));
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {600, 420});
  auto& view = root.AddComponent<PlaceholderView>();
  view.labTitle = &uikit::Label(panel, "Title", "", 40, {520, 60}, {0, 150}, uikit::kInk, true);
  engine::Button& ok = uikit::MakeButton(panel, "Ok", "OK", {240, 84}, {0, -130}, uikit::kGreen);
  ok.onClick.ConnectForever([&view] { view.OnCloseClick(); });
  engine::Button& close = uikit::CloseButton(panel);
  close.onClick.ConnectForever([&view] { view.OnCloseClick(); });
  return root;
}

void PlaceholderView::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  m_onClose = dic.GetAction("gameCallback");
  // "gameCallback" wins if both are given.
  if (!m_onClose) m_onClose = dic.GetAction("callback");
}

void PlaceholderView::CloseView() {
  // Taken out of the member before the base class closes the view, so the callback runs last,
  // needs nothing from the view, and cannot run a second time.
  auto onClose = std::move(m_onClose);
  m_onClose = nullptr;
  UIBaseView::CloseView();
  if (onClose) onClose();
}
