#pragma once
// The sign-in offers as the "sign" and "cashSign" sections of the server
// configuration set them: the timed sign-in slots of each server day with
// their prizes and make-up prizes, and the cash sign-in tasks (sign in on N
// server days, invite M friends) that unlock the small cash tiers.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wsserver {

struct SignSlot {
  int signId = 0;
  int beginHour = 0;     // the slot opens at this hour of the server day
  int intervalHour = 1;  // and stays open this many hours
  std::int64_t prize = 0;
  std::int64_t repPrize = 0;  // paid for a make-up after a video
};

struct CashSignTask {
  int signId = 0;
  std::int64_t signCount = 1;  // server days to sign in on
  std::int64_t sonCount = 0;   // friends to invite
  std::int64_t showCount = 0;  // told to the client only
  int after = 0;               // the task that must be complete first (0: none)
  int prizeType = 0;           // the cash tier it unlocks
  std::int64_t prizeScore = 0;
  double prizeAmount = 0.0;
};

struct SignRules {
  std::vector<SignSlot> slots;
  std::string makeUpVideoPlace = "SignRed";
  std::int64_t videoGrace = 1;  // make-ups allowed ahead of their video's watch report
  std::vector<CashSignTask> cashTasks;

  [[nodiscard]] const SignSlot* FindSlot(int signId) const;
  [[nodiscard]] const CashSignTask* FindCashTask(int signId) const;
};

// Reads the optional sections; false with error set on a malformed value.
[[nodiscard]] bool ParseSignRules(const nlohmann::ordered_json& root, SignRules& out, std::string& error);

}  // namespace wsserver
