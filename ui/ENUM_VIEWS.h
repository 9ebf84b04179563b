/*
 * Numbers the views and maps each number to a template path and a container. The numbers double as
 * positions in the path table of the source file, so the enum, the range constants and that table
 * have to change together.
 */
#pragma once
// Identifiers of the cash-feature views and the template each one loads.

#include <optional>
#include <string>

// The values run from 1 to 50 without a gap, which the range check and the table lookup depend on.
// Add new views at the end.
enum class ENUM_VIEWS : int {
  MAIN_SHOP_CITY = 1,
  ENTER_CODE = 2,
  WITH_DRAWAL = 3,
  WITH_DRAWAL_RECORD = 4,
  TASK_VIEW = 5,
  COMMISSIONVIEW_RECORD = 6,
  APPRENTICE = 7,
  RedRuleView = 8,
  MessageTip = 9,
  Exchange = 10,
  RedGuide = 11,
  WheelLuckyView = 12,
  WheelRuleTipManager = 13,
  LevelRedpack = 14,
  OpenRedpack = 15,
  SimpleWindowOkOrNo = 16,
  OneYuanRedpack = 17,
  RandRedpack = 18,
  Share = 19,
  GainScore = 20,
  UpdateVersion = 21,
  RedpacketReborn = 22,
  DaySignedView = 23,
  DaySignedRewardView = 24,
  ProfitMain = 25,
  ProfitCompound = 26,
  ProfitEarnings = 27,
  ProfitDetails = 28,
  ProfitShare = 29,
  ProfitRank = 30,
  ProfitGain = 31,
  ProfitWithdraw = 32,
  ProfitAssistant = 33,
  ProfitDetailFriend = 34,
  UIFriendHistoryView = 35,
  ProfitWithDrwDetailView = 36,
  ProfitInviteFrinedView = 37,
  DrawalDetails = 38,
  ShareQRView = 39,
  ProfitWithdrawalrRecord = 40,
  ProfitCloseTip = 41,
  ScratchCardView = 42,
  ScratchCardMain = 43,
  ScratchCardRule = 44,
  VideoDoubleRewardView = 45,
  ScratchCardWithdrawalView = 46,
  ScratchCardRankView = 47,
  ScratchWidthdrwalRule = 48,
  WITH_ChangeDRAWAL_RECORD = 49,
  SendMailWithdraw = 50,
};

class ViewTemplates {
 public:
  static constexpr int kFirst = 1;
  // Must equal the last enum value and the length of the path table; raising it alone would let
  // PathOf read beyond the table.
  static constexpr int kLast = 50;
  // The template path of a view; nothing outside 1..50.
  [[nodiscard]] static std::optional<std::string> PathOf(ENUM_VIEWS id);
  // An enum over int can hold any int through a cast, so 0 or 51 can arrive here and is refused.
  [[nodiscard]] static bool IsValid(ENUM_VIEWS id) {
    return static_cast<int>(id) >= kFirst && static_cast<int>(id) <= kLast;
  }
  // The lucky wheel goes in the bottom container, every other view in the centre.
  [[nodiscard]] static bool InBottomContainer(ENUM_VIEWS id) { return id == ENUM_VIEWS::WheelLuckyView; }
};
