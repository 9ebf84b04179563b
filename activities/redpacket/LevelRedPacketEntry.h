#pragma once
// What the game screen asks when a board is completed: whether the
// red-packet entry is open, and opening the level red packet (view 14).

#include "game/screens/ILevelRedPacket.h"

class LevelRedPacketEntry final : public game::ILevelRedPacket {
 public:
  [[nodiscard]] bool GetRedPacketEntry() override;
  void CreateLevelRedpackView() override;
};
