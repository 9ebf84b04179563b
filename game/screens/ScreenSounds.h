#pragma once
// Sound effects of the game screens: button click, word found, board
// completed, time up, coins, a wrong drag. Silent while the stored "sound_off_on" setting
// is off, and until the app hands over an audio output.

#include <string>

namespace engine {
class IAudio;
}

namespace game {

class ScreenSounds {
 public:
  static constexpr const char* kSoundKey = "sound_off_on";  // bool, default on
  static constexpr const char* kClick = "Sounds/button_click";
  static constexpr const char* kWordFound = "Sounds/word_found";
  static constexpr const char* kCompleted = "Sounds/board_completed";
  static constexpr const char* kTimeUp = "Sounds/time_up";
  static constexpr const char* kCoins = "Sounds/coins";
  static constexpr const char* kWrong = "Sounds/wrong_word";  // soft, short

  // The output; null switches the effects off. Not owned.
  static engine::IAudio* SetAudio(engine::IAudio* audio);
  [[nodiscard]] static bool SoundOn();
  // Plays a clip when sound is on; true when it was handed to the output.
  static bool Play(const std::string& clip);

  static void Click() { Play(kClick); }
  static void WordFound() { Play(kWordFound); }
  static void Completed() { Play(kCompleted); }
  static void TimeUp() { Play(kTimeUp); }
  static void Coins() { Play(kCoins); }
  static void Wrong() { Play(kWrong); }
};

}  // namespace game
