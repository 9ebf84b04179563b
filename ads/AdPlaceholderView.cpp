#include "ads/AdPlaceholderView.h"

#include <cmath>

#include "ads/StandinAdSdk.h"
#include "ads/TavoAdManager.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

AdPlaceholderView& AdPlaceholderView::Build(engine::GameObject& parent, StandinAdSdk& sdk) {
  engine::GameObject& host = uikit::Stretched(parent, "StandinAd");
  auto& view = host.AddComponent<AdPlaceholderView>();
  view.m_sdk = &sdk;
  engine::GameObject& page = uikit::Stretched(host, "Page");
  auto& background = page.AddComponent<engine::Image>();
  background.color = {0.05f, 0.05f, 0.08f, 1.0f};
  uikit::Panel(page, "Frame", {560, 320}, {0, 80}, {0.17f, 0.23f, 0.40f, 1.0f}, 28);
  uikit::Label(page, "Badge", "AD", 96, {400, 140}, {0, 120}, uikit::kAccent, true);
  view.labKind = &uikit::Label(page, "Kind", "", 32, {560, 60}, {0, 0}, engine::Color::White(), true);
  view.labCountdown = &uikit::Label(page, "Countdown", "", 30, {560, 60}, {0, -160}, engine::Color::White());
  view.btnSkip = &uikit::MakeButton(page, "Skip", "Skip", {200, 72}, {220, 560}, uikit::kMutedInk);
  view.btnClose = &uikit::MakeButton(page, "Close", "X", {88, 88}, {290, 560}, uikit::kAlert);
  view.btnSkip->onClick.ConnectForever([&sdk] { sdk.Skip(); });
  view.btnClose->onClick.ConnectForever([&sdk] { sdk.Close(); });
  page.SetActive(false);
  view.page = &page;
  return view;
}

bool AdPlaceholderView::PageShown() const {
  return page != nullptr && page->ActiveSelf();
}

void AdPlaceholderView::Update() {
  if (m_sdk == nullptr) return;
  m_sdk->Update(GetClock().DeltaTime());
  const StandinAdSdk::Showing showing = m_sdk->CurrentAd();
  const bool shown = showing != StandinAdSdk::Showing::None;
  if (page->ActiveSelf() != shown) {
    page->SetActive(shown);
    if (shown) GetGameObject().SetAsLastSibling();
  }
  if (!shown) return;
  const bool rewarded = showing == StandinAdSdk::Showing::Rewarded;
  labKind->SetText(rewarded ? "Rewarded video" : "Advertisement");
  const int left = static_cast<int>(std::ceil(m_sdk->SecondsLeft()));
  if (m_sdk->CanClose()) {
    labCountdown->SetText(rewarded ? "Reward earned" : "");
  } else {
    labCountdown->SetText((rewarded ? "Reward in " : "Closes in ") + std::to_string(left) + " s");
  }
  btnSkip->GetGameObject().SetActive(rewarded && !m_sdk->CanClose());
  btnClose->GetGameObject().SetActive(m_sdk->CanClose());
}

void AdPlaceholderView::OnApplicationPause(bool paused) {
  if (TavoAdManager* manager = TavoAdManager::instance()) manager->OnApplicationPause(paused);
}
