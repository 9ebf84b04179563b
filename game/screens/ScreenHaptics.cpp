/*
 * Sends pulses to one output shared by the whole process, reading the stored setting on each call
 * so that a change counts from the next pulse.
 */
#include "game/screens/ScreenHaptics.h"

#include <utility>

#include "engine/haptics/IHaptics.h"
#include "storage/UserDefault.h"

namespace game {

namespace {
engine::IHaptics* g_haptics = nullptr;
}

engine::IHaptics* ScreenHaptics::SetHaptics(engine::IHaptics* haptics) {
  // The previous output goes back to the caller, who can restore it later.
  return std::exchange(g_haptics, haptics);
}

bool ScreenHaptics::VibrationOn() {
  return UserDefault::getInstance().getBoolForKey(kVibrationKey, true);
}

bool ScreenHaptics::Pulse(int milliseconds) {
  if (g_haptics == nullptr || !VibrationOn()) return false;
  (void)g_haptics->Vibrate(milliseconds);
  // Vibrate's own result is ignored, unlike in ScreenSounds::Play.
  return true;
}

}  // namespace game
