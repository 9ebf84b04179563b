#pragma once
// Keeps the first-login flag. The stored IS_FIRST_LOGIN goes
// absent -> 1 (the server reported a first login, its reward is pending)
// -> 2 (the reward view was closed). A later login reported as not first
// leaves a pending 1 in place.

#include <functional>
#include <string>
#include <string_view>

class LocalSaveMgr {
 public:
  inline static const std::string IS_FIRST_LOGIN = "IS_FIRST_LOGIN";

  // The login reply of the server has been applied (memory only).
  inline static bool isDataBack = false;

  // True while no login reply was applied yet, or while the first-login
  // reward is pending.
  [[nodiscard]] static bool IsFirstLogin();
  // Called when the login reply arrives.
  static void UpdateFirstLogin(bool isFirstLogin);
  // Called when the first-login reward view is closed.
  static void FinishFirstLogin();

  // Where the debug line of UpdateFirstLogin goes; the wiring connects it
  // to the server client's switchable log. Empty: not written.
  static std::function<void(std::string_view)> SetDebugLog(std::function<void(std::string_view)> log);
};
