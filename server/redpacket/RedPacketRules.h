#pragma once
// The rules of the red-packet rewards, read from the "levelPrizes",
// "randomRedpack" and "oneYuan" sections of the server configuration:
// the level prizes per type, how often they may appear, and which video
// place backs each reward that is paid for a watched video.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wsserver {

struct LevelPrize {
  int prizeId = 0;
  int level = 0;
  std::int64_t prize = 0;  // points
};

struct LevelPrizeType {
  int type = 0;
  std::vector<LevelPrize> prizes;  // offered in this order, then again from the start
  std::int64_t dailyLimit = 0;     // paid prizes per player and server day; 0 = no limit
  std::string videoPlace;          // place of the video that backs a payment; empty = none needed
};

struct RedPacketRules {
  std::int64_t minAppearInterval = 60;  // seconds between two claimed level prizes of one type
  std::int64_t maxAppearInterval = 60;  // told to the client only
  std::vector<LevelPrizeType> levelTypes;
  int levelEventType = 0;  // the level prize type the level-up red packet (event 2010) pays

  int randomTaskId = 52003;  // the task whose prize the random red packet draws from
  std::string randomVideoPlace = "4XRandomRed";
  std::string oneYuanVideoPlace = "yiyuan";
  int oneYuanTaskId = 52005;               // completing it grants the vouchers, once a day
  std::int64_t oneYuanVouchers = 1;        // vouchers granted for the completed task
  std::int64_t voucherMinPoints = 10000;   // an exchanged voucher pays points drawn
  std::int64_t voucherMaxPoints = 100000;  // uniformly from this range
  // Claims allowed ahead of their video's watch report: the client reports a
  // video only after its reward request has gone out.
  std::int64_t videoGrace = 1;

  [[nodiscard]] const LevelPrizeType* FindType(int type) const;
};

// Reads the sections from the configuration root (all optional); false with
// error set on a malformed value.
[[nodiscard]] bool ParseRedPacketRules(const nlohmann::ordered_json& root, RedPacketRules& out,
                                       std::string& error);

}  // namespace wsserver
