/*
 * Builds object trees from JSON in two passes. BuildNode walks the document recursively, creating
 * objects and bare components and queuing each component's JSON; Build then runs ReadFields over
 * the queue. Load takes its document from the cache through LoadDoc, LoadFromText parses its own,
 * and both end in Build. A structural error abandons the whole tree, whereas a component with an
 * unknown or missing type is only skipped with a warning.
 */
#include "engine/templates/TemplateLoader.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/TemplateRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

// Limits how many templates may include one another, not how deep children go. It is what ends the
// recursion of a template that includes itself.
constexpr int kMaxNesting = 16;

// A component whose fields are still to be read. The component belongs to the tree being built and
// fields points into a JSON document, so both must live until Build has drained the queue. The
// source is a copy because a nested template's path is a local string in BuildNode.
struct PendingFields {
  Component* component;
  const json* fields;
  GameObject* root;
  std::string source;
};

bool ReadVec2(const json& j, const char* key, Vector2& out, std::string_view source, std::string& error) {
  auto it = j.find(key);
  // An absent key is no error and leaves out as it was. A node that includes a template therefore
  // changes only the rect keys it names: with just "position" given, the template's own size
  // stays.
  if (it == j.end()) return true;
  if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
  }
  error = std::string(source) + ": rect." + key + " must be [x, y]";
  return false;
}

bool ApplyRect(const json& node, RectTransform& rt, std::string_view source, std::string& error) {
  auto it = node.find("rect");
  if (it == node.end()) return true;
  const json& r = *it;
  if (!r.is_object()) {
    error = std::string(source) + ": \"rect\" must be an object";
    return false;
  }
  // Comes first so that explicit keys below can override what stretching set.
  if (r.value("stretch", false)) rt.StretchToParent();
  if (!ReadVec2(r, "anchorMin", rt.anchorMin, source, error) ||
      !ReadVec2(r, "anchorMax", rt.anchorMax, source, error) ||
      !ReadVec2(r, "pivot", rt.pivot, source, error) ||
      !ReadVec2(r, "position", rt.anchoredPosition, source, error) ||
      !ReadVec2(r, "size", rt.sizeDelta, source, error) ||
      !ReadVec2(r, "scale", rt.localScale, source, error))
    return false;
  // Read after anchorMin and anchorMax, so "anchor" wins when both forms are given.
  if (auto a = r.find("anchor"); a != r.end()) {  // both anchors at one point
    Vector2 p;
    if (!ReadVec2(r, "anchor", p, source, error)) return false;
    rt.anchorMin = rt.anchorMax = p;
  }
  if (auto rot = r.find("rotation"); rot != r.end()) {
    if (!rot->is_number()) {
      error = std::string(source) + ": rect.rotation must be a number";
      return false;
    }
    rt.rotation = rot->get<float>();
  }
  return true;
}

}  // namespace

// Parsed documents by template path. They are shared and const, so a build that holds one is
// unaffected when the cache is cleared. The transparent std::less<> allows lookups by string_view
// without making a string.
struct TemplateLoader::Cache {
  std::map<std::string, std::shared_ptr<const json>, std::less<>> docs;
};

// Shared by the whole recursion, nested templates included. The first error ends the build, and
// callers pass the null upwards without touching the text, so it names the template where the
// problem was found.
struct BuildState {
  std::vector<PendingFields> pending;
  std::vector<std::shared_ptr<const json>> keepAlive;  // nested documents
  std::string error;
};

TemplateLoader::TemplateLoader(Resources& resources)
    : m_resources(resources), m_cache(std::make_unique<Cache>()) {}
TemplateLoader::~TemplateLoader() = default;

void TemplateLoader::ClearCache() {
  m_cache->docs.clear();
}

// Only resolves the path and parses nothing, so true does not promise that Load will succeed.
bool TemplateLoader::Exists(std::string_view path) const {
  return m_resources.Resolve(path, {".json"}).has_value();
}

// Reads and caches the document of a template path.
static std::shared_ptr<const json> LoadDoc(
    Resources& resources, std::map<std::string, std::shared_ptr<const json>, std::less<>>& docs,
    std::string_view path) {
  if (auto it = docs.find(path); it != docs.end()) return it->second;
  auto doc = resources.LoadJson(path);
  // A failed load is not cached, so the next request tries the file again.
  if (!doc) return nullptr;
  auto shared = std::make_shared<const json>(std::move(*doc));
  docs.emplace(std::string(path), shared);
  return shared;
}

namespace {

// Builds one node (and its subtree); returns null with state.error set.
std::unique_ptr<GameObject> BuildNode(
    const json& node, GameObject* templateRoot, std::string_view source, BuildState& state, int depth,
    const std::function<std::shared_ptr<const json>(std::string_view)>& load) {
  if (!node.is_object()) {
    state.error = std::string(source) + ": every object must be a JSON object";
    return nullptr;
  }
  std::unique_ptr<GameObject> object;
  GameObject* root = templateRoot;
  if (auto t = node.find("template"); t != node.end()) {
    if (!t->is_string()) {
      state.error = std::string(source) + ": \"template\" must be a resource path";
      return nullptr;
    }
    // The top document has depth 0 and each inclusion adds 1, so a chain of 16 inclusions builds
    // and the 17th fails.
    if (depth >= kMaxNesting) {
      state.error = std::string(source) + ": templates nested too deeply (a template that includes itself?)";
      return nullptr;
    }
    const std::string nestedPath = t->get<std::string>();
    auto doc = load(nestedPath);
    if (!doc) {
      state.error = std::string(source) + ": nested template \"" + nestedPath + "\" could not be loaded";
      return nullptr;
    }
    // Queued components point into this document, so it must survive until their fields are read,
    // even if the cache is cleared meanwhile.
    state.keepAlive.push_back(doc);
    // The null root makes the nested template's top object the root for its own "/" paths. The
    // rest of this node is then applied on top of the finished object, so its name, active state
    // and rect override the template's, and its components and children are added to those already
    // there.
    object = BuildNode(*doc, nullptr, nestedPath, state, depth + 1, load);
    if (!object) return nullptr;
  } else {
    object = std::make_unique<GameObject>("GameObject");
  }
  // Only the top node of a document arrives without a root, and its object becomes the root for
  // everything below. Components that an including node adds keep the including template's root.
  if (!root) root = object.get();

  if (auto n = node.find("name"); n != node.end()) {
    if (!n->is_string()) {
      state.error = std::string(source) + ": \"name\" must be a text";
      return nullptr;
    }
    object->SetName(n->get<std::string>());
  }
  if (auto a = node.find("active"); a != node.end()) {
    if (!a->is_boolean()) {
      state.error = std::string(source) + ": \"active\" of " + object->Name() + " must be true or false";
      return nullptr;
    }
    object->SetActive(a->get<bool>());
  }
  if (!ApplyRect(node, object->Transform(), source, state.error)) return nullptr;

  if (auto cs = node.find("components"); cs != node.end()) {
    if (!cs->is_array()) {
      state.error = std::string(source) + ": \"components\" of " + object->Name() + " must be a list";
      return nullptr;
    }
    for (const json& c : *cs) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        wslog::Warning("[TemplateLoader] ", source, ": a component of ", object->Name(),
                       " has no \"type\"; skipped");
        continue;
      }
      const std::string type = c["type"].get<std::string>();
      Component* component = TemplateRegistry::Create(type, *object);
      if (!component) {
        wslog::Warning("[TemplateLoader] ", source, ": unknown component type \"", type, "\" on ",
                       object->Name(), "; skipped");
        continue;
      }
      // The component exists now but keeps its default values until Build calls ReadFields. c
      // refers to an element of the document itself, not a copy, so its address stays valid.
      state.pending.push_back({component, &c, root, std::string(source)});
    }
  }
  if (auto ch = node.find("children"); ch != node.end()) {
    if (!ch->is_array()) {
      state.error = std::string(source) + ": \"children\" of " + object->Name() + " must be a list";
      return nullptr;
    }
    for (const json& c : *ch) {
      // The depth is passed on unchanged, since a child is not another template inclusion.
      auto child = BuildNode(c, root, source, state, depth, load);
      if (!child) return nullptr;
      object->AddChild(std::move(child));
    }
  }
  return object;
}

}  // namespace

// The caller must keep doc alive until this returns, because the queue points into it. On failure
// the partial tree is already destroyed and the queued component pointers are stale, so the
// function returns before using them.
std::unique_ptr<GameObject> TemplateLoader::Build(const json& doc, std::string_view source) {
  BuildState state;
  // Gives BuildNode access to cached documents without exposing the private Cache type to it.
  auto load = [this](std::string_view path) { return LoadDoc(m_resources, m_cache->docs, path); };
  auto root = BuildNode(doc, nullptr, source, state, 0, load);
  if (!root) {
    wslog::Error("[TemplateLoader] ",
                 state.error.empty() ? std::string(source) + ": malformed" : state.error);
    return nullptr;
  }
  // Fields after the whole tree exists, so references by path resolve.
  for (const PendingFields& p : state.pending) {
    TemplateFields fields(*p.fields, p.component->GetGameObject(), *p.root, p.source);
    p.component->ReadFields(fields);
  }
  return root;
}

std::unique_ptr<GameObject> TemplateLoader::LoadFromText(std::string_view text, std::string_view source) {
  // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    wslog::Error("[TemplateLoader] ", source, ": not valid JSON");
    return nullptr;
  }
  return Build(doc, source);
}

std::unique_ptr<GameObject> TemplateLoader::Load(std::string_view path) {
  // This shared pointer keeps the top document alive during Build; keepAlive covers only nested
  // ones.
  auto doc = LoadDoc(m_resources, m_cache->docs, path);
  if (!doc) {
    wslog::Error("[TemplateLoader] Template \"", path, "\" could not be loaded");
    return nullptr;
  }
  return Build(*doc, path);
}

GameObject* TemplateLoader::Instantiate(std::string_view path, GameObject& parent) {
  auto tree = Load(path);
  if (!tree) return nullptr;
  // The tree is attached only once complete, with all fields read, so components in a live scene
  // have their template values before Awake.
  return &parent.AddChild(std::move(tree));
}

}  // namespace engine
