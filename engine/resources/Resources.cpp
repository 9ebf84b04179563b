/*
 * Turns resource paths into files below the root and loads them as text, bytes, JSON, textures or
 * font files. The loaders go through Resolve, which checks the path before it touches the disk.
 * Textures, including failed loads, stay in a cache until SetRenderer empties it; the other kinds
 * are read again on each call.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Log.h"
#include "engine/render/IRenderer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Relative, no "..", no backslashes, no NUL: a resource path cannot leave the root.
bool IsSafe(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  // Compares whole steps between slashes: "a/../b" is refused, while "a..b" is an ordinary name.
  // After a trailing slash start equals the size, which substr still accepts and answers with an
  // empty step.
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view step =
        path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (step == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::string& file) {
  // Binary mode keeps the bytes as they are on systems that translate line ends.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // Only a read error counts as failure; an empty file gives an empty string.
  if (in.bad()) return std::nullopt;
  return out.str();
}

const std::vector<std::string> kTextExtensions = {".txt", ".json", ".xml", ".csv"};
const std::vector<std::string> kJsonExtensions = {".json"};
const std::vector<std::string> kImageExtensions = {".png", ".svg", ".jpg"};

}  // namespace

// FontFile falls back on the "Default" entry with at(), which would throw without it. MapFont can
// replace entries but not remove them.
Resources::Resources(std::string root) : m_root(std::move(root)) {
  m_fonts["Default"] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  m_fonts["Sans"] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  m_fonts["Bold"] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  m_fonts["Mono"] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  m_fonts["CJK"] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

std::optional<std::string> Resources::Resolve(std::string_view path,
                                              const std::vector<std::string>& extensions) const {
  // This must come before the join: fs::path drops the left side when the right side is absolute,
  // so the root would be lost.
  if (!IsSafe(path)) {
    wslog::Warning("[Resources] Refused resource path \"", path, "\"");
    return std::nullopt;
  }
  const fs::path base = fs::path(m_root) / std::string(path);
  // With an error code is_regular_file does not throw on a file system error; such a file counts
  // as not found.
  std::error_code ec;
  if (fs::is_regular_file(base, ec)) return base.string();
  for (const auto& ext : extensions) {
    // The extension is added to the full name, so "Menu.v2" becomes "Menu.v2.json". The order of
    // the list decides between files of the same name: LoadText prefers Menu.txt to Menu.json.
    fs::path candidate = base;
    candidate += ext;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path) const {
  // True for a file of any of these kinds, so it does not promise that one particular loader will
  // find it.
  std::vector<std::string> all = kTextExtensions;
  all.insert(all.end(), kImageExtensions.begin(), kImageExtensions.end());
  all.insert(all.end(), {".wav", ".ogg"});
  return Resolve(path, all).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  const auto file = Resolve(path, kTextExtensions);
  if (!file) {
    wslog::Warning("[Resources] No text resource \"", path, "\" under ", m_root);
    return std::nullopt;
  }
  auto text = ReadFile(*file);
  if (!text) wslog::Warning("[Resources] Could not read ", *file);
  return text;
}

std::optional<std::string> Resources::LoadBytes(std::string_view path) const {
  const auto file = Resolve(path, {});
  if (!file) {
    wslog::Warning("[Resources] No resource \"", path, "\" under ", m_root);
    return std::nullopt;
  }
  return ReadFile(*file);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
  const auto file = Resolve(path, kJsonExtensions);
  if (!file) {
    wslog::Warning("[Resources] No JSON resource \"", path, "\" under ", m_root);
    return std::nullopt;
  }
  const auto text = ReadFile(*file);
  if (!text) return std::nullopt;
  // The last argument turns exceptions off; a parse error then comes back as a discarded value,
  // which is tested below.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    wslog::Warning("[Resources] Malformed JSON in ", *file);
    return std::nullopt;
  }
  return doc;
}

std::shared_ptr<ITexture> Resources::LoadTexture(std::string_view path, int rasterWidth, int rasterHeight) {
  if (!m_renderer || path.empty()) return nullptr;
  std::string key(path);
  // The size is part of the key because a vector image is rendered anew for each size:
  // "Icons/Star" at 64 by 32 is kept as "Icons/Star@64x32".
  key += '@' + std::to_string(rasterWidth) + 'x' + std::to_string(rasterHeight);
  if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;
  std::shared_ptr<ITexture> texture;
  if (const auto file = Resolve(path, kImageExtensions)) {
    texture = m_renderer->LoadTexture(*file, rasterWidth, rasterHeight);
  } else {
    wslog::Warning("[Resources] No picture \"", path, "\" under ", m_root);
  }
  // A file that appears after a miss is therefore not seen until the cache is emptied.
  m_textures.emplace(std::move(key), texture);  // a miss is cached too: logged once
  return texture;
}

void Resources::MapFont(std::string logicalName, std::string file) {
  m_fonts[std::move(logicalName)] = std::move(file);
}

std::string Resources::FontFile(std::string_view name) const {
  // Must come before front(), which is undefined on an empty name.
  if (name.empty()) name = "Default";
  // Mapped names win over files of the same name.
  if (auto it = m_fonts.find(name); it != m_fonts.end()) return it->second;
  std::error_code ec;
  if (name.front() == '/') {
    if (fs::is_regular_file(fs::path(std::string(name)), ec)) return std::string(name);
  } else if (auto file = Resolve(name, {".ttf", ".otf", ".ttc"})) {
    return *file;
  }
  wslog::Warning("[Resources] Unknown font \"", name, "\"; using the default font");
  return m_fonts.at("Default");
}

}  // namespace engine
