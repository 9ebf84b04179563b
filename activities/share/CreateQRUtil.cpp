/*
 * Turns a text into a black and white QR texture and puts it on an image. CreateQR runs the chain:
 * unescape the text, encode it to modules, rasterize those to pixels, then store the engine's
 * texture in the cache under the text as given. CreateWWWQR looks in the cache first, and
 * InitWWWQR fills it ahead of time so that a later request finds the picture ready.
 */
#include "activities/share/CreateQRUtil.h"

#include <qrencode.h>

#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/ui/Image.h"

namespace {

// Undoes "%26" alone, so "a%26b" becomes "a&b" while "%20" stays as it is. The extra step of 2 and
// the loop's own step skip the three characters read.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "%26") == 0) {
      out += '&';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<QrMatrix> CreateQRUtil::Encode(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // Version 0 lets the library choose the smallest symbol that fits. The length is passed along,
  // so the text need not end at a zero byte.
  QRcode* code = QRcode_encodeData(static_cast<int>(text.size()),
                                   reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_M);
  if (!code) return std::nullopt;
  QrMatrix m;
  m.size = code->width;
  m.dark.resize(static_cast<std::size_t>(m.size * m.size));
  // Only the lowest bit of a module's byte is its colour; libqrencode uses the others to mark the
  // module's role.
  for (int i = 0; i < m.size * m.size; ++i) m.dark[static_cast<std::size_t>(i)] = (code->data[i] & 1) != 0;
  // The symbol belongs to the caller and is freed once its modules are copied.
  QRcode_free(code);
  return m;
}

std::vector<std::uint8_t> CreateQRUtil::Rasterize(const QrMatrix& qr, int margin, int width, int height) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
  const int modules = qr.size + 2 * margin;
  if (qr.size <= 0 || width <= 0 || height <= 0) return px;
  for (int y = 0; y < height; ++y) {
    // Maps a pixel to its module, less the quiet zone. With 25 modules and a margin of 2, 256
    // pixels cover 29 modules: pixel 17 gives 1 - 2 = -1, still white, and pixel 18 gives 2 - 2 =
    // 0, the first module.
    const int my = y * modules / height - margin;
    for (int x = 0; x < width; ++x) {
      const int mx = x * modules / width - margin;
      // The bounds are tested before At, which does not check them.
      if (mx < 0 || my < 0 || mx >= qr.size || my >= qr.size || !qr.At(mx, my)) continue;
      std::uint8_t* p =
          &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
              4];
      // Alpha keeps the 255 of the initial fill, so black modules are opaque too.
      p[0] = p[1] = p[2] = 0;
    }
  }
  return px;
}

void CreateQRUtil::CreateWWWQR(engine::Image* image, const std::string& text) {
  if (!image || text.empty()) {
    wslog::Warning("[CreateQRUtil] RawImage or url is null");
    return;
  }
  if (auto it = m_cache.find(text); it != m_cache.end()) {
    image->SetTexture(it->second);
    return;
  }
  CreateQR(image, text, 2, 256, 256);
}

void CreateQRUtil::InitWWWQR(const std::string& text) {
  if (text.empty() || IsCached(text)) return;
  // No image is passed: the picture only goes into the cache.
  CreateQR(nullptr, text, 2, 256, 256);
}

void CreateQRUtil::CreateQR(engine::Image* image, const std::string& text, int margin, int width,
                            int height) {
  if (text.empty()) {
    wslog::Warning("[CreateQRUtil] createqr url is null");
    return;
  }
  if (!IsCached(text)) {
    // The cache key is the text as the views ask for it; the picture encodes the link itself.
    const auto qr = Encode(Unescape(text));
    if (!qr) {
      wslog::Warning("[CreateQRUtil] Cannot encode a QR code of ", text.size(), " bytes");
      return;
    }
    const auto pixels = Rasterize(*qr, margin, width, height);
    auto texture = m_engine.CreateTexture(width, height, pixels.data());
    if (!texture) return;  // no graphics (tests of the logic): nothing to show
    m_cache.emplace(text, std::move(texture));
  }
  if (image) image->SetTexture(m_cache.at(text));
}
