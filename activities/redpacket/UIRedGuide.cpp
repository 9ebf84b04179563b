#include "activities/redpacket/UIRedGuide.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

namespace {

engine::Text& Page(engine::GameObject& root, UIBaseView& view, engine::Vector2 size,
                   engine::GameObject*& closeButton) {
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", size);
  view.labTitle =
      &uikit::Label(card, "labTitle", "", 42, {size.x - 80, 60}, {0, size.y / 2 - 70}, redlook::kGold, true);
  engine::Text& text =
      uikit::Label(card, "labText", "", 28, {size.x - 90, size.y - 330}, {0, 10}, redlook::kCream);
  text.SetWrap(true);
  closeButton = &uikit::CloseButton(card).GetGameObject();
  return text;
}

}  // namespace

engine::GameObject& UIRedGuide::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UIRedGuide");
  auto& view = root.AddComponent<UIRedGuide>();
  view.labText = &Page(root, view, {600, 640}, view.btnClose);
  engine::GameObject& card = *root.Find("Panel");
  engine::Button& bind = redlook::GoldButton(card, "btnBind", "", {320, 100}, {0, -230});
  view.btnBind = &bind.GetGameObject();
  view.Bind();
  return root;
}

void UIRedGuide::Bind() {
  if (m_bound) return;
  m_bound = true;
  if (auto* b = btnBind ? btnBind->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { OnBtnBindEvent(); });
  if (auto* b = btnClose ? btnClose->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { OnCloseClick(); });
}

void UIRedGuide::Awake() {
  if (m_fromTemplate) Bind();
}

void UIRedGuide::ReadFields(const engine::TemplateFields& f) {
  UIBaseView::ReadFields(f);
  m_fromTemplate = true;
  labText = f.ComponentRef<engine::Text>("labText");
  btnBind = f.Object("btnBind");
  btnClose = f.Object("btnClose");
}

std::vector<std::pair<std::string, const engine::GameObject*>> UIRedGuide::TemplateRefs() const {
  auto obj = [](const engine::Text* t) -> const engine::GameObject* {
    return t ? &t->GetGameObject() : nullptr;
  };
  return {
      {"labTitle", obj(labTitle)}, {"labText", obj(labText)}, {"btnBind", btnBind}, {"btnClose", btnClose}};
}

void UIRedGuide::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::RedGuide,
                                 [](engine::GameObject& parent) { return &Build(parent); });
}

void UIRedGuide::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  if (labText) labText->SetText(LocalizeUtil::GetText("red_guide1", LocalizeUtil::GetText("game_name")));
  redlook::SetButtonText(btnBind, LocalizeUtil::GetText("btn_label_sure"));
}

void UIRedGuide::OnBtnBindEvent() {
  auto* client = wsnet::RedPacketData::Instance();
  if (client != nullptr && client->GetIsBindAccount()) CloseView();
}

engine::GameObject& UIRedRule::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "UIRedRule");
  auto& view = root.AddComponent<UIRedRule>();
  view.labText = &Page(root, view, {620, 900}, view.btnClose);
  view.Bind();
  return root;
}

void UIRedRule::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  if (labText) labText->SetText(LocalizeUtil::GetText("red_rule_content"));
}

void UIRedRule::Bind() {
  if (m_bound) return;
  m_bound = true;
  if (auto* b = btnClose ? btnClose->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { OnCloseClick(); });
}

void UIRedRule::Awake() {
  if (m_fromTemplate) Bind();
}

void UIRedRule::ReadFields(const engine::TemplateFields& f) {
  UIBaseView::ReadFields(f);
  m_fromTemplate = true;
  labText = f.ComponentRef<engine::Text>("labText");
  btnClose = f.Object("btnClose");
}

std::vector<std::pair<std::string, const engine::GameObject*>> UIRedRule::TemplateRefs() const {
  auto obj = [](const engine::Text* t) -> const engine::GameObject* {
    return t ? &t->GetGameObject() : nullptr;
  };
  return {{"labTitle", obj(labTitle)}, {"labText", obj(labText)}, {"btnClose", btnClose}};
}

void UIRedRule::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::RedRuleView,
                                 [](engine::GameObject& parent) { return &Build(parent); });
}
