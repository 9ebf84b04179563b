// Stored XML files: any bytes must decipher to a document or be reported
// damaged, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "storage/xml/XmlManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool keyed = XmlManager::SetKey("01234567890123456789012345678901");
  (void)keyed;
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)XmlManager::Decrypt(text);
  // Also through a file, as the game reads it; and the text enciphered, so
  // the XML parser sees the raw bytes too.
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("xmlstore-fuzz-" + std::to_string(::getpid()) + ".xml"))
          .string();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  (void)XmlManager::DecrtyptLoadXML(path);
  if (XmlManager::EncrtyptSaveXML(text, path)) {
    auto loaded = XmlManager::DecrtyptLoadXML(path);
    if (loaded) (void)loaded.Root().name();
  }
  return 0;
}
