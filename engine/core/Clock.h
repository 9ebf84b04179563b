#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Frame time, game time (scaled), unscaled time and the system time in
// milliseconds. The engine advances it once per frame. With a fixed step
// (headless, tests) every frame lasts exactly that long whatever the wall
// clock says, and the system time advances by the same amount, so tests
// step frames without sleeping.
class Clock {
 public:
  using SystemTimeSource = std::function<std::int64_t()>;

  Clock();

  // Seconds per frame; 0 = measure real time.
  void SetFixedStep(float seconds) { m_fixedStep = seconds; }
  [[nodiscard]] float FixedStep() const { return m_fixedStep; }
  // Longest frame counted in real-time mode (a stall does not make timers jump).
  void SetMaxDelta(float seconds) { m_maxDelta = seconds; }

  void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
  [[nodiscard]] float TimeScale() const { return m_timeScale; }

  // Replaces the system-time source (ms). Without one: in fixed-step mode the
  // start wall time plus the stepped time, otherwise a monotonic wall clock.
  void SetSystemTimeSource(SystemTimeSource source) { m_systemSource = std::move(source); }

  // Advances one frame. realSeconds is the measured wall time since the last
  // frame; it is ignored in fixed-step mode.
  void Advance(float realSeconds);

  [[nodiscard]] float DeltaTime() const { return m_delta; }                  // scaled, seconds
  [[nodiscard]] float UnscaledDeltaTime() const { return m_unscaledDelta; }  // seconds
  [[nodiscard]] double Time() const { return m_time; }                       // scaled, since start
  [[nodiscard]] double UnscaledTime() const { return m_unscaledTime; }       // since start
  [[nodiscard]] std::int64_t SystemTimeMs() const;
  [[nodiscard]] std::uint64_t FrameCount() const { return m_frames; }

 private:
  float m_fixedStep = 0.0f;
  float m_maxDelta = 0.25f;
  float m_timeScale = 1.0f;
  float m_delta = 0.0f;
  float m_unscaledDelta = 0.0f;
  double m_time = 0.0;
  double m_unscaledTime = 0.0;
  std::uint64_t m_frames = 0;
  std::int64_t m_startWallMs = 0;      // wall time at creation
  std::int64_t m_monotonicOffset = 0;  // wall minus monotonic at creation
  SystemTimeSource m_systemSource;
};

}  // namespace engine
