/*
 * Fills two text windows, the binding guide and the rules. Both bind their children in Awake and
 * set their texts in InitView; only the guide has an action, which depends on the account state
 * and on the static bind action set from outside.
 */
#include "activities/redpacket/UIRedGuide.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/kit/MoneyPopTip.h"
#include "ui/kit/RedPacketLook.h"

void UIRedGuide::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labText = bind.Text("Panel/labText");
  btnBind = bind.Object("Panel/btnBind");
  btnClose = bind.Object("Panel/Close");
  bind.Click("Panel/btnBind", [this] { OnBtnBindEvent(); });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void UIRedGuide::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  // The game's name is itself a localized text, looked up first and then inserted into the guide
  // text.
  if (labText) labText->SetText(LocalizeUtil::GetText("red_guide1", LocalizeUtil::GetText("game_name")));
  redlook::SetButtonText(btnBind, LocalizeUtil::GetText("btn_label_sure"));
}

void UIRedGuide::OnBtnBindEvent() {
  auto* client = wsnet::RedPacketData::Instance();
  // Checked before the bind action, so a bound player is not sent through binding again. Starting
  // the action leaves the guide open; a press after binding has succeeded closes it.
  if (client != nullptr && client->GetIsBindAccount()) {
    CloseView();
    return;
  }
  if (s_bindAction) {
    s_bindAction();
    return;
  }
  // Reached only when no bind action is set. The gain tip is used here to show a plain message.
  MoneyPopTip::ShowAddMoney(LocalizeUtil::GetText("wechat_not_installed"));
}

void UIRedRule::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labText = bind.Text("Panel/labText");
  btnClose = bind.Object("Panel/Close");
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void UIRedRule::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  if (labText) labText->SetText(LocalizeUtil::GetText("red_rule_content"));
}
