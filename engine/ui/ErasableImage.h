#pragma once
// A cover whose alpha the player rubs away: a plain colour drawn through a
// per-pixel mask of the rectangle's size (one mask pixel per logical pixel).
// Rubbing changes the mask in place and uploads only the changed rectangle
// at the next draw. With rubOnDrag, a press stamps the brush and every drag
// event strokes it from the previous pointer position, so fast drags leave
// no gaps; the listeners see the screen points either way.

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/PointerHandlers.h"
#include "engine/ui/AlphaMask.h"
#include "engine/ui/Graphic.h"

namespace engine {

class IRenderer;
class ITexture;

class ErasableImage : public Graphic, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  float brushRadius = 28.0f;  // logical px
  bool rubOnDrag = true;

  std::function<void(Vector2 screen)> onRubStart;
  std::function<void(Vector2 screen)> onRubMove;
  std::function<void(Vector2 screen)> onRubEnd;

  // Rubs the segment between two screen points (a dot when they are equal).
  void RubScreen(Vector2 fromScreen, Vector2 toScreen);
  // Covers everything again (and fits the mask to the rectangle's size).
  void ResetCover();
  [[nodiscard]] float RubbedFraction() const { return m_mask.RubbedFraction(); }
  [[nodiscard]] const AlphaMask& Mask() const { return m_mask; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  // Brings the texture up to date with the mask (only the changed rectangle);
  // Render calls it. False when the renderer has no pixel textures.
  bool Upload(IRenderer& renderer);

  void ReadFields(const TemplateFields& fields) override;
  void Render(RenderContext& ctx) override;

 private:
  void FitMask();
  [[nodiscard]] Vector2 ToMask(Vector2 screen) const;

  AlphaMask m_mask;
  std::shared_ptr<ITexture> m_texture;
  std::vector<std::uint8_t> m_staging;
  Color m_uploadedColor;
  bool m_fullUpload = true;
  bool m_pressed = false;
  Vector2 m_last;
};

}  // namespace engine
