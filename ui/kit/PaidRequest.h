#pragma once
// A request that pays the player (the event of a watched video): the busy
// indicator shows until the server answers. When no answer comes the player
// is told so, and once the server answers again the balance and the tasks
// are asked for anew, so that whatever the server did credit is shown.

#include <string>

class PaidRequest {
 public:
  // Sends event targetType/targetId through the server client, as
  // RedPacketData::SendPlayerEvent does, and watches for its answer.
  static void SendPlayerEvent(int targetType, int targetId, int targetExtra, int finishCount);

  // Requests sent here still waiting for the server.
  [[nodiscard]] static int Waiting();
  // Whether the balance is asked for once the server answers again.
  [[nodiscard]] static bool RefreshOnReturn();
  // Forgets what is waiting (the client went away, or a test).
  static void Reset();

  static constexpr const char* kEventUrl = "{0}event.php";
  static constexpr const char* kBalanceUrl = "{0}updateevent.php";
};
