#pragma once
// Dotted version texts compared number by number ("1.10" is newer than "1.9").

#include <string_view>

namespace wsserver {

class VersionCompare {
 public:
  // True when latest is set and newer than version.
  [[nodiscard]] static bool IsOlder(std::string_view version, std::string_view latest);
};

}  // namespace wsserver
