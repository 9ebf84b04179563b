#pragma once
// The sound switch: cues play as one-shot clips only while "sound_off_on" is
// on; background music plays while "music_off_on" is on. Only the close cue
// is audible; the click cue is requested by many buttons and stays silent.

#include <functional>
#include <optional>
#include <string>

class SoundManager {
 public:
  struct Output {
    std::function<bool(const std::string& key, bool fallback)> getBool;  // stored settings
    std::function<void(const std::string& clip)> playOneShot;
    std::function<void(const std::string& clip)> playMusic;
    std::function<void()> stopMusic;
  };

  static constexpr const char* kSoundKey = "sound_off_on";  // default on
  static constexpr const char* kMusicKey = "music_off_on";  // default on
  static constexpr const char* kQuitClip = "Sounds/button_click.wav";
  static constexpr const char* kMusicClip = "Sounds/bgm.ogg";

  // Registers the one instance; a second call replaces the output.
  static void Create(Output output);
  // Installs `output` (none: no sound) and returns the one installed before.
  static std::optional<Output> Exchange(std::optional<Output> output);
  static void Destroy();
  [[nodiscard]] static bool Exists();

  static void SoundUIQuit();
  static void SoundUIClick() {}
  static void SoundBGM();  // starts or stops the music by the switch
  static void StopBGM();
  [[nodiscard]] static bool SoundOn();
  [[nodiscard]] static bool MusicOn();
};

// The cash features' own cue player: hands its clips to the launcher's effect
// player, which plays nothing.
class NSoundManager {
 public:
  static void SoundPayCash() {}
  static void SoundUIClick() {}
  static void SoundUIOpen() {}
  static void SoundUIQuit() {}
  static void SoundWheelRun() {}
};
