#pragma once
// The server client's windows with the red-packet ones put in: gain tips
// become MoneyPopTip (money text and raid coupons), the red-packet button
// and its sign marker follow the panel; everything else goes to the
// windows it had before.

#include "net/IViewOpener.h"

class RedPacketViewOpener final : public wsnet::IViewOpener {
 public:
  explicit RedPacketViewOpener(wsnet::IViewOpener& inner) : m_inner(inner) {}

  void ShowMessageBox(const std::string& titleKey, const std::string& text, int fontSize) override {
    m_inner.ShowMessageBox(titleKey, text, fontSize);
  }
  void CreateView(int viewId, const wsnet::ReplyDict& parameters) override {
    m_inner.CreateView(viewId, parameters);
  }
  void RefreshView(int viewId) override { m_inner.RefreshView(viewId); }
  void CloseView(int viewId) override { m_inner.CloseView(viewId); }
  void HideBusyIndicator() override { m_inner.HideBusyIndicator(); }
  void SetRedPacketButtonVisible(bool visible) override;
  void ShowMoneyTip(const std::string& text) override;
  void ShowTicketTip(int count) override;
  void RefreshSignMarker() override;

  [[nodiscard]] wsnet::IViewOpener& Inner() const { return m_inner; }

 private:
  wsnet::IViewOpener& m_inner;
};
