#pragma once
// The project's layering as data: which folder may use which, and the few
// edges that break it today. The dependency test checks the CMake link graph
// and every #include against these rules.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wsarch {

// The unit a path belongs to: the top-level folder ("engine" for
// "engine/ui/Button.h"), "activities/<name>" for an activity, and
// "net/envelope" for the envelope the server shares. Empty for anything
// that is not one of the project's source folders (tests/, bench/, ...).
[[nodiscard]] std::string UnitOf(std::string_view path);

// Why `from` may not use `to`, or nothing when it may.
[[nodiscard]] std::optional<std::string> Violation(const std::string& from, const std::string& to);

struct KnownException {
  const char* from;
  const char* to;
  const char* why;
};
[[nodiscard]] const std::vector<KnownException>& KnownExceptions();
[[nodiscard]] bool IsKnownException(const std::string& from, const std::string& to);

}  // namespace wsarch
