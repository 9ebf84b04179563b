#include "ads/AdPlaceholderView.h"

#include <cmath>

#include "ads/AdViews.h"
#include "ads/StandinAdSdk.h"
#include "ads/TavoAdManager.h"
#include "core/Log.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

AdPlaceholderView* AdPlaceholderView::Build(engine::GameObject& parent, StandinAdSdk& sdk) {
  // The template can only yield its AdPlaceholderView component once that name is registered.
  AdViews::Register();
  engine::GameObject* object = ViewContoller::InstantiateTemplate(kTemplatePath, parent);
  auto* view = object != nullptr ? object->GetComponent<AdPlaceholderView>() : nullptr;
  if (view == nullptr) {
    wslog::Error("[AdPlaceholderView] No stand-in ad page: ", kTemplatePath, " does not load.");
    if (object != nullptr) object->Destroy();
    return nullptr;
  }
  // The button handlers read m_sdk when clicked, so setting it after Awake is enough. The view
  // keeps a plain pointer, so the network must outlive it.
  view->m_sdk = &sdk;
  return view;
}

void AdPlaceholderView::Awake() {
  ViewBinder bind(*this, m_missing);
  page = bind.Object("Page");
  labKind = bind.Text("Page/Kind");
  labCountdown = bind.Text("Page/Countdown");
  btnSkip = bind.Click("Page/Skip", [this] {
    if (m_sdk) m_sdk->Skip();
  });
  btnClose = bind.Click("Page/Close", [this] {
    if (m_sdk) m_sdk->Close();
  });
  // Only the Page child is hidden, not the view's own object, whose Update has to show it again.
  if (page) page->SetActive(false);
}

bool AdPlaceholderView::PageShown() const {
  return page != nullptr && page->ActiveSelf();
}

void AdPlaceholderView::Update() {
  if (m_sdk == nullptr) return;
  // Runs before the page check, so ads still count down when the template has no Page child.
  m_sdk->Update(GetClock().DeltaTime());
  const StandinAdSdk::Showing showing = m_sdk->CurrentAd();
  const bool shown = showing != StandinAdSdk::Showing::None;
  if (page == nullptr) return;  // logged when bound
  // Acts only on a change, so the view moves to the front once per ad and not every frame.
  if (page->ActiveSelf() != shown) {
    page->SetActive(shown);
    if (shown) GetGameObject().SetAsLastSibling();
  }
  if (!shown) return;
  const bool rewarded = showing == StandinAdSdk::Showing::Rewarded;
  if (labKind) labKind->SetText(rewarded ? "Rewarded video" : "Advertisement");
  // Rounds up: 2.1 seconds left reads 3, and the text stays at 1 until the time has run out.
  const int left = static_cast<int>(std::ceil(m_sdk->SecondsLeft()));
  if (labCountdown)
    labCountdown->SetText(m_sdk->CanClose()
                              ? (rewarded ? "Reward earned" : "")
                              : (rewarded ? "Reward in " : "Closes in ") + std::to_string(left) + " s");
  if (btnSkip) btnSkip->GetGameObject().SetActive(rewarded && !m_sdk->CanClose());
  if (btnClose) btnClose->GetGameObject().SetActive(m_sdk->CanClose());
}

void AdPlaceholderView::OnApplicationPause(bool paused) {
  if (TavoAdManager* manager = TavoAdManager::instance()) manager->OnApplicationPause(paused);
}
