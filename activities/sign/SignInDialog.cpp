/*
 * Decides whether the daily coin dialog is due and runs it. RewardEveryday stores a timestamp per
 * shown day in UserDefault and counts calendar days from the one for day 0. The dialog works out
 * its day again in Awake, then pays through s_addGold, either the plain amount or double after a
 * completed video. m_paid is shared by both ways and allows one payout per dialog, after which it
 * closes.
 */
#include "activities/sign/SignInDialog.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/IAdService.h"
#include "storage/UserDefault.h"
#include "engine/templates/TemplateRegistry.h"
#include "ui/PopTip.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

namespace {

// Turns the leading date into a running day number; only differences between two results are
// meaningful. Years are counted from March so the leap day falls last: within their era 2024-02-29
// gives 8765 and 2024-03-01 gives 8766.
std::optional<long long> CivilDays(const std::string& text) {
  int y = 0, m = 0, d = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d) != 3 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives era -1 and year 399 of it.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

std::string Key(int day) {
  return "Reward_day_" + std::to_string(day);
}

}  // namespace

// Local time, so a new day begins at the player's own midnight.
std::string RewardEveryday::Now() {
  if (s_now) return s_now();
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

// The time of day is ignored: from 2024-02-28 23:50 to 2024-03-01 00:10 is 2. Negative when the
// second date is earlier.
std::optional<int> RewardEveryday::DaysBetween(const std::string& from, const std::string& to) {
  const auto a = CivilDays(from), b = CivilDays(to);
  if (!a || !b) return std::nullopt;
  return static_cast<int>(*b - *a);
}

// The result can be negative or above 6; callers check the range.
std::optional<int> RewardEveryday::DayIndex() {
  const std::string first = UserDefault::getInstance().getStringForKey(Key(0).c_str(), "");
  if (first.empty()) return std::nullopt;
  return DaysBetween(first, Now());
}

std::optional<int> RewardEveryday::getRewardEveryDay() {
  auto& store = UserDefault::getInstance();
  int d = 0;
  if (!store.getStringForKey(Key(0).c_str(), "").empty()) {
    const auto days = DayIndex();
    if (!days || *days < 0 || *days > 6) return std::nullopt;  // unreadable, clock moved back, or over for good
    d = *days;
    if (!store.getStringForKey(Key(d).c_str(), "").empty()) return std::nullopt;  // shown today
  }
  // For day 0 this is also the start date that later days are counted from. With a start on May 1,
  // a call on May 4 writes "Reward_day_3" and returns 3, and another call that day returns none. A
  // day without a call is not made up later.
  store.setStringForKey(Key(d).c_str(), Now());
  return d;
}

void SignInDialog::Register() {
  engine::TemplateRegistry::Register<SignInDialog>("SignInDialog");
}

engine::GameObject& SignInDialog::Create(engine::GameObject& layer) {
  if (engine::GameObject* object = ViewContoller::InstantiateTemplate(kTemplatePath, layer)) {
    if (object->GetComponent<SignInDialog>()) return *object;
    // A template without the component could neither pay nor close, so it is dropped for the
    // fallback below.
    object->Destroy();
  }
  wslog::Error("[SignInDialog] ", kTemplatePath, " does not load; the daily login coins are not shown.");
  engine::GameObject& empty = layer.AddChild("SignInDialog");
  empty.AddComponent<SignInDialog>();
  return empty;
}

void SignInDialog::Awake() {
  ViewBinder bind(*this, m_missing);
  for (int i = 0; i < 7; ++i) {
    const std::string cell = "Content/Day" + std::to_string(i + 1);
    days[static_cast<std::size_t>(i)] = bind.Object(cell);
    if (engine::Text* label = bind.Text(cell + "/Day"))
      label->SetText(LocalizeUtil::GetText("sign_day", std::vector<std::string>{std::to_string(i + 1)}));
    if (engine::Text* amount = bind.Text(cell + "/Amount"))
      amount->SetText(std::to_string(rewardDay[static_cast<std::size_t>(i)]));
  }
  if (engine::Text* title = bind.Text("Content/Title")) title->SetText(LocalizeUtil::GetText("daily_coins_title"));
  if (engine::Text* label = bind.Text("Content/BtnClaim/Label")) label->SetText(LocalizeUtil::GetText("sign_get"));
  if (engine::Text* label = bind.Text("Content/BtnVideo/Label"))
    label->SetText(LocalizeUtil::GetText("daily_coins_double"));
  bind.Click("Content/BtnClaim", [this] { getReward(); });
  videoButton = bind.Click("Content/BtnVideo", [this] { watchVideo(); });
  spinner = bind.Object("Content/BtnVideo/Spinner");
  bind.Click("Content/Close", [this] { Close(); });
  const auto d = RewardEveryday::DayIndex();
  // No stored start counts as the first day; a day outside 0-6 becomes -1, which highlights no
  // cell and blocks both payouts.
  day = d && *d >= 0 && *d <= 6 ? *d : (d ? -1 : 0);
  for (int i = 0; i < 7; ++i) {
    engine::GameObject* cell = days[static_cast<std::size_t>(i)];
    if (cell == nullptr) continue;
    if (auto* image = cell->GetComponent<engine::Image>())
      image->color = i == day ? redlook::kGold : redlook::kCream;
  }
}

void SignInDialog::Start() {
  // Nothing to offer without its template: close at once instead of an empty dialog.
  if (videoButton == nullptr && days[0] == nullptr) Close();
}

// Polls the ad each frame, so the button and spinner follow it as it loads or expires. Scaling by
// DeltaTime keeps the spin independent of the frame rate.
void SignInDialog::Update() {
  const bool ready = s_ads != nullptr && s_ads->IsRewardReady();
  if (videoButton) videoButton->SetInteractable(ready && !m_paid);
  if (spinner) {
    spinner->SetActive(!ready);
    if (!ready && GetEngine()) spinner->Transform().rotation -= 100.0f * GetEngine()->GetClock().DeltaTime();
  }
}

void SignInDialog::getReward() {
  if (m_paid || day < 0) return;
  // Set before paying and closing, so a repeated click cannot pay again.
  m_paid = true;
  if (s_addGold) s_addGold(rewardDay[static_cast<std::size_t>(day)]);
  Close();
}

void SignInDialog::watchVideo() {
  if (m_paid || day < 0) return;
  // Asked again here because the ad's state may have changed since the last Update.
  if (s_ads == nullptr || !s_ads->IsRewardReady()) return showHint();
  s_ads->ShowRewardedAd([this](game::AdFinishState state) { OnVideo(state); }, "reward_login", true, "normal");
}

// An unfinished video pays nothing and leaves the dialog open, so the plain amount can still be
// claimed. For day index 3 a completed one pays 2 * 50 = 100.
void SignInDialog::OnVideo(game::AdFinishState state) {
  if (state != game::AdFinishState::ADState_RewardedAdCompleted || m_paid || day < 0) return;
  m_paid = true;
  if (s_addGold) s_addGold(2 * rewardDay[static_cast<std::size_t>(day)]);
  Close();
}

void SignInDialog::showHint() {
  PopTip::ShowTip(GetGameObject(), "The ad is not loaded yet");
}

// The object may be gone afterwards, so callers make this their last step.
void SignInDialog::Close() {
  if (s_close)
    s_close(GetGameObject());
  else
    GetGameObject().Destroy();
}
