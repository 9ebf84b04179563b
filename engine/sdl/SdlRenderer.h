#pragma once
// SDL2 renderer backend (private to the engine's SDL sources).

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SoftTriangles.h"

namespace engine {

class SdlRenderer final : public IRenderer {
 public:
  // window null: headless, drawing into an off-screen surface of the logical size.
  // redrawChangesOnly: a frame draws again only where it differs from the
  // last one (off: every frame is drawn whole, as a reference).
  static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, int width, int height, bool redrawChangesOnly,
                                             std::string& error);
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
  std::shared_ptr<ITexture> CreatePixelTexture(int width, int height) override;
  bool UpdatePixels(ITexture& texture, const Rect& pixels, const std::uint8_t* rgba, int pitch) override;
  bool ReadPixels(std::vector<std::uint32_t>& argb) override;
  [[nodiscard]] bool FrameChanged() const override { return m_frameChanged; }

  // The window was exposed, resized or lost its textures: the next frame is
  // drawn whole and shown.
  void Invalidate();
  // Called by textures as they go; a texture drawn in the frame being
  // recorded is destroyed once that frame is drawn.
  void ReleaseTexture(SDL_Texture* texture);

  // Window pixels -> logical pixels (letterboxed).
  [[nodiscard]] Vector2 WindowToLogical(int x, int y) const;

 private:
  SdlRenderer() = default;
  TTF_Font* Font(const std::string& file, int size);
  SDL_Surface* RenderTextSurface(const TextRequest& request, std::string_view utf8);
  [[nodiscard]] SDL_Rect Letterbox() const;
  void OutputSize(int& w, int& h) const;
  // Draws the recorded frame: whole (null) or only inside the region.
  void Replay(const std::vector<PixelRect>* region);
  void SetClip(const PixelRect* clip);
  [[nodiscard]] std::shared_ptr<ITexture> Wrap(SDL_Texture* texture, int w, int h);
  // Headless: a copy of the surface's pixels for drawing turned pictures by hand.
  void KeepPixels(SDL_Texture* texture, SDL_Surface* surface);
  void KeepRgba(SDL_Texture* texture, int width, int height, const std::uint8_t* rgba);
  void DestroyTexture(SDL_Texture* texture);
  // The pixels kept for a texture, or null (window mode, or none kept).
  [[nodiscard]] const SoftImage* KeptPixels(SDL_Texture* texture) const;

  SDL_Window* m_window = nullptr;
  SDL_Surface* m_surface = nullptr;  // headless target
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_canvas = nullptr;  // window mode: the logical-size target
  int m_width = 0;
  int m_height = 0;
  std::vector<Rect> m_clips;
  std::vector<SDL_Vertex> m_sdlVertices;
  bool m_redrawChangesOnly = true;
  bool m_clipOn = false;
  PixelRect m_clipNow;
  std::vector<int> m_pairIndices;
  std::vector<std::size_t> m_firstShown;
  bool m_recording = false;
  bool m_frameChanged = true;
  bool m_full = true;         // the next frame is drawn whole
  bool m_needPresent = true;  // the window must be shown again even if nothing changed
  SDL_Color m_clear{0, 0, 0, 255};
  SDL_Color m_lastClear{0, 0, 0, 0};
  DrawList m_frame;  // being recorded
  DrawList m_last;   // what the target holds
  std::vector<SDL_Texture*> m_releaseAfterFrame;
  // Headless only: turned (not upright) textured triangles are drawn by hand
  // from these copies, the renderer's own triangles being many times slower.
  std::unordered_map<SDL_Texture*, SoftImage> m_softImages;
  std::vector<PixelRect> m_softClips;
  std::uint64_t m_nextTextureId = 1;
  std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
  std::map<std::string, bool> m_failedFonts;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // textures check it before destroying
};

}  // namespace engine
