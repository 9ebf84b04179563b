#include "activities/redpacket/UIRedGuide.h"

#include "activities/rewards/RedPacketLook.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"

namespace {

engine::Text& Page(engine::GameObject& root, UIBaseView& view, engine::Vector2 size) {
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", size);
  view.labTitle =
      &uikit::Label(card, "labTitle", "", 42, {size.x - 80, 60}, {0, size.y / 2 - 70}, redlook::kGold, true);
  engine::Text& text =
      uikit::Label(card, "labText", "", 28, {size.x - 90, size.y - 330}, {0, 10}, redlook::kCream);
  text.SetWrap(true);
  engine::Button& close = uikit::CloseButton(card);
  close.onClick.ConnectForever([&view] { view.OnCloseClick(); });
  return text;
}

}  // namespace

engine::GameObject& UIRedGuide::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UIRedGuide");
  auto& view = root.AddComponent<UIRedGuide>();
  view.labText = &Page(root, view, {600, 640});
  engine::GameObject& card = *root.Find("Panel");
  engine::Button& bind =
      redlook::GoldButton(card, "btnBind", LocalizeUtil::GetText("btn_label_sure"), {320, 100}, {0, -230});
  bind.onClick.ConnectForever([&view] { view.OnBtnBindEvent(); });
  return root;
}

void UIRedGuide::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::RedGuide,
                                 [](engine::GameObject& parent) { return &Build(parent); });
}

void UIRedGuide::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  if (labText) labText->SetText(LocalizeUtil::GetText("red_guide1", LocalizeUtil::GetText("game_name")));
}

void UIRedGuide::OnBtnBindEvent() {
  auto* client = wsnet::RedPacketData::Instance();
  if (client != nullptr && client->GetIsBindAccount()) CloseView();
}

engine::GameObject& UIRedRule::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UIRedRule");
  auto& view = root.AddComponent<UIRedRule>();
  view.labText = &Page(root, view, {620, 900});
  view.labText->SetText(LocalizeUtil::GetText("red_rule_content"));
  return root;
}

void UIRedRule::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::RedRuleView,
                                 [](engine::GameObject& parent) { return &Build(parent); });
}
