#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/Vertex.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ITexture;

// A picture (PNG or SVG resource), a plain rectangle when it has no sprite,
// or a rounded rectangle drawn without a texture (panels, buttons).
class Image : public Graphic {
 public:
  enum class Type {
    Simple,       // sprite stretched over the rectangle
    Sliced,       // nine-slice with `border` (sprite pixels) kept unscaled
    Filled,       // only `fillAmount` of it, from `fillOrigin` along `fillMethod`
    RoundedRect,  // rounded rectangle of `color` with `cornerRadius`, sprite ignored
  };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;    // 0..1
  int fillOrigin = 0;         // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
  bool fillClockwise = true;  // Radial360
  float cornerRadius = 0.0f;  // RoundedRect, logical px
  float border = 0.0f;        // Sliced, sprite px (same on all sides)
  bool preserveAspect = false;

  // A resource path ("Images/icon_coin"); empty = no sprite.
  void SetSprite(std::string path);
  [[nodiscard]] const std::string& Sprite() const { return m_sprite; }
  // A picture made in code (replaces the sprite); null clears it.
  void SetTexture(std::shared_ptr<ITexture> texture);
  [[nodiscard]] bool HasTexture() const { return m_texture != nullptr; }
  // The size of the sprite's picture (0,0 without one or before it loads).
  [[nodiscard]] Vector2 SpriteSize();
  // Sets the rectangle's size to the sprite's picture size.
  void SetNativeSize();

  void ReadFields(const TemplateFields& fields) override;
  void Render(RenderContext& ctx) override;

 private:
  void EnsureTexture();
  // A rounded rectangle's geometry for the last inputs it was built from:
  // panels stay put while other things move, and building it is the
  // costliest part of drawing one.
  struct RoundedKey {
    float m[6];
    float rect[4];
    float radius;
    float colour[4];
    float canvasHeight;
    bool operator==(const RoundedKey&) const = default;
  };
  bool m_roundedValid = false;
  RoundedKey m_roundedKey{};
  std::vector<Vertex> m_roundedVertices;
  std::vector<int> m_roundedIndices;
  std::string m_sprite;
  std::shared_ptr<ITexture> m_texture;
  bool m_loadTried = false;
};

}  // namespace engine
