#pragma once
// The level prizes the server keeps per prize type, and their two requests.
// Each reply replaces the prizes of the type of its first entry.
//
//   LevelRedData::Instance().SendGetLevePrizeRequest(0);   // only while the entry is open
//   int id = LevelRedData::Instance().GetLevelRedprizeId(0);  // -1: none available

#include <map>
#include <optional>
#include <vector>

#include "activities/redpacket/LevelRedModule.h"
#include "net/envelope/ReplyDict.h"

class LevelRedData {
 public:
  static constexpr int kStatusAvailable = 1;

  [[nodiscard]] static LevelRedData& Instance();

  // False (the entries before it kept) when an entry is not a prize.
  bool UpdateLevelRedData(const std::vector<wsnet::ReplyValue>& list);
  // The first prize of the type with status 1, or -1.
  [[nodiscard]] int GetLevelRedprizeId(int type) const;
  // Its points while its status is 1, else 0.
  [[nodiscard]] int GetPrize(int type, int prizeId) const;
  void Clear() { _LevelRedData.clear(); }

  // "{0}getlevelprizedata.php"; sent only while the red-packet entry is open.
  void SendGetLevePrizeRequest(int type);
  // "{0}claimlevelprize.php"; the points come back with the gain view.
  void SendClaimLevelPrizeRequest(int prizeId, int type);

  // Reply handlers (the requests' callbacks; public for the protocol tests).
  void OnLevelPrizeData(const std::string& text);
  void OnClaimLevelPrize(const std::string& text);

  // type -> (prizeId -> prize), in reply order within a type.
  struct TypePrizes {
    std::vector<LevelRedModule> ordered;
    [[nodiscard]] const LevelRedModule* Find(int prizeId) const;
  };
  std::map<int, TypePrizes> _LevelRedData;

 private:
  [[nodiscard]] static std::optional<LevelRedModule> ParseModule(const wsnet::ReplyValue& value);
  bool ApplyPrizeList(const wsnet::ReplyDict& dict, const char* handler);
};
