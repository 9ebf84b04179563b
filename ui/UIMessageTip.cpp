/*
 * Shows a message box whose texts, font size and callback come from the view parameters, and can
 * close it by a countdown. The time formatter and the native ad hooks are shared by all boxes and
 * may be left unset; the ad hooks follow the box's enabling and disabling, so they also fire when
 * the box is hidden under another view.
 */
#include "ui/UIMessageTip.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace {
UIMessageTip::TimeFormatter g_format;
std::function<void()> g_showNative;
std::function<void()> g_hideNative;

// Larger units appear once the time reaches them, and smaller ones then stay even at zero: 65
// gives "1min5s", 3600 gives "1h0min0s".
std::string DefaultFormat(std::int64_t s) {
  std::string out;
  if (s >= 86400) out += std::to_string(s / 86400) + "d";
  if (s >= 3600) out += std::to_string(s % 86400 / 3600) + "h";
  if (s >= 60) out += std::to_string(s % 3600 / 60) + "min";
  out += std::to_string(s % 60) + "s";
  return out;
}
}  // namespace

UIMessageTip::TimeFormatter UIMessageTip::SetTimeFormatter(TimeFormatter formatter) {
  return std::exchange(g_format, std::move(formatter));
}
void UIMessageTip::SetNativeAdHooks(std::function<void()> show, std::function<void()> hide) {
  g_showNative = std::move(show);
  g_hideNative = std::move(hide);
}

void UIMessageTip::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/Title");
  labContent = bind.Text("Panel/Content");
  labTip = bind.Text("Panel/Tip");
  btnOk = bind.Get<engine::Button>("Panel/Ok");
}

void UIMessageTip::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  if (labTitle) labTitle->SetText(dic.String("title").value_or(""));
  if (labContent) {
    labContent->SetText(dic.String("content").value_or(""));
    // Sizes outside 1 to 199 are ignored and the label keeps the size it has.
    if (auto font = dic.Int("font"); font && *font > 0 && *font < 200)
      labContent->SetFontSize(static_cast<int>(*font));
  }
  const std::string tip = dic.String("tip").value_or("");
  if (labTip) {
    labTip->SetText(tip);
    labTip->GetGameObject().SetActive(!tip.empty());
  }
  m_callback = dic.GetAction("callback");
  if (btnOk && !m_okBound) {
    m_okBound = true;
    btnOk->onClick.ConnectForever([this] { OkClick(); });
  }
}

void UIMessageTip::OkClick() {
  // Copied before closing, since the callback member belongs to the view being destroyed.
  auto callback = m_callback;
  CloseView();
  if (callback) callback();
}

void UIMessageTip::UpdateTime(int interval) {
  // A running countdown keeps its own value; a second call neither resets it nor adds another
  // timer.
  if (m_counting) return;
  m_counting = true;
  m_left = interval;
  InvokeRepeating(1.0f, 1.0f, [this] { Tick(); });
}

void UIMessageTip::Tick() {
  --m_left;
  if (labTip) {
    // From an interval of 3 the line reads 2, 1 and 0 seconds, and the box closes on the tick that
    // shows 0.
    labTip->SetText(g_format ? g_format(m_left) : DefaultFormat(std::max(0, m_left)));
    labTip->GetGameObject().SetActive(true);
  }
  if (m_left <= 0) {
    CancelInvoke();
    m_counting = false;
    CloseView();
  }
}

void UIMessageTip::OnEnable() {
  if (g_showNative) g_showNative();
}

void UIMessageTip::OnDisable() {
  if (g_hideNative) g_hideNative();
}
