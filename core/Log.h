#pragma once
// The one logging facade of the project. Lines start with the class name in
// square brackets ("[WordSearchController] Failed to create board.").
// The output is pluggable: stderr by default, a file, or captured in tests.
// Secrets (pass phrases, keys, tokens) must never be passed to it.

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace wslog {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Replaces the output; an empty sink restores stderr. Thread-safe.
void SetSink(Sink sink);
void Write(Level level, std::string_view line);

template <typename... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <typename... Args>
void Info(const Args&... args) {
  Write(Level::Info, Concat(args...));
}
template <typename... Args>
void Warning(const Args&... args) {
  Write(Level::Warning, Concat(args...));
}
template <typename... Args>
void Error(const Args&... args) {
  Write(Level::Error, Concat(args...));
}

// Collects every line written while it lives (tests). Restores stderr after.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  [[nodiscard]] std::vector<std::string> Lines() const;
  [[nodiscard]] bool Contains(std::string_view fragment) const;

 private:
  struct Shared;
  std::shared_ptr<Shared> m_shared;
};

}  // namespace wslog
