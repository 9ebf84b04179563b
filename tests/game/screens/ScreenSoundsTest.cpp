/*
 * Checks that sound effects reach the audio output only while the stored switch is on. A recording
 * output stands in for the real one and keeps each path it is asked to play, and the test flips
 * the switch between calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/IAudio.h"
#include "engine/core/ScopedHook.h"
#include "engine/settings/SettingsStore.h"
#include "game/screens/ScreenSounds.h"
#include "storage/UserDefault.h"

namespace game {
namespace {

class RecordingAudio final : public engine::IAudio {
 public:
  bool PlaySound(const std::string& path) override {
    played.push_back(path);
    return true;
  }
  bool PlayMusic(const std::string&) override { return true; }
  void StopMusic() override {}
  void SetMuted(bool) override {}
  bool IsMuted() const override { return false; }
  std::vector<std::string> played;
};

TEST(ScreenSoundsTest, EffectsFollowTheStoredSoundSwitch) {
  UserDefault::UseStore(nullptr);
  UserDefault::getInstance().DeleteAll();
  RecordingAudio audio;
  engine::ScopedHook output(&ScreenSounds::SetAudio, static_cast<engine::IAudio*>(&audio));

  // Missing setting: sound is on.
  ScreenSounds::WordFound();
  UserDefault::getInstance().setBoolForKey(ScreenSounds::kSoundKey, false);
  ScreenSounds::Click();
  ScreenSounds::Completed();
  UserDefault::getInstance().setBoolForKey(ScreenSounds::kSoundKey, true);
  ScreenSounds::Completed();
  // Of the four calls, the Click and the first Completed fell while the switch was off and left no
  // entry.
  EXPECT_EQ(audio.played, (std::vector<std::string>{ScreenSounds::kWordFound, ScreenSounds::kCompleted}));

  // No output: nothing is played, nothing breaks.
  output.Restore();
  // With the recorder unhooked, Play reports false instead of failing.
  EXPECT_FALSE(ScreenSounds::Play(ScreenSounds::kClick));
  UserDefault::getInstance().DeleteAll();
}

}  // namespace
}  // namespace game
