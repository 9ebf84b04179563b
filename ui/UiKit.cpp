/*
 * Assembles window parts from plain game objects with image, text and button components. The
 * larger parts are made of the smaller ones: the close button is a button, which is a panel with a
 * label in it. The helpers return references to objects that their parent owns.
 */
#include "ui/UiKit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace uikit {

engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& o = parent.AddChild(name);
  o.Transform().StretchToParent();
  return o;
}

engine::GameObject& Dim(engine::GameObject& parent) {
  engine::GameObject& dim = Stretched(parent, "Dim");
  auto& image = dim.AddComponent<engine::Image>();
  image.color = kDim;
  // Catches the clicks that would otherwise reach what lies behind the popup.
  image.raycastTarget = true;
  return dim;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 position, engine::Color color, float radius) {
  engine::GameObject& panel = parent.AddChild(name);
  panel.Transform().SetSize(size);
  panel.Transform().anchoredPosition = position;
  auto& image = panel.AddComponent<engine::Image>();
  image.type = engine::Image::Type::RoundedRect;
  image.cornerRadius = radius;
  image.color = color;
  return panel;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, int size,
                    engine::Vector2 boxSize, engine::Vector2 position, engine::Color color, bool bold) {
  engine::GameObject& o = parent.AddChild(name);
  o.Transform().SetSize(boxSize);
  o.Transform().anchoredPosition = position;
  auto& label = o.AddComponent<engine::Text>();
  label.SetFont(bold ? "Bold" : "Default");
  label.SetFontSize(size);
  label.SetWrap(true);
  label.color = color;
  // The text lets clicks through, so a label laid over a button does not block it.
  label.raycastTarget = false;
  label.SetText(text);
  return label;
}

engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& text,
                           engine::Vector2 size, engine::Vector2 position, engine::Color color) {
  // A radius of half the height rounds the ends fully; a 64 by 64 button becomes a circle.
  engine::GameObject& o = Panel(parent, name, size, position, color, size.y / 2);
  auto& button = o.AddComponent<engine::Button>();
  // The label box is as large as the button and centred on it.
  Label(o, "Label", text, 32, size, {0, 0}, engine::Color::White(), true);
  return button;
}

engine::Button& CloseButton(engine::GameObject& panel) {
  // Positions count from the panel's centre. On a 600 by 400 panel the button sits at (280, 180)
  // and, being 64 wide, reaches 12 units past the top and right edges.
  const engine::Vector2 size = panel.Transform().Size();
  engine::Button& close =
      MakeButton(panel, "Close", "X", {64, 64}, {size.x / 2 - 20, size.y / 2 - 20}, kAlert);
  return close;
}

}  // namespace uikit
