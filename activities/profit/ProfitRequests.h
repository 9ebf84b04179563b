#pragma once
// The dividend requests of the server client. Replies go to ProfitDataMgr;
// what a reply asks the player to see (a message, the gain view) goes through
// hooks the wiring sets, and the replies' own follow-up requests are sent here.

#include <functional>
#include <string>
#include <utility>

class ProfitRequests {
 public:
  static void SendGetBonusRequest();
  static void SendClaimBonusRequest();
  static void SendGetRankingRequest(int rankingType, int start, int stop, bool reverse);
  static void SendCompoundRequest(bool createPiece, bool show);
  static void SendClainPointRequest();
  static void SendBonusWheelDataRequest();
  static void SendPlayWheelDataRequest(int wheel);
  static void SendBonusWheelBuffDataRequest();
  static void SendRedeemBonusRequest(int redeemType);

  // Installs ProfitDataMgr's hooks (claim, after-spin requests, the spin's failure message).
  static void AttachDataHooks();

  using MessageHook = std::function<void(const std::string& title, const std::string& text, int fontSize)>;
  using GainHook = std::function<void(int type)>;
  // Each returns the previous hook.
  static MessageHook SetShowMessage(MessageHook hook) {
    return std::exchange(s_showMessage, std::move(hook));
  }
  // The gain view after compounding, with the kind the server made.
  static GainHook SetShowGain(GainHook hook) { return std::exchange(s_showGain, std::move(hook)); }

 private:
  static inline MessageHook s_showMessage;
  static inline GainHook s_showGain;
};
