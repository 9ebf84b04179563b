#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class ITexture;

// UTF-8 text drawn with SDL2_ttf. Text with CJK characters is drawn with the
// CJK font. The rendered picture is cached until a property changes.
// raycastTarget is off by default for text (labels do not eat clicks).
class Text : public Graphic {
 public:
  Text();

  void SetText(std::string text);
  [[nodiscard]] const std::string& GetText() const { return m_text; }

  // Logical font name ("Default", "Bold", "CJK") or a font resource path.
  void SetFont(std::string font);
  [[nodiscard]] const std::string& Font() const { return m_font; }
  void SetFontSize(int size);
  [[nodiscard]] int FontSize() const { return m_fontSize; }
  void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
  [[nodiscard]] TextAnchor Alignment() const { return m_alignment; }
  // Wrap lines at the rectangle's width (otherwise they overflow).
  void SetWrap(bool wrap);
  [[nodiscard]] bool Wrap() const { return m_wrap; }
  // Best fit: the largest size in [min, max] whose text fits the rectangle.
  void SetBestFit(bool on, int minSize = 10, int maxSize = 40);
  [[nodiscard]] bool BestFit() const { return m_bestFit; }

  // The size the text takes at the current settings.
  [[nodiscard]] Vector2 PreferredSize();
  // The font size used at the last draw (differs from FontSize with best fit).
  [[nodiscard]] int RenderedFontSize() const { return m_renderedSize; }

  void ReadFields(const TemplateFields& fields) override;
  void Render(RenderContext& ctx) override;

 private:
  void Invalidate() {
    m_texture.reset();
    m_dirty = true;
  }
  std::string m_text;
  std::string m_font = "Default";
  int m_fontSize = 28;
  TextAnchor m_alignment = TextAnchor::MiddleCenter;
  bool m_wrap = false;
  bool m_bestFit = false;
  int m_minSize = 10;
  int m_maxSize = 40;

  std::shared_ptr<ITexture> m_texture;
  bool m_dirty = true;
  int m_renderedSize = 0;
  float m_renderedWidth = -1.0f;
  float m_renderedHeight = -1.0f;
  float m_renderScale = 1.0f;  // screen pixels per local unit the picture was drawn for
  float m_seenScale = 1.0f;    // the scale at the last draw
};

}  // namespace engine
