/*
 * Supplies a device id that survives restarts when a data folder is given. Load returns the stored
 * line if it passes LooksLikeId; otherwise it generates an id and tries to store it, and a failed
 * write still yields a usable id.
 */
#include "net/DeviceId.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "core/AtomicFile.h"
#include "core/Log.h"

namespace wsnet {

namespace {

bool LooksLikeId(const std::string& id) {
  if (id.size() < 8 || id.size() > 64) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::string DeviceId::Generate() {
  std::random_device random;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id.push_back(kDigits[random() % 16]);
  return id;
}

std::string DeviceId::Load(const std::string& dataDir) {
  if (dataDir.empty()) return Generate();
  const std::filesystem::path file = std::filesystem::path(dataDir) / kFileName;
  {
    std::ifstream in(file);
    std::string id;
    // getline drops the newline that the write below appends, so a stored id comes back with
    // exactly its 32 digits. A missing file fails the stream and passes without a warning.
    if (in && std::getline(in, id) && LooksLikeId(id)) return id;
    if (in) wslog::Warning("[DeviceId] Unreadable device id file, making a new id");
  }
  const std::string id = Generate();
  const core::AtomicWriteResult written = core::WriteFileAtomically(file.string(), id + "\n");
  if (!written)
    wslog::Warning("[DeviceId] Cannot keep the device id (", written.Error(),
                   "); the id lasts for this run only");
  return id;
}

}  // namespace wsnet
