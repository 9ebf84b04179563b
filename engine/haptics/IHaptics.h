#pragma once
// Short vibrations. Devices without a vibration motor (most desktops, the
// headless and null platforms) take the request and do nothing; every
// platform counts the requests it was given.

namespace engine {

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  // One pulse of `milliseconds` at full strength; false when no device played it.
  virtual bool Vibrate(int milliseconds) = 0;
  // Requests since start, played or not.
  [[nodiscard]] virtual int Requests() const = 0;
};

// Counts the requests and plays none.
class NullHaptics final : public IHaptics {
 public:
  bool Vibrate(int) override {
    ++m_requests;
    return false;
  }
  [[nodiscard]] int Requests() const override { return m_requests; }

 private:
  int m_requests = 0;
};

}  // namespace engine
