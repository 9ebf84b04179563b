/*
 * Shows one localized text and needs no data from the server. Awake has to run before InitView,
 * which writes into the labels bound there; without a labRules child the page opens with no rules
 * text.
 */
#include "activities/scratch/ScratchWidthdrwalRule.h"

#include "config/LocalizeUtil.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

void ScratchWidthdrwalRule::Register() {
  engine::TemplateRegistry::Register<ScratchWidthdrwalRule>("ScratchWidthdrwalRule");
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::ScratchWidthdrwalRule);
}

void ScratchWidthdrwalRule::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labRules = bind.Text("Panel/labRules");
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
}

void ScratchWidthdrwalRule::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  if (labRules) labRules->SetText(LocalizeUtil::GetText("scratch_rules_text"));
}
