#pragma once
// The cash economy as the game screen sees it when a board is completed:
// whether the red-packet entry is available, and opening the level
// red-packet view. Until the cash features connect one, there is no entry.

namespace game {

class ILevelRedPacket {
 public:
  virtual ~ILevelRedPacket() = default;
  // Switch on, logged in, not banned, not in maintenance.
  [[nodiscard]] virtual bool GetRedPacketEntry() = 0;
  // Opens the level red-packet view.
  virtual void CreateLevelRedpackView() = 0;
};

}  // namespace game
