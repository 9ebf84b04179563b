#pragma once
// SDL2 renderer backend (private to the engine's SDL sources).

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/IRenderer.h"

namespace engine {

class SdlRenderer final : public IRenderer {
 public:
  // window null: headless, drawing into an off-screen surface of the logical size.
  static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, int width, int height, std::string& error);
  ~SdlRenderer() override;

  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void DrawGeometry(const ITexture* texture, std::span<const Vertex> vertices,
                    std::span<const int> indices) override;
  void PushClip(const Rect& screenRect) override;
  void PopClip() override;
  std::shared_ptr<ITexture> LoadTexture(const std::string& file, int rasterWidth, int rasterHeight) override;
  std::shared_ptr<ITexture> RenderText(const TextRequest& request, std::string_view utf8) override;
  Vector2 MeasureText(const TextRequest& request, std::string_view utf8) override;
  bool SavePng(const std::string& path) override;
  std::shared_ptr<ITexture> CreateTexture(int width, int height, const std::uint8_t* rgba) override;

  // Window pixels -> logical pixels (letterboxed).
  [[nodiscard]] Vector2 WindowToLogical(int x, int y) const;

 private:
  SdlRenderer() = default;
  TTF_Font* Font(const std::string& file, int size);
  SDL_Surface* RenderTextSurface(const TextRequest& request, std::string_view utf8);
  void ApplyClip();
  [[nodiscard]] SDL_Rect Letterbox() const;

  SDL_Window* m_window = nullptr;
  SDL_Surface* m_surface = nullptr;  // headless target
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_canvas = nullptr;  // window mode: the logical-size target
  int m_width = 0;
  int m_height = 0;
  std::vector<Rect> m_clips;
  std::vector<SDL_Vertex> m_sdlVertices;
  std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
  std::map<std::string, bool> m_failedFonts;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // textures check it before destroying
};

}  // namespace engine
