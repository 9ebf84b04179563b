#pragma once
// Resources by path below a root folder ("--resources DIR"). Paths are
// relative, '/'-separated, and may leave out the extension, as in
// "Prefabs/Game/HomeScreen" or "Config/LocalizeXML". Paths that are absolute
// or climb out of the root ("..") are refused.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ITexture.h"

namespace engine {

class IRenderer;

class Resources {
 public:
  explicit Resources(std::string root = "resources");

  void SetRoot(std::string root) { m_root = std::move(root); }
  [[nodiscard]] const std::string& Root() const { return m_root; }

  // The file for a resource path: tried as given, then with each extension.
  // Nothing when the path is unsafe or no file exists.
  [[nodiscard]] std::optional<std::string> Resolve(std::string_view path,
                                                   const std::vector<std::string>& extensions) const;
  [[nodiscard]] bool Exists(std::string_view path) const;

  // Text (tries .txt .json .xml .csv); nothing (logged) when missing.
  [[nodiscard]] std::optional<std::string> LoadText(std::string_view path) const;
  // Raw bytes of a file resource, exact path.
  [[nodiscard]] std::optional<std::string> LoadBytes(std::string_view path) const;
  // Parsed JSON (tries .json); nothing (logged) when missing or malformed.
  [[nodiscard]] std::optional<nlohmann::json> LoadJson(std::string_view path) const;

  // Pictures (tries .png .svg .jpg), cached per path and raster size. Needs a
  // renderer (SetRenderer); null when missing.
  void SetRenderer(IRenderer* renderer) {
    m_renderer = renderer;
    m_textures.clear();
  }
  [[nodiscard]] std::shared_ptr<ITexture> LoadTexture(std::string_view path, int rasterWidth = 0,
                                                      int rasterHeight = 0);

  // Fonts by logical name. Built in: "Default" / "Sans" (DejaVu Sans), "Bold"
  // (DejaVu Sans Bold), "Mono", "CJK" (WenQuanYi Micro Hei). A name that is
  // no logical name is taken as a resource path ("Fonts/Title.ttf") or a file.
  void MapFont(std::string logicalName, std::string file);
  [[nodiscard]] std::string FontFile(std::string_view name) const;
  // The font used for text with CJK characters.
  [[nodiscard]] std::string CjkFontFile() const { return FontFile("CJK"); }

 private:
  std::string m_root;
  IRenderer* m_renderer = nullptr;
  std::map<std::string, std::string, std::less<>> m_fonts;
  std::map<std::string, std::shared_ptr<ITexture>, std::less<>> m_textures;
};

}  // namespace engine
