#include "engine/core/Clock.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
std::int64_t WallMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
std::int64_t MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Clock::Clock() : m_startWallMs(WallMs()), m_monotonicOffset(m_startWallMs - MonotonicMs()) {}

void Clock::Advance(float realSeconds) {
  float step = m_fixedStep > 0.0f ? m_fixedStep : std::clamp(realSeconds, 0.0f, m_maxDelta);
  m_unscaledDelta = step;
  m_delta = step * m_timeScale;
  m_unscaledTime += m_unscaledDelta;
  m_time += m_delta;
  ++m_frames;
}

std::int64_t Clock::SystemTimeMs() const {
  if (m_systemSource) return m_systemSource();
  if (m_fixedStep > 0.0f) {
    // Stepped: wall time at start plus the stepped time, so timings that read
    // the system clock follow the frames exactly.
    return m_startWallMs + static_cast<std::int64_t>(m_unscaledTime * 1000.0 + 0.5);
  }
  return m_monotonicOffset + MonotonicMs();
}

}  // namespace engine
