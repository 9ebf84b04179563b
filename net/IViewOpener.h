#pragma once
// The windows and views the server client opens or updates. The cash UI
// implements it; the default does nothing (no UI yet, or a headless tool).

#include <string>

#include "net/envelope/ReplyDict.h"

namespace wsnet {

class IViewOpener {
 public:
  virtual ~IViewOpener() = default;
  // Message box; titleKey is a key of the text table ("Text_option_title")
  // or, when no such key exists, a literal shown as is ("提示"); text is
  // shown as given.
  virtual void ShowMessageBox(const std::string& titleKey, const std::string& text, int fontSize) {
    (void)titleKey, (void)text, (void)fontSize;
  }
  // Opens a cash view by its ENUM_VIEWS number with its parameters.
  virtual void CreateView(int viewId, const ReplyDict& parameters) { (void)viewId, (void)parameters; }
  virtual void RefreshView(int viewId) { (void)viewId; }
  virtual void CloseView(int viewId) { (void)viewId; }
  // The red-packet button of the home screen.
  virtual void SetRedPacketButtonVisible(bool visible) { (void)visible; }
  virtual void HideBusyIndicator() {}
  // Floating gain tips: a money text, or a number of raid coupons.
  virtual void ShowMoneyTip(const std::string& text) { (void)text; }
  virtual void ShowTicketTip(int count) { (void)count; }
  // The red-packet button redraws its sign-in marker.
  virtual void RefreshSignMarker() {}
};

// View numbers the server client opens.
namespace views {
inline constexpr int kWithDrawal = 3;
inline constexpr int kRedGuide = 11;
inline constexpr int kLevelRedpack = 14;
inline constexpr int kUpdateVersion = 21;
inline constexpr int kRedpacketReborn = 22;
}  // namespace views

}  // namespace wsnet
