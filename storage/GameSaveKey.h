#pragma once
// Names of stored-settings keys shared by several parts of the game.

#include <string>

class GameSaveKey {
 public:
  inline static const std::string _SOUND_OFF_ON = "sound_off_on";  // bool, default true
  inline static const std::string _MUSIC_OFF_ON = "music_off_on";  // bool, default true
  inline static const std::string _PLAYER_INSTALL_TIME =
      "Player_Install_Time";                                          // text, local time of first start
  inline static const std::string _WATCH_AD_COUNT = "WatchAD_Count";  // int, rewarded videos watched
};
