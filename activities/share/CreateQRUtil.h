#pragma once
// QR pictures of texts (the share link), made locally with libqrencode and
// kept for the whole run: the first picture made for a text wins.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Image;
class ITexture;
}  // namespace engine

// The modules of a QR symbol: size x size, true = dark.
struct QrMatrix {
  int size = 0;
  std::vector<bool> dark;
  [[nodiscard]] bool At(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

class CreateQRUtil {
 public:
  explicit CreateQRUtil(engine::Engine& engine) : m_engine(engine) { s_instance = this; }
  ~CreateQRUtil() {
    if (s_instance == this) s_instance = nullptr;
  }
  [[nodiscard]] static CreateQRUtil* Instance() { return s_instance; }

  // Byte-mode QR symbol of the text at error correction level M; none when the text cannot be encoded.
  [[nodiscard]] static std::optional<QrMatrix> Encode(const std::string& text);
  // RGBA pixels of width x height: black modules on white, quiet zone of `margin` modules.
  [[nodiscard]] static std::vector<std::uint8_t> Rasterize(const QrMatrix& qr, int margin, int width,
                                                           int height);

  // The cached picture of the text, or a new one (the share link: "%26" read back as "&").
  void CreateWWWQR(engine::Image* image, const std::string& text);
  void InitWWWQR(const std::string& text);
  void CreateQR(engine::Image* image, const std::string& text, int margin, int width, int height);
  [[nodiscard]] bool IsCached(const std::string& text) const { return m_cache.count(text) > 0; }

 private:
  engine::Engine& m_engine;
  std::map<std::string, std::shared_ptr<engine::ITexture>> m_cache;  // _QRDataDic
  static inline CreateQRUtil* s_instance = nullptr;
};
