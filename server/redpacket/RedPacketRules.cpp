/*
 * Fills RedPacketRules from the configuration and rejects values the payment code could not work
 * with. ParseRedPacketRules takes the three sections in turn and hands each level prize type to
 * ParseType; a section that is absent leaves the struct's defaults in place. The first bad value
 * ends the parse with false and an error text. By then out may be partly filled, so it must not be
 * used after a failure.
 */
#include "server/redpacket/RedPacketRules.h"

#include <algorithm>
#include <set>

#include "server/config/ConfigRead.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

using configread::Fail;
using configread::Read;

bool ParseType(const Json& t, LevelPrizeType& out, std::string& error) {
  if (!t.is_object()) return Fail(error, "levelPrizes.types holds something that is not an object");
  if (!Read(t, "type", out.type, error, "levelPrizes.types") ||
      !Read(t, "dailyLimit", out.dailyLimit, error, "levelPrizes.types") ||
      !Read(t, "videoPlace", out.videoPlace, error, "levelPrizes.types"))
    return false;
  if (out.dailyLimit < 0) return Fail(error, "levelPrizes.types.dailyLimit is negative");
  auto it = t.find("prizes");
  // A type needs at least one prize, since the rotation must have something to offer.
  if (it == t.end() || !it->is_array() || it->empty())
    return Fail(error, "levelPrizes type " + std::to_string(out.type) + " has no prizes");
  std::set<int> ids;
  for (const auto& p : *it) {
    LevelPrize prize;
    if (!p.is_object()) return Fail(error, "a level prize is not an object");
    if (!Read(p, "prizeId", prize.prizeId, error, "levelPrizes.prizes") ||
        !Read(p, "level", prize.level, error, "levelPrizes.prizes") ||
        !Read(p, "prize", prize.prize, error, "levelPrizes.prizes"))
      return false;
    if (prize.prize <= 0) return Fail(error, "a level prize pays no points");
    // The set covers one type only, so two types may use the same prize id. Within a type the id
    // must be unique because a claim names its prize by type and id.
    if (!ids.insert(prize.prizeId).second) return Fail(error, "a level prize id is listed twice");
    out.prizes.push_back(prize);
  }
  return true;
}

}  // namespace

// The pointer leads into levelTypes and is valid only while that vector is neither changed nor
// destroyed; an unknown type gives nullptr.
const LevelPrizeType* RedPacketRules::FindType(int type) const {
  auto it = std::find_if(levelTypes.begin(), levelTypes.end(),
                         [type](const LevelPrizeType& t) { return t.type == type; });
  return it == levelTypes.end() ? nullptr : &*it;
}

bool ParseRedPacketRules(const Json& root, RedPacketRules& out, std::string& error) {
  if (auto it = root.find("levelPrizes"); it != root.end()) {
    const auto& lp = *it;
    if (!lp.is_object()) return Fail(error, "levelPrizes is not an object");
    if (!Read(lp, "minAppearInterval", out.minAppearInterval, error, "levelPrizes") ||
        !Read(lp, "maxAppearInterval", out.maxAppearInterval, error, "levelPrizes") ||
        !Read(lp, "levelEventType", out.levelEventType, error, "levelPrizes") ||
        !Read(lp, "videoGrace", out.videoGrace, error, "levelPrizes"))
      return false;
    // Compared after both are read: 60 and 60 passes, 60 and 30 is refused.
    if (out.minAppearInterval < 0 || out.maxAppearInterval < out.minAppearInterval)
      return Fail(error, "levelPrizes appearance intervals are negative or reversed");
    // Zero is allowed and means that a video must be counted before its reward is claimed.
    if (out.videoGrace < 0) return Fail(error, "levelPrizes.videoGrace is negative");
    if (auto types = lp.find("types"); types != lp.end()) {
      if (!types->is_array()) return Fail(error, "levelPrizes.types is not a list");
      for (const auto& t : *types) {
        LevelPrizeType type;
        if (!ParseType(t, type, error)) return false;
        // Must come before the push_back, or the new type would find itself.
        if (out.FindType(type.type)) return Fail(error, "a level prize type is listed twice");
        out.levelTypes.push_back(std::move(type));
      }
    }
  }
  if (auto it = root.find("randomRedpack"); it != root.end()) {
    if (!it->is_object()) return Fail(error, "randomRedpack is not an object");
    if (!Read(*it, "taskId", out.randomTaskId, error, "randomRedpack") ||
        !Read(*it, "videoPlace", out.randomVideoPlace, error, "randomRedpack"))
      return false;
  }
  if (auto it = root.find("oneYuan"); it != root.end()) {
    if (!it->is_object()) return Fail(error, "oneYuan is not an object");
    if (!Read(*it, "videoPlace", out.oneYuanVideoPlace, error, "oneYuan") ||
        !Read(*it, "taskId", out.oneYuanTaskId, error, "oneYuan") ||
        !Read(*it, "vouchers", out.oneYuanVouchers, error, "oneYuan") ||
        !Read(*it, "voucherMinPoints", out.voucherMinPoints, error, "oneYuan") ||
        !Read(*it, "voucherMaxPoints", out.voucherMaxPoints, error, "oneYuan"))
      return false;
    // Zero passes and switches the grant off, because TasksProgressed stops when there are no
    // vouchers to give.
    if (out.oneYuanVouchers < 0) return Fail(error, "oneYuan.vouchers is negative");
    // DrawVoucherPoints relies on this: a reversed range is not valid for its distribution, and a
    // draw of zero or less would take a voucher for nothing.
    if (out.voucherMinPoints <= 0 || out.voucherMaxPoints < out.voucherMinPoints)
      return Fail(error, "oneYuan voucher points are not positive or reversed");
  }
  return true;
}

}  // namespace wsserver
