#pragma once
// Parses the command line of wordsearch. Options take their value as the
// next argument or after '=' ("--frames 30", "--frames=30"). Unknown
// options and bad values give a message and exit code 2; --help gives the
// usage and exit code 0.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

struct CommandLineResult {
  std::optional<AppOptions> options;  // set when the app should run
  int exitCode = 0;                   // when options is empty: 0 (help) or 2 (bad arguments)
  std::string message;                // usage or the error, for the console
};

class CommandLine {
 public:
  // Where defaults come from; tests pass their own.
  struct Environment {
    std::function<std::optional<std::string>(const std::string&)> getEnv;
    std::string executablePath;       // for resources next to the binary
    std::string builtInResourcesDir;  // the source tree's resources/ (may be missing)
  };

  [[nodiscard]] static CommandLineResult Parse(const std::vector<std::string>& args, const Environment& env);
  [[nodiscard]] static Environment ProcessEnvironment(const char* argv0);
  [[nodiscard]] static std::string Usage();

  static constexpr int kExitBadArguments = 2;
};
