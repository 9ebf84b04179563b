/*
 * Static calls with no state of their own, so they can be used without an object and at a time
 * when no client instance exists.
 */
#pragma once
// Shortcuts of the cash views into the server client.

#include <cstdint>
#include <functional>
#include <string>

namespace wsnet {

class CommutilMethod {
 public:
  [[nodiscard]] static bool GetRedPacketEntry();
  [[nodiscard]] static int GetAP();
  [[nodiscard]] static bool CheckAPIsEnough(int index);
  [[nodiscard]] static bool IsRedpacketDataContainKey(int type);
  [[nodiscard]] static bool CheckExchangeCondition() { return true; }
  [[nodiscard]] static std::string ParseTimeSeconds(std::int64_t t, int type);
  // Calling an empty std::function would throw, so an unset action is skipped.
  static void MethodInvoke(const std::function<void()>& action) {
    if (action) action();
  }
  static void SetPlayerIcon(const std::string& icon) { (void)icon; }
};

}  // namespace wsnet
