#include "activities/rewards/GainScoreView.h"

#include "config/LocalizeUtil.h"
#include "config/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardText.h"

engine::GameObject& GainScoreView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "GainScore");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {600, 620});
  auto& view = root.AddComponent<GainScoreView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {520, 60}, {0, 240}, redlook::kGold, true);
  redlook::Emblem(card, "Emblem", 150, {0, 80});
  view.labFirst = &uikit::Label(card, "labFirst", "", 34, {540, 56}, {0, -40}, redlook::kGold, true);
  view.labSecond = &uikit::Label(card, "labSecond", "", 26, {540, 44}, {0, -100}, redlook::kCream);
  engine::Button& ok = redlook::GoldButton(card, "btnClose", "", {300, 96}, {0, -220});
  view.btnClose = &ok.GetGameObject();
  view.Bind();
  return root;
}

void GainScoreView::Bind() {
  if (m_bound) return;
  m_bound = true;
  if (auto* b = btnClose ? btnClose->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { CloseClick(); });
}

void GainScoreView::Awake() {
  if (m_fromTemplate) Bind();
}

void GainScoreView::ReadFields(const engine::TemplateFields& f) {
  UIBaseView::ReadFields(f);
  m_fromTemplate = true;
  labFirst = f.ComponentRef<engine::Text>("labFirst");
  labSecond = f.ComponentRef<engine::Text>("labSecond");
  btnClose = f.Object("btnClose");
}

std::vector<std::pair<std::string, const engine::GameObject*>> GainScoreView::TemplateRefs() const {
  auto obj = [](const engine::Text* t) -> const engine::GameObject* {
    return t ? &t->GetGameObject() : nullptr;
  };
  return {{"labTitle", obj(labTitle)},
          {"labFirst", obj(labFirst)},
          {"labSecond", obj(labSecond)},
          {"btnClose", btnClose}};
}

void GainScoreView::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::GainScore,
                                 [](engine::GameObject& parent) { return &Build(parent); });
}

void GainScoreView::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  redlook::SetButtonText(btnClose, LocalizeUtil::GetText("btn_label_sure"));
  if (!dic.Has("score")) return;
  const long long score = dic.Int("score").value_or(0);
  auto* client = wsnet::RedPacketData::Instance();
  const int points = client ? client->GetAP() : 0;
  if (labFirst) labFirst->SetText(LocalizeUtil::GetText("Congratulation", score));
  if (labSecond)
    labSecond->SetText(
        LocalizeUtil::GetText("Approximate", {std::to_string(points), rewardtext::Money(points)}));
}

void GainScoreView::CloseClick() {
  SoundManager::SoundUIQuit();
  CloseView();
}
