/*
 * Keeps one process-wide table from component type names to factories that add such a component to
 * an object. Register wraps AddComponent<T> in a factory, and the template loader calls Create
 * with the "type" text of each component. All access to the table goes through one mutex.
 */
#include "engine/templates/TemplateRegistry.h"

#include <map>
#include <mutex>

#include "engine/tween/Popup.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickCounter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
struct Table {
  std::mutex mutex;
  std::map<std::string, TemplateRegistry::Factory, std::less<>> factories;
};
// A function-local static is constructed on first use, so registering from another file's static
// initialiser works whatever the initialisation order.
Table& TheTable() {
  static Table table;
  return table;
}
}  // namespace

void TemplateRegistry::RegisterFactory(std::string name, Factory factory) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  t.factories[std::move(name)] = std::move(factory);
}

bool TemplateRegistry::IsRegistered(std::string_view name) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  return t.factories.find(name) != t.factories.end();
}

Component* TemplateRegistry::Create(std::string_view name, GameObject& object) {
  Factory factory;
  {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.factories.find(name);
    if (it == t.factories.end()) return nullptr;
    // The factory is copied so that it can run after the lock is released. std::mutex is not
    // recursive, so a factory that used the registry while it was held would deadlock.
    factory = it->second;
  }
  return &factory(object);
}

// Names come out in sorted order, as the map keeps them.
std::vector<std::string> TemplateRegistry::Names() {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  std::vector<std::string> names;
  for (const auto& [name, factory] : t.factories) names.push_back(name);
  return names;
}

void TemplateRegistry::RegisterBuiltins() {
  static std::once_flag once;
  // Later calls do nothing, so a factory registered afterwards under a built-in name stays in
  // place; one registered before the first call is overwritten.
  std::call_once(once, [] {
    Register<Image>("Image");
    Register<Text>("Text");
    Register<Button>("Button");
    Register<InputField>("InputField");
    Register<CanvasGroup>("CanvasGroup");
    Register<Mask>("Mask");
    Register<ScrollRect>("ScrollRect");
    Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    Register<GridLayoutGroup>("GridLayoutGroup");
    Register<Popup>("Popup");
    Register<ClickCounter>("ClickCounter");
  });
}

}  // namespace engine
