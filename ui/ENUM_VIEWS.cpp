/*
 * Turns a view identifier into the path of its template by position in a fixed table. Identifiers
 * outside the valid range yield nothing instead of reading past the table.
 */
#include "ui/ENUM_VIEWS.h"

#include <array>

namespace {
// Entries stand in the order of the ENUM_VIEWS values, so inserting one in the middle shifts every
// later view to a wrong template. Too few entries would still compile and leave null pointers at
// the end. Values 4 and 49 share the same path.
constexpr std::array<const char*, 50> kPaths = {
    "Prefabs/UIShopMainView",
    "Prefabs/UIInviteCodeView",
    "Prefabs/UICashWithdrawal",
    "Prefabs/UIWithdrawalrRecord",
    "Prefabs/UITaskView",
    "Prefabs/UICommissionView",
    "Prefabs/UIApprenticeView",
    "Prefabs/UIRedRule",
    "Prefabs/UIMessageTip",
    "Prefabs/UIRedExchange",
    "Prefabs/UIRedGuide",
    "Prefabs/WheelLuckyView",
    "Prefabs/WheelRuleTipManager",
    "Prefabs/UILevelUpRedView",
    "Prefabs/UILoginReward",
    "Prefabs/SimpleInfoCheckWindow",
    "Prefabs/OneYuanRedpack",
    "Prefabs/RandRedpackView",
    "Prefabs/ShareView",
    "Prefabs/GainScore",
    "Prefabs/UpdateVersion",
    "Prefabs/UIReborn",
    "Prefabs/UIDaySignView",
    "Prefabs/DaySignRewardGetShowView",
    "Prefabs/ProfitMain",
    "Prefabs/ProfitCompound",
    "Prefabs/ProfitEarnings",
    "Prefabs/ProfitDetails",
    "Prefabs/ProfitShare",
    "Prefabs/ProfitRank",
    "Prefabs/ProfitGain",
    "Prefabs/ProfitWithdraw",
    "Prefabs/ProfitAssistant",
    "Prefabs/ProfitDetailFriend",
    "Prefabs/UIFriendHistoryView",
    "Prefabs/ProfitWithDrwDetailView",
    "Prefabs/UIInviteFrinedView",
    "Prefabs/DrawalDetails",
    "Prefabs/UIShareQRView",
    "Prefabs/UIProfitWithdrawalrRecord",
    "Prefabs/ProfitCloseTip",
    "Prefabs/ScratchCardView",
    "Prefabs/ScratchCardMain",
    "Prefabs/ScratchCardRule",
    "Prefabs/VideoDoubleRewardView",
    "Prefabs/ScratchCardWithdrawalView",
    "Prefabs/ScratchCardRankView",
    "Prefabs/ScratchWidthdrwalRule",
    "Prefabs/UIWithdrawalrRecord",
    "Prefabs/UISendMail",
};
}  // namespace

std::optional<std::string> ViewTemplates::PathOf(ENUM_VIEWS id) {
  if (!IsValid(id)) return std::nullopt;
  // The values start at kFirst and the table at 0: ScratchCardView is 42, so it reads index 41,
  // "Prefabs/ScratchCardView".
  return std::string(kPaths[static_cast<std::size_t>(static_cast<int>(id) - kFirst)]);
}
