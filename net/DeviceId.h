#pragma once
// A stable device id: generated once (32 lowercase hex digits from the
// system's random source) and kept in a file of the data folder.

#include <string>

namespace wsnet {

class DeviceId {
 public:
  static constexpr const char* kFileName = "device_id";
  // The id kept in dataDir (created when absent or unreadable); with an
  // empty dataDir a new id that lives in memory only.
  [[nodiscard]] static std::string Load(const std::string& dataDir);
  [[nodiscard]] static std::string Generate();
};

}  // namespace wsnet
