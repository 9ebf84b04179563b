#include "ads/wechat/WechatSignInView.h"

#include <utility>

#include "ads/wechat/StandinWechat.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"

void WechatSignInView::RegisterComponent() {
  if (!engine::TemplateRegistry::IsRegistered(kComponentName))
    engine::TemplateRegistry::Register<WechatSignInView>(kComponentName);
}

WechatSignInView* WechatSignInView::Build(engine::GameObject& parent, StandinWechat& sdk) {
  // The component name has to be known before the template that uses it is instantiated.
  RegisterComponent();
  engine::Engine* engine = parent.GetEngine();
  engine::GameObject* top = engine ? engine->Templates().Instantiate(kTemplatePath, parent) : nullptr;
  auto* view = top ? top->GetComponent<WechatSignInView>() : nullptr;
  if (view == nullptr) {
    wslog::Error("[WechatSignInView] The sign-in page ", kTemplatePath, " cannot be built.");
    return nullptr;
  }
  view->m_sdk = &sdk;
  view->Fill();
  return view;
}

void WechatSignInView::Awake() {
  ViewBinder bind(*this, m_missing);
  page = bind.Object("Page");
  labTitle = bind.Text("Page/Panel/labTitle");
  labBadge = bind.Text("Page/Panel/labBadge");
  labText = bind.Text("Page/Panel/labText");
  btnSignIn = bind.Click("Page/Panel/btnSignIn", [this] { SignInClick(); });
  btnCancel = bind.Click("Page/Panel/btnCancel", [this] { CancelClick(); });
  // Only the Page child is hidden; the object carrying this component is left alone, and its
  // Update opens the page later.
  if (page) page->SetActive(false);
}

void WechatSignInView::Fill() {
  if (labTitle) labTitle->SetText(LocalizeUtil::GetText("wechat_signin_title"));
  if (labBadge) labBadge->SetText(LocalizeUtil::GetText("wechat_signin_standin"));
  if (labText && m_sdk)
    labText->SetText(LocalizeUtil::GetText("wechat_signin_text", m_sdk->Account().nickname));
  for (auto [button, key] :
       {std::pair{btnSignIn, "wechat_signin_accept"}, std::pair{btnCancel, "wechat_signin_cancel"}}) {
    if (button == nullptr) continue;
    if (engine::GameObject* label = button->GetGameObject().Find("Label"))
      if (auto* text = label->GetComponent<engine::Text>()) text->SetText(LocalizeUtil::GetText(key));
  }
}

bool WechatSignInView::PageShown() const {
  return page != nullptr && page->ActiveSelf();
}

void WechatSignInView::Update() {
  if (m_sdk == nullptr) return;
  m_sdk->Update();
  const bool shown = m_sdk->AwaitsPlayer();
  // Acts only on a change, so the page is refilled and raised once per opening, not in every
  // frame.
  if (page == nullptr || page->ActiveSelf() == shown) return;
  if (shown) {
    Fill();
    GetGameObject().SetAsLastSibling();
  }
  page->SetActive(shown);
}

void WechatSignInView::SignInClick() {
  if (m_sdk) m_sdk->Accept();
}

void WechatSignInView::CancelClick() {
  if (m_sdk) m_sdk->Cancel();
}
