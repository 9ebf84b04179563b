/*
 * Combines an in-memory flag with a stored integer to tell whether the first-login state still
 * applies. After each program start IsFirstLogin stays true until UpdateFirstLogin has run,
 * whatever is stored.
 */
#include "storage/LocalSaveMgr.h"

#include <utility>

#include "storage/UserDefault.h"

namespace {
std::function<void(std::string_view)>& DebugLog() {
  static std::function<void(std::string_view)> log;
  return log;
}
}  // namespace

bool LocalSaveMgr::IsFirstLogin() {
  return !isDataBack || UserDefault::getInstance().getIntegerForKey(IS_FIRST_LOGIN) == 1;
}

void LocalSaveMgr::UpdateFirstLogin(bool isFirstLogin) {
  if (DebugLog()) DebugLog()(std::string("UpdateFirstLogin:") + (isFirstLogin ? "True" : "False"));
  isDataBack = true;
  if (isFirstLogin) {
    // This writes 1 even over a stored 2, which makes the reward pending again.
    UserDefault::getInstance().setIntegerForKey(IS_FIRST_LOGIN, 1);
  } else if (UserDefault::getInstance().getIntegerForKey(IS_FIRST_LOGIN) != 1) {
    FinishFirstLogin();
  }
}

void LocalSaveMgr::FinishFirstLogin() {
  UserDefault::getInstance().setIntegerForKey(IS_FIRST_LOGIN, 2);
}

std::function<void(std::string_view)> LocalSaveMgr::SetDebugLog(std::function<void(std::string_view)> log) {
  // The previous log function is returned, so a caller can put it back later.
  return std::exchange(DebugLog(), std::move(log));
}
