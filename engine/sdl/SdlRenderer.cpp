#include "engine/sdl/SdlRenderer.h"

#include "engine/render/TextDirection.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {

namespace {

class SdlTexture final : public ITexture {
 public:
  SdlTexture(SDL_Texture* texture, int w, int h, std::weak_ptr<int> alive)
      : m_texture(texture), m_width(w), m_height(h), m_alive(std::move(alive)) {}
  ~SdlTexture() override {
    if (!m_alive.expired()) SDL_DestroyTexture(m_texture);
  }
  int Width() const override { return m_width; }
  int Height() const override { return m_height; }
  [[nodiscard]] SDL_Texture* Get() const { return m_texture; }

 private:
  SDL_Texture* m_texture;
  int m_width;
  int m_height;
  std::weak_ptr<int> m_alive;
};

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool EndsWith(const std::string& s, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, int width, int height,
                                                 std::string& error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->m_window = window;
  r->m_width = width;
  r->m_height = height;
  if (!window) {
    r->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->m_surface) {
      error = std::string("cannot create the off-screen surface: ") + SDL_GetError();
      return nullptr;
    }
    r->m_renderer = SDL_CreateSoftwareRenderer(r->m_surface);
  } else {
    r->m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r->m_renderer) r->m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->m_renderer) {
    error = std::string("cannot create the renderer: ") + SDL_GetError();
    return nullptr;
  }
  if (window) {
    r->m_canvas =
        SDL_CreateTexture(r->m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!r->m_canvas) {
      error = std::string("cannot create the canvas texture: ") + SDL_GetError();
      return nullptr;
    }
  }
  SDL_SetRenderDrawBlendMode(r->m_renderer, SDL_BLENDMODE_BLEND);
  return r;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
  m_alive.reset();
  if (m_canvas) SDL_DestroyTexture(m_canvas);
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_surface) SDL_FreeSurface(m_surface);
}

void SdlRenderer::BeginFrame(Color clear) {
  if (m_canvas) SDL_SetRenderTarget(m_renderer, m_canvas);
  m_clips.clear();
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
  SDL_RenderClear(m_renderer);
}

SDL_Rect SdlRenderer::Letterbox() const {
  int ow = m_width, oh = m_height;
  if (m_window) SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
  const float scale = std::min(static_cast<float>(ow) / m_width, static_cast<float>(oh) / m_height);
  const int w = static_cast<int>(m_width * scale);
  const int h = static_cast<int>(m_height * scale);
  return {(ow - w) / 2, (oh - h) / 2, w, h};
}

Vector2 SdlRenderer::WindowToLogical(int x, int y) const {
  const SDL_Rect box = Letterbox();
  if (box.w <= 0 || box.h <= 0) return {0, 0};
  // Mouse coordinates are in window points; the output may be in pixels (high DPI).
  int ww = box.w, wh = box.h, ow = box.w, oh = box.h;
  if (m_window) {
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
  }
  const float px = ww > 0 ? x * static_cast<float>(ow) / ww : x;
  const float py = wh > 0 ? y * static_cast<float>(oh) / wh : y;
  return {(px - box.x) * m_width / box.w, (py - box.y) * m_height / box.h};
}

void SdlRenderer::EndFrame() {
  SDL_RenderSetClipRect(m_renderer, nullptr);
  if (!m_window) return;  // headless: the surface holds the frame
  SDL_SetRenderTarget(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  const SDL_Rect box = Letterbox();
  SDL_RenderCopy(m_renderer, m_canvas, nullptr, &box);
  SDL_RenderPresent(m_renderer);
  SDL_SetRenderTarget(m_renderer, m_canvas);  // screenshots read the canvas
}

void SdlRenderer::DrawGeometry(const ITexture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  if (!m_clips.empty() && (m_clips.back().width <= 0 || m_clips.back().height <= 0)) return;
  m_sdlVertices.resize(vertices.size());
  bool opaque = true;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    m_sdlVertices[i] =
        SDL_Vertex{{v.position.x, v.position.y},
                   {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                   {v.uv.x, v.uv.y}};
    opaque = opaque && m_sdlVertices[i].color.a == 255;
  }
  SDL_Texture* t = texture ? static_cast<const SdlTexture*>(texture)->Get() : nullptr;
  // Opaque plain colour replaces what is below: blending it would give the
  // same pixels at several times the cost in the software renderer.
  const bool replace = opaque && t == nullptr;
  if (replace) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(m_renderer, t, m_sdlVertices.data(), static_cast<int>(m_sdlVertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
  if (replace) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::ApplyClip() {
  if (m_clips.empty()) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  const Rect& c = m_clips.back();
  SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
             static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
  if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
  SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderer::PushClip(const Rect& screenRect) {
  m_clips.push_back(m_clips.empty() ? screenRect : m_clips.back().Intersect(screenRect));
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (!m_clips.empty()) m_clips.pop_back();
  ApplyClip();
}

std::shared_ptr<ITexture> SdlRenderer::LoadTexture(const std::string& file, int rasterWidth,
                                                   int rasterHeight) {
  SDL_Surface* surface = nullptr;
  if (EndsWith(file, ".svg") && (rasterWidth > 0 || rasterHeight > 0)) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (rw) {
      surface = IMG_LoadSizedSVG_RW(rw, rasterWidth, rasterHeight);
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(file.c_str());
  }
  if (!surface) {
    wslog::Warning("[SdlRenderer] Cannot load picture ", file, ": ", IMG_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) {
    wslog::Warning("[SdlRenderer] Cannot make a texture of ", file, ": ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(texture, w, h, m_alive);
}

TTF_Font* SdlRenderer::Font(const std::string& file, int size) {
  auto key = std::make_pair(file, size);
  if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  if (!font) {
    if (!m_failedFonts[file]) wslog::Warning("[SdlRenderer] Cannot open font ", file, ": ", TTF_GetError());
    m_failedFonts[file] = true;
    return nullptr;
  }
  m_fonts[key] = font;
  return font;
}

namespace {

// Fonts are shared between texts, so each text sets the direction and script
// it is shaped with (HarfBuzz joins Arabic letters and orders them right to left).
void PrepareShaping(TTF_Font* font, std::string_view utf8) {
  const bool rtl = DetectTextDirection(utf8) == TextDirection::RightToLeft;
  TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, ShapingScript(utf8));
}

}  // namespace

SDL_Surface* SdlRenderer::RenderTextSurface(const TextRequest& request, std::string_view utf8) {
  if (utf8.empty()) return nullptr;
  TTF_Font* font = Font(request.fontFile, std::max(1, request.pixelSize));
  if (!font) return nullptr;
  PrepareShaping(font, utf8);
  TTF_SetFontWrappedAlign(font, request.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                : request.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_LEFT);
  const std::string text = ForRightToLeftShaping(utf8);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(0, request.wrapWidth)));
  if (!s) wslog::Warning("[SdlRenderer] Cannot render text: ", TTF_GetError());
  return s;
}

std::shared_ptr<ITexture> SdlRenderer::RenderText(const TextRequest& request, std::string_view utf8) {
  SDL_Surface* s = RenderTextSurface(request, utf8);
  if (!s) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, s);
  const int w = s->w, h = s->h;
  SDL_FreeSurface(s);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return std::make_shared<SdlTexture>(texture, w, h, m_alive);
}

Vector2 SdlRenderer::MeasureText(const TextRequest& request, std::string_view utf8) {
  if (utf8.empty()) return {0, 0};
  const bool singleLine = request.wrapWidth <= 0 && utf8.find('\n') == std::string_view::npos;
  if (singleLine) {
    TTF_Font* font = Font(request.fontFile, std::max(1, request.pixelSize));
    if (!font) return {0, 0};
    PrepareShaping(font, utf8);
    int w = 0, h = 0;
    const std::string text(utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, 0};
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  SDL_Surface* s = RenderTextSurface(request, utf8);
  if (!s) return {0, 0};
  const Vector2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
  SDL_FreeSurface(s);
  return size;
}

std::shared_ptr<ITexture> SdlRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture || SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
    wslog::Warning("[SdlRenderer] Cannot make a texture of ", width, "x", height, ": ", SDL_GetError());
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Generated pictures (QR modules) stay sharp when scaled.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return std::make_shared<SdlTexture>(texture, width, height, m_alive);
}

bool SdlRenderer::SavePng(const std::string& path) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  if (m_canvas) SDL_SetRenderTarget(m_renderer, m_canvas);
  const int read =
      SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
  bool ok = read == 0;
  if (ok) {
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) wslog::Warning("[SdlRenderer] Cannot write ", path, ": ", IMG_GetError());
  } else {
    wslog::Warning("[SdlRenderer] Cannot read the frame: ", SDL_GetError());
  }
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
