#pragma once
// The invitation data of the whole run: the player's invite code and share
// link, the bound inviter's code, the binding prize and the invited
// friends. Reply parsers overwrite it; views only read it and subscribe to
// ViewRefresh while shown.

#include <string>
#include <vector>

#include "core/Event.h"
#include "net/envelope/ReplyValue.h"

struct ShareModule {
  std::string addTime;
  std::string nickName;
  std::string effective;  // "是" or "否"
};

class ShareData {
 public:
  static constexpr const char* kEffective = "是";
  static constexpr const char* kNotEffective = "否";
  static constexpr int ShareLevelTaskId = 50010;
  static constexpr int ShareTaskId = 50002;

  static void SetShareData(const std::vector<wsnet::ReplyValue>& list);
  [[nodiscard]] static const std::vector<ShareModule>& GetShareData();
  [[nodiscard]] static int GetEffectiveNum();
  static void SetBingInvitePrize(int prize) { s_bingInvitePrize = prize; }
  [[nodiscard]] static int GetBingInvitePrize() { return s_bingInvitePrize; }

  static void SetInviteData(std::string inviteCode, std::string parentInviteCode, std::string wxshareLink);
  static void SetParentInviteCode(std::string code);
  [[nodiscard]] static const std::string& InviteCode() { return s_inviteCode; }
  [[nodiscard]] static const std::string& ParentInviteCode() { return s_parentInviteCode; }
  [[nodiscard]] static const std::string& WxShareLink() { return s_wxshareLink; }
  // The share link as the QR-code service takes it: every "&" written "%26".
  [[nodiscard]] static std::string EscapedShareLink();
  // Forgets everything (a new session of tests).
  static void Clear();

  // Raised after the friend list or the invite data changed.
  static inline engine::Event<> ViewRefresh;

 private:
  static inline std::vector<ShareModule> s_friends;
  static inline int s_bingInvitePrize = 0;
  static inline std::string s_inviteCode, s_parentInviteCode, s_wxshareLink;
};
