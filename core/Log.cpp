/*
 * Sends log lines to one process-wide sink, or to stderr while none is set. A single mutex covers
 * both replacing and calling the sink, so it is not swapped in mid-call. A sink must not log or
 * call SetSink itself, because the lock is held and is not recursive.
 */
#include "core/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace wslog {
namespace {

// Built on first use, so logging also works while other static objects are still being
// constructed.
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Sink& CurrentSink() {
  static Sink sink;
  return sink;
}

const char* Prefix(Level level) {
  switch (level) {
    case Level::Warning:
      return "W ";
    case Level::Error:
      return "E ";
    default:
      return "I ";
  }
}

}  // namespace

void SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(sink);
}

void Write(Level level, std::string_view line) {
  std::lock_guard lock(SinkMutex());
  if (CurrentSink()) {
    CurrentSink()(level, line);
    return;
  }
  // The length is passed along because a string_view need not end in a zero byte.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

struct Capture::Shared {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

Capture::Capture() : m_shared(std::make_shared<Shared>()) {
  // The sink owns a share of the storage instead of pointing at this object.
  auto shared = m_shared;
  SetSink([shared](Level, std::string_view line) {
    std::lock_guard lock(shared->mutex);
    shared->lines.emplace_back(line);
  });
}

Capture::~Capture() {
  SetSink({});
}

std::vector<std::string> Capture::Lines() const {
  std::lock_guard lock(m_shared->mutex);
  return m_shared->lines;
}

bool Capture::Contains(std::string_view fragment) const {
  std::lock_guard lock(m_shared->mutex);
  for (const auto& line : m_shared->lines) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace wslog
