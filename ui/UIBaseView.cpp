/*
 * Gives views their shared opening and closing steps. The InitView with parameters falls back to
 * the one without, so a view overrides whichever it needs; both end in InitTitle, which puts the
 * view on the controller's stack.
 */
#include "ui/UIBaseView.h"

#include "config/LocalizeUtil.h"
#include "config/SoundManager.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Text.h"
#include "ui/ViewContoller.h"

void UIBaseView::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  (void)dic;
  InitView(id);
}

void UIBaseView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
}

void UIBaseView::InitTitle(ENUM_VIEWS id) {
  eNUM = id;
  if (labTitle != nullptr) labTitle->SetText(LocalizeUtil::GetDescByID(static_cast<int>(id)));
  if (ViewContoller* controller = ViewContoller::instance()) controller->PushView(*this);
}

void UIBaseView::CloseView() {
  // Closing twice, say by a double click, has no further effect.
  if (m_closing) return;
  m_closing = true;
  if (ViewContoller* controller = ViewContoller::instance()) {
    controller->CloseViewObject(*this);
  } else {
    // Without a controller there is no stack or id map to tidy.
    Root().Destroy();
  }
}

void UIBaseView::OnCloseClick() {
  SoundManager::SoundUIQuit();
  CloseView();
}

void UIBaseView::ReadFields(const engine::TemplateFields& fields) {
  if (fields.Has("labTitle")) labTitle = fields.ComponentRef<engine::Text>("labTitle");
}
