#pragma once
// The switchable debug log of the cash features: written only while the
// server client exists and its isPrintLog switch is on. Callers start the
// line with their class name in brackets.

#include <string>
#include <string_view>

namespace wsnet {

class LogGame {
 public:
  static void Log(std::string_view line);
  static void LogWarning(std::string_view line);
  static void LogError(std::string_view line);
  [[nodiscard]] static bool Enabled();
  // The line with the value of every "sid" key replaced by "***": raw
  // replies are logged, and a session id must not end up in a log file.
  [[nodiscard]] static std::string MaskSession(std::string_view line);
};

}  // namespace wsnet
