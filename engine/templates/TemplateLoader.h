#pragma once
// View templates: object trees described in JSON files under the resources
// root (format in docs/view-templates.md), loaded by resource path
// ("Prefabs/Game/HomeScreen") and instantiated as new GameObject trees.
// Parsed files are cached.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Resources;

class TemplateLoader {
 public:
  explicit TemplateLoader(Resources& resources);
  ~TemplateLoader();

  // Builds the template's tree under parent (as its last child) and returns
  // its top object; null (logged with the reason) when the template is
  // missing or malformed, in which case nothing is added.
  GameObject* Instantiate(std::string_view path, GameObject& parent);
  // Builds a detached tree (Awake runs when it is added to the live scene).
  [[nodiscard]] std::unique_ptr<GameObject> Load(std::string_view path);
  // From JSON text or a parsed document (tests, generated views).
  [[nodiscard]] std::unique_ptr<GameObject> LoadFromText(std::string_view text, std::string_view source);
  [[nodiscard]] std::unique_ptr<GameObject> Build(const nlohmann::json& doc, std::string_view source);

  [[nodiscard]] bool Exists(std::string_view path) const;
  void ClearCache();

 private:
  struct Cache;
  Resources& m_resources;
  std::unique_ptr<Cache> m_cache;
};

}  // namespace engine
