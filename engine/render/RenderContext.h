#pragma once

#include <vector>

#include "engine/core/Matrix2D.h"
#include "engine/render/IRenderer.h"

namespace engine {

class Resources;

// Passed to components while the scene is drawn.
class RenderContext {
 public:
  RenderContext(IRenderer& renderer, Resources& resources) : m_renderer(renderer), m_resources(resources) {}

  [[nodiscard]] IRenderer& Renderer() const { return m_renderer; }
  [[nodiscard]] Resources& GetResources() const { return m_resources; }
  // Opacity of the current object from its CanvasGroups.
  [[nodiscard]] float Alpha() const { return m_alpha; }
  void SetAlpha(float alpha) { m_alpha = alpha; }

  // The current object's local-to-canvas transform and the canvas height
  // (canvas is y-up, the screen y-down).
  Matrix2D world;
  float canvasHeight = 0.0f;
  [[nodiscard]] Vector2 ToScreen(Vector2 local) const {
    const Vector2 w = world.Apply(local);
    return {w.x, canvasHeight - w.y};
  }

  // Scratch buffers reused across draws (no allocation per frame).
  std::vector<Vertex> vertices;
  std::vector<int> indices;

 private:
  IRenderer& m_renderer;
  Resources& m_resources;
  float m_alpha = 1.0f;
};

}  // namespace engine
