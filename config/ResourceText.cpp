#include "config/ResourceText.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace {
ResourceText::Loader g_loader;
std::string g_root = "resources";

std::optional<std::string> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
}  // namespace

ResourceText::Loader ResourceText::SetLoader(Loader loader) {
  return std::exchange(g_loader, std::move(loader));
}
std::string ResourceText::SetRoot(std::string dir) {
  return std::exchange(g_root, std::move(dir));
}
const std::string& ResourceText::Root() {
  return g_root;
}

std::optional<std::string> ResourceText::Load(const std::string& path) {
  if (g_loader) return g_loader(path);
  if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
  for (const char* suffix : {"", ".xml", ".txt"}) {
    if (auto text = ReadFile(g_root + "/" + path + suffix)) return text;
  }
  return std::nullopt;
}
