#pragma once
// Everything the scene needs from a drawing backend. All coordinates are
// logical screen pixels (y-down, top-left origin); the backend scales the
// logical screen to the window. The SDL backend lives in engine/sdl; the
// null backend draws nothing (logic tests).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/ITexture.h"
#include "engine/render/Vertex.h"

namespace engine {

struct TextRequest {
  std::string fontFile;  // a font file path
  int pixelSize = 24;
  int wrapWidth = 0;  // 0: one line per '\n'
  int align = 0;      // for wrapped lines: 0 left, 1 centre, 2 right
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;

  // Starts a frame cleared to the colour.
  virtual void BeginFrame(Color clear) = 0;
  // Shows the frame (window mode).
  virtual void EndFrame() = 0;

  // Triangles (three indices each); texture may be null (plain colour).
  virtual void DrawGeometry(const ITexture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) = 0;
  // Clipping: each push intersects with the current clip rectangle.
  virtual void PushClip(const Rect& screenRect) = 0;
  virtual void PopClip() = 0;

  // Loads a PNG/SVG/... file; rasterWidth/Height > 0 renders vector images at
  // that size. Null (logged) on failure.
  [[nodiscard]] virtual std::shared_ptr<ITexture> LoadTexture(const std::string& file, int rasterWidth,
                                                              int rasterHeight) = 0;
  // White glyphs on transparent (tinted when drawn). Null on failure or empty text.
  [[nodiscard]] virtual std::shared_ptr<ITexture> RenderText(const TextRequest& request,
                                                             std::string_view utf8) = 0;
  // The size RenderText would produce.
  [[nodiscard]] virtual Vector2 MeasureText(const TextRequest& request, std::string_view utf8) = 0;

  // A texture of width x height pixels, RGBA bytes row by row (generated pictures: QR codes).
  // Null where the renderer cannot make one.
  [[nodiscard]] virtual std::shared_ptr<ITexture> CreateTexture(int width, int height, const std::uint8_t* rgba) {
    (void)width, (void)height, (void)rgba;
    return nullptr;
  }

  // Writes the last drawn frame as PNG.
  [[nodiscard]] virtual bool SavePng(const std::string& path) = 0;
  // The last drawn frame, width x height ARGB pixels row by row; false
  // without graphics.
  [[nodiscard]] virtual bool ReadPixels(std::vector<std::uint32_t>& argb) {
    argb.clear();
    return false;
  }
  // False when the last EndFrame left every pixel as it was (nothing to show).
  [[nodiscard]] virtual bool FrameChanged() const { return true; }
};

}  // namespace engine
