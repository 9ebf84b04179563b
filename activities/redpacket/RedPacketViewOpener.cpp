/*
 * Adds the red-packet panel and gain tips to the wrapped view opener. Button and sign updates go
 * to both sides, while a tip is shown by one side only.
 */
#include "activities/redpacket/RedPacketViewOpener.h"

#include "activities/redpacket/ButtonRedPacket.h"
#include "ui/kit/MoneyPopTip.h"

void RedPacketViewOpener::SetRedPacketButtonVisible(bool visible) {
  m_inner.SetRedPacketButtonVisible(visible);
  ButtonRedPacket::SetActiveButton(visible);
}

void RedPacketViewOpener::ShowMoneyTip(const std::string& text) {
  // A null result means no tip was made here, so the wrapped windows show the text instead.
  if (MoneyPopTip::ShowAddMoney(text) == nullptr) m_inner.ShowMoneyTip(text);
}

void RedPacketViewOpener::ShowTicketTip(int count) {
  if (MoneyPopTip::ShowAddCatchTip(count) == nullptr) m_inner.ShowTicketTip(count);
}

void RedPacketViewOpener::RefreshSignMarker() {
  m_inner.RefreshSignMarker();
  if (ButtonRedPacket* panel = ButtonRedPacket::instance()) panel->UpdateSignState();
}
