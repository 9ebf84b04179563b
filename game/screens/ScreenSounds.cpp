/*
 * Plays clips through one output shared by the whole process, reading the stored setting on each
 * call so that a toggle counts from the next clip.
 */
#include "game/screens/ScreenSounds.h"

#include <utility>

#include "engine/audio/IAudio.h"
#include "storage/UserDefault.h"

namespace game {

namespace {
engine::IAudio* g_audio = nullptr;
}

engine::IAudio* ScreenSounds::SetAudio(engine::IAudio* audio) {
  return std::exchange(g_audio, audio);
}

bool ScreenSounds::SoundOn() {
  return UserDefault::getInstance().getBoolForKey(kSoundKey, true);
}

bool ScreenSounds::Play(const std::string& clip) {
  if (g_audio == nullptr || !SoundOn()) return false;
  // The output's own answer is passed on, so false does not by itself mean that sound is off.
  return g_audio->PlaySound(clip);
}

}  // namespace game
