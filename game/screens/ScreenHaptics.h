#pragma once
// Vibration of the game screens: a short pulse on a found word and a
// shorter one on a wrong drag. Off while the stored "vibration_on" setting
// is off, and until the app hands over the platform's vibration.

namespace engine {
class IHaptics;
}

namespace game {

class ScreenHaptics {
 public:
  static constexpr const char* kVibrationKey = "vibration_on";  // bool, default on
  static constexpr int kWordFoundMs = 40;
  static constexpr int kWrongMs = 20;

  // The output; null switches vibration off. Not owned.
  static engine::IHaptics* SetHaptics(engine::IHaptics* haptics);
  [[nodiscard]] static bool VibrationOn();
  // A pulse when vibration is on; true when it was handed to the output.
  static bool Pulse(int milliseconds);

  static void WordFound() { Pulse(kWordFoundMs); }
  static void Wrong() { Pulse(kWrongMs); }
};

}  // namespace game
