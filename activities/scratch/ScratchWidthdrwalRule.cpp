#include "activities/scratch/ScratchWidthdrwalRule.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

engine::GameObject& ScratchWidthdrwalRule::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ScratchWidthdrwalRule");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {600, 700});
  auto& view = root.AddComponent<ScratchWidthdrwalRule>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 40, {540, 60}, {0, 300}, redlook::kGold, true);
  engine::Text& text = uikit::Label(card, "labRules", LocalizeUtil::GetText("scratch_rules_text"), 26, {520, 480},
                                    {0, -20}, redlook::kCream);
  text.SetWrap(true);
  uikit::CloseButton(card).onClick.ConnectForever([v = &view] { v->OnCloseClick(); });
  return root;
}

void ScratchWidthdrwalRule::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ScratchWidthdrwalRule, [](engine::GameObject& p) { return &Build(p); });
}
