/*
 * Turns a live object tree into ordered JSON. Write starts Object at the top, and Object calls
 * itself for each child, passing the same top down so that references are written relative to the
 * whole template. Components of the engine types handled here are written with their properties,
 * while others are looked up in the template registry by RegisteredName. Values equal to certain
 * defaults are left out to keep the output short.
 */
#include "ui/kit/TemplateWriter.h"

#include <cstdio>
#include <typeinfo>

#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Hex(const engine::Color& c) {
  // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128, written as 80. Channels
  // are expected in 0 to 1, since nothing is clamped here.
  auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

Json Vec(engine::Vector2 v) {
  return Json::array({v.x, v.y});
}

const char* ImageType(engine::Image::Type t) {
  switch (t) {
    case engine::Image::Type::Sliced:
      return "Sliced";
    case engine::Image::Type::Filled:
      return "Filled";
    case engine::Image::Type::RoundedRect:
      return "RoundedRect";
    default:
      return "Simple";
  }
}

const char* FillMethod(engine::Image::FillMethod m) {
  switch (m) {
    case engine::Image::FillMethod::Vertical:
      return "Vertical";
    case engine::Image::FillMethod::Radial360:
      return "Radial360";
    default:
      return "Horizontal";
  }
}

const char* Anchor(engine::TextAnchor a) {
  static const char* kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                 "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  // The enum value is used directly as an index, so the table must keep the order of
  // engine::TextAnchor and grow with it.
  return kNames[static_cast<int>(a)];
}

// The name the component's type is registered under, or empty.
std::string RegisteredName(const engine::Component& c) {
  // The registry is searched by building: each name's component is created on this throwaway
  // object until one matches. The cost grows with the number of registered names, and component
  // constructors run as a side effect.
  engine::GameObject scratch("Scratch");
  for (const std::string& name : engine::TemplateRegistry::Names()) {
    const engine::Component* made = engine::TemplateRegistry::Create(name, scratch);
    // typeid compares the exact dynamic type, so a component derived from a registered one is not
    // mistaken for its base.
    if (made != nullptr && typeid(*made) == typeid(c)) return name;
  }
  return "";
}

Json Object(const engine::GameObject& o, const engine::GameObject& top) {
  Json out;
  out["name"] = o.Name();
  // Only an inactive object gets the key, so a missing "active" means active.
  if (!o.ActiveSelf()) out["active"] = false;
  const auto& t = o.Transform();
  Json rect;
  rect["anchorMin"] = Vec(t.anchorMin);
  rect["anchorMax"] = Vec(t.anchorMax);
  // A centred pivot is the default and is omitted; a change in either axis writes both values.
  if (t.pivot.x != 0.5f || t.pivot.y != 0.5f) rect["pivot"] = Vec(t.pivot);
  rect["position"] = Vec(t.anchoredPosition);
  rect["size"] = Vec(t.sizeDelta);
  out["rect"] = rect;
  Json components = Json::array();
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    const engine::Component& c = o.GetComponentAt(i);
    // The casts also accept derived classes, so a subclass of Image is written as a plain Image
    // and never reaches the registry lookup. A new branch for a more derived type must come before
    // its base.
    if (const auto* image = dynamic_cast<const engine::Image*>(&c)) {
      Json j = {{"type", "Image"}, {"color", Hex(image->color)}, {"imageType", ImageType(image->type)}};
      if (!image->Sprite().empty()) j["sprite"] = image->Sprite();
      if (image->cornerRadius != 0) j["cornerRadius"] = image->cornerRadius;
      // The fill settings matter only to Filled images, so other types omit them.
      if (image->type == engine::Image::Type::Filled) {
        j["fillMethod"] = FillMethod(image->fillMethod);
        j["fillAmount"] = image->fillAmount;
      }
      j["raycastTarget"] = image->raycastTarget;
      components.push_back(j);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(&c)) {
      components.push_back({{"type", "Text"},
                            {"text", text->GetText()},
                            {"font", text->Font()},
                            {"fontSize", text->FontSize()},
                            {"color", Hex(text->color)},
                            {"alignment", Anchor(text->Alignment())},
                            {"wrap", text->Wrap()},
                            {"raycastTarget", text->raycastTarget}});
    } else if (dynamic_cast<const engine::Button*>(&c) != nullptr) {
      components.push_back({{"type", "Button"}});
    } else if (const auto* group = dynamic_cast<const engine::CanvasGroup*>(&c)) {
      components.push_back({{"type", "CanvasGroup"}, {"alpha", group->alpha}});
    } else if (dynamic_cast<const engine::Mask*>(&c) != nullptr) {
      components.push_back({{"type", "Mask"}});
    } else if (const auto* scroll = dynamic_cast<const engine::ScrollRect*>(&c)) {
      Json j = {{"type", "ScrollRect"},
                {"horizontal", scroll->horizontal},
                {"vertical", scroll->vertical},
                {"inertia", scroll->inertia},
                {"decelerationRate", scroll->decelerationRate}};
      // The path is taken from top, not from o, because the content may lie anywhere in the
      // template. Without content the key is absent.
      if (scroll->Content() != nullptr) j["content"] = TemplateWriter::RefPath(top, *scroll->Content());
      components.push_back(j);
    } else if (const std::string type = RegisteredName(c); !type.empty()) {
      // A view's own component: its type; the view binds its children by name.
      components.push_back({{"type", type}});
    } else {
      // The object itself and its other components are still written.
      wslog::Warning("[TemplateWriter] ", o.Name(), ": a component with no template name is left out");
    }
  }
  if (!components.empty()) out["components"] = components;
  if (o.ChildCount() > 0) {
    Json children = Json::array();
    // Children keep their order in the tree. Each level of nesting adds one recursive call.
    for (std::size_t i = 0; i < o.ChildCount(); ++i) children.push_back(Object(o.GetChild(i), top));
    out["children"] = children;
  }
  return out;
}

}  // namespace

std::string TemplateWriter::RefPath(const engine::GameObject& top, const engine::GameObject& target) {
  std::string path;
  // Climbs from target towards top, putting each name in front. For a Content under Viewport under
  // top this gives "/Content", then "/Viewport/Content"; top's own name is left out, and target
  // equal to top gives ".".
  for (const engine::GameObject* o = &target; o != nullptr && o != &top; o = o->Parent())
    path = "/" + o->Name() + path;
  return path.empty() ? "." : path;
}

nlohmann::ordered_json TemplateWriter::Write(const engine::GameObject& top) {
  return Object(top, top);
}
