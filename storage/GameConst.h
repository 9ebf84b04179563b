#pragma once
// Constants shared by the game and the cash features.

#include <string>

class GameConst {
 public:
  inline static const std::string NormalPlace = "normal";    // place name of the game's rewarded videos
  inline static const std::string YiyuanPlace = "Yiyuan";    // place name of the one-yuan red packet
  inline static const std::string _CONFIG_PATH = "Config/";  // folder of local configuration data
  inline static const std::string _NUMBER_UNIT_FILE = "UnitInfo";
};
