#pragma once

namespace engine {

// A picture held by the renderer (a loaded image or rendered text).
class ITexture {
 public:
  virtual ~ITexture() = default;
  [[nodiscard]] virtual int Width() const = 0;   // pixels
  [[nodiscard]] virtual int Height() const = 0;  // pixels
};

}  // namespace engine
