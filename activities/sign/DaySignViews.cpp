/*
 * Shows the reward card for the current sign-in day and then the seven-day board. Both views bind
 * their children in Awake and fill them in InitView, taking the rewards from
 * SevenDayRewards::List(). Closing the card updates the sign day, settles a cash or red-packet
 * reward, and hands the day and an "isSigned" flag to the board as text parameters. The board
 * decides from those parameters which cells are signed, and animates today's cell unless the flag
 * says it is signed already. Bound pointers may be null, so they are checked before use.
 */
#include "activities/sign/DaySignViews.h"

#include <algorithm>

#include "ui/kit/RewardText.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/DataManager.h"
#include "net/RedPacketData.h"
#include "engine/templates/TemplateRegistry.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

using wsnet::RedPacketData;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kSignedBack{0xA8 / 255.0f, 0x1E / 255.0f, 0x1A / 255.0f, 1};  // opaque deep red
constexpr engine::Color kDayInk{101 / 255.0f, 91 / 255.0f, 73 / 255.0f, 1};
// Zero alpha hides an unsigned cell's background; today's animation starts from it.
constexpr engine::Color kClear{1, 1, 1, 0};
// Arguments for SendPlayerEvent in CloseView: kFinishCount goes with both, kGetSignCashCount with
// a MoneyPage reward, kGetSignRewardCount with a Redpack one.
constexpr int kGetSignCashCount = 2008, kGetSignRewardCount = 2009, kFinishCount = 100;

// The switch has no default, so compilers can warn when a new ResKey lacks an icon; a value
// outside the enum gets the coin.
const char* IconOf(ResKey key) {
  switch (key) {
    case ResKey::Coin:
      return "Images/icon_coin";
    case ResKey::Box:
      return "Images/icon_box";
    case ResKey::Diamond:
      return "Images/icon_diamond";
    case ResKey::Redpack:
      return "Images/redpacket_envelope";
    case ResKey::MoneyPage:
      return "Images/icon_cash";
  }
  return "Images/icon_coin";
}

// Puts a comma wherever the number of digits still to come is a multiple of three: 5000 has three
// left at i = 1 and becomes "5,000". Expects a non-negative n.
std::string BigNumber(long long n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

// ---- view 24

DaySignRewardGetShowView::Lines DaySignRewardGetShowView::LinesFor(const RewardMap& r, int points) {
  // Only coins get thousands separators. The red packet alone fills the second line, from the
  // player's points rather than the reward's amount, and the cash text takes no amount because its
  // entry carries 0.
  const std::string amount = std::to_string(r.amount);
  switch (r.key) {
    case ResKey::Coin:
      return {LocalizeUtil::GetText("GetCoinInCome", std::vector<std::string>{BigNumber(r.amount)}), "",
              IconOf(r.key)};
    case ResKey::Box:
      return {LocalizeUtil::GetText("CongratulationMagic", std::vector<std::string>{amount}), "", IconOf(r.key)};
    case ResKey::Diamond:
      return {LocalizeUtil::GetText("CongratulationDiamond", std::vector<std::string>{amount}), "",
              IconOf(r.key)};
    case ResKey::Redpack:
      return {LocalizeUtil::GetText("Congratulation", std::vector<std::string>{amount}),
              LocalizeUtil::GetText("Approximate", std::vector<std::string>{std::to_string(points),
                                                                            rewardtext::Money(points)}),
              IconOf(r.key)};
    case ResKey::MoneyPage:
      return {LocalizeUtil::GetText("get_money_tip"), "", IconOf(r.key)};
  }
  return {};
}

void DaySignRewardGetShowView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Card/labTitle");
  icon = bind.Get<engine::Image>("Card/Icon");
  labFirst = bind.Text("Card/labFirst");
  labSecond = bind.Text("Card/labSecond");
  if (engine::Text* label = bind.Text("Card/btnGet/Label")) label->SetText(LocalizeUtil::GetText("sign_get"));
  bind.Click("Card/btnGet", [this] { OnCloseClick(); });
}

void DaySignRewardGetShowView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  m_curDay = wsnet::DataManager::GetCurSignDay();
  const auto& list = SevenDayRewards::List();
  // The clamp keeps at() from throwing on a day outside the round. The entry is copied, so it
  // stays valid after CloseView clears the cached list.
  m_reward = list.at(static_cast<std::size_t>(std::clamp(m_curDay, 0, 6)));
  const RedPacketData* client = RedPacketData::Instance();
  const Lines lines = LinesFor(m_reward, client ? client->GetAP() : 0);
  if (labFirst) labFirst->SetText(lines.first);
  if (labSecond) labSecond->SetText(lines.second);
  if (icon) icon->SetSprite(lines.icon);
}

void DaySignRewardGetShowView::CloseView() {
  // A second close must not sign the day or open the board again.
  if (m_closed) return;
  m_closed = true;
  // Taken before the base class closes the view; nothing after that call reads a member. The day
  // shown must also be the one passed on, whatever UpdateSignDay does to the current day.
  const int day = m_curDay;
  const RewardMap reward = m_reward;
  UIBaseView::CloseView();
  // Has to come before the IsTodaySigned() checks below, which let the event out only once the day
  // counts as signed.
  wsnet::DataManager::UpdateSignDay();
  RedPacketData* client = RedPacketData::Instance();
  if (reward.key == ResKey::MoneyPage) {
    if (wsnet::DataManager::IsTodaySigned()) RedPacketData::SendPlayerEvent(kFinishCount, kGetSignCashCount, 0, 1);
    if (client)
      for (auto& task : client->taskLisk)
        if (task.taskId == SevenDayRewards::kMoneyPageTask) task.taskFinishCount = task.taskCount;
    // Dropped after the task counts are raised, so the board opened below makes List() rebuild
    // from the task data as it now stands.
    SevenDayRewards::Clear();
  } else if (reward.key == ResKey::Redpack) {
    if (wsnet::DataManager::IsTodaySigned()) RedPacketData::SendPlayerEvent(kFinishCount, kGetSignRewardCount, 0, 1);
  }
  if (ViewContoller* views = ViewContoller::instance()) {
    ViewParams params;
    // "false" makes the board play the signing animation for this day.
    params.Set("isSigned", "false");
    params.Set("curDay", std::to_string(day));
    views->CreateView(ENUM_VIEWS::DaySignedView, params);
  }
}

// ---- view 23

std::string UIDaySignView::Header(int curDay) {
  // curDay counts from 0 and includes today, so index 2 reads as a streak of 3.
  return LocalizeUtil::GetText("sign_streak", static_cast<long long>(curDay + 1));
}

void UIDaySignView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Card/labTitle");
  labHeader = bind.Text("Card/labHeader");
  for (int i = 0; i < 7; ++i) {
    // Children are numbered from 1: index 0 is "Card/Day1", index 6 is "Card/Day7".
    const std::string cell = "Card/Day" + std::to_string(i + 1);
    Day& d = days[static_cast<std::size_t>(i)];
    d.root = bind.Object(cell);
    d.background = bind.Get<engine::Image>(cell);
    d.dayLabel = bind.Text(cell + "/labDay");
    d.rewardIcon = bind.Get<engine::Image>(cell + "/Icon");
    d.number = bind.Text(cell + "/labNum");
    d.signedMark = bind.Get<engine::Image>(cell + "/Signed");
    if (d.dayLabel) d.dayLabel->SetText(LocalizeUtil::GetText("sign_day", std::vector<std::string>{std::to_string(i + 1)}));
  }
  bind.Click("Card/Close", [this] { OnCloseClick(); });
}

// False while today's mark is still filling, or when the cell has no mark. A day outside 0-6 makes
// at() throw.
bool UIDaySignView::DaySigned(int day) const {
  const Day& d = days.at(static_cast<std::size_t>(day));
  return d.signedMark && d.signedMark->GetGameObject().ActiveSelf() && d.signedMark->fillAmount >= 1.0f;
}

// The final look of a signed cell, used directly for earlier days and as the last step of the
// animation. It sets every property itself, so it does not depend on where the tweens ended.
void UIDaySignView::DrawSigned(Day& d) {
  if (d.signedMark) {
    d.signedMark->GetGameObject().SetActive(true);
    d.signedMark->fillAmount = 1.0f;
    d.signedMark->type = engine::Image::Type::Simple;  // the whole mark
  }
  if (d.number) d.number->GetGameObject().SetActive(false);
  if (d.rewardIcon) d.rewardIcon->GetGameObject().SetActive(false);
  if (d.dayLabel) d.dayLabel->color = kWhite;
  if (d.background) d.background->color = kSignedBack;
}

// Reverts what DrawSigned changes, except the mark's type and fill, which AnimateSign sets before
// showing the mark again.
void UIDaySignView::DrawUnsigned(Day& d) {
  if (d.signedMark) d.signedMark->GetGameObject().SetActive(false);
  if (d.number) d.number->GetGameObject().SetActive(true);
  if (d.rewardIcon) d.rewardIcon->GetGameObject().SetActive(true);
  if (d.dayLabel) d.dayLabel->color = kDayInk;
  if (d.background) d.background->color = kClear;
}

// Expects a cell already drawn unsigned, as InitView's loop leaves it. Without an engine, root or
// mark to animate, the cell goes straight to its signed look.
void UIDaySignView::AnimateSign(Day& d) {
  engine::Engine* engine = GetEngine();
  if (engine == nullptr || d.root == nullptr || d.signedMark == nullptr) return DrawSigned(d);
  d.signedMark->GetGameObject().SetActive(true);
  // fillAmount only shows as a partial image in the Filled type; DrawSigned switches back to
  // Simple.
  d.signedMark->type = engine::Image::Type::Filled;
  d.signedMark->fillAmount = 0.0f;
  auto& tweens = engine->Tweens();
  engine::Image* mark = d.signedMark;
  m_signing = tweens.CreateSequence(&Root());
  m_signing.Append(tweens.ColorTo(*d.root, kSignedBack, kFadeSeconds).From(kClear));
  m_signing.Append(tweens.Value(
      &mark->GetGameObject(), [mark] { return mark->fillAmount; }, [mark](float v) { mark->fillAmount = v; }, 1.0f,
      kFadeSeconds));
  // Joined to the fill step, not appended, so label and number change while the mark is being
  // drawn.
  if (d.dayLabel) m_signing.Join(tweens.ColorTo(d.dayLabel->GetGameObject(), kWhite, kFadeSeconds));
  if (d.number) m_signing.Join(tweens.GraphicFadeTo(d.number->GetGameObject(), 0.0f, kFadeSeconds));
  // Hides the faded number and the icon, which no tween touches. The reference to d holds because
  // it is an element of this view's own fixed array.
  m_signing.AppendCallback([this, &d] { DrawSigned(d); });
}

void UIDaySignView::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  // A missing or different value counts as not signed, so opening the view without parameters
  // animates day 0.
  const auto flag = dic.String("isSigned").value_or("");
  const bool isSigned = flag == "true" || flag == "True";
  const int curDay = static_cast<int>(std::clamp<long long>(dic.Int("curDay").value_or(0), 0, 6));
  if (labHeader) rewardtext::SetMarkupText(*labHeader, Header(curDay));
  const auto& rewards = SevenDayRewards::List();
  for (int i = 0; i < 7; ++i) {
    Day& d = days[static_cast<std::size_t>(i)];
    const RewardMap& r = rewards.at(static_cast<std::size_t>(i));
    if (d.number) {
      d.number->SetText(i == 6 && r.key == ResKey::MoneyPage
                            ? LocalizeUtil::GetText("rmb_yuan", std::vector<std::string>{std::to_string(SevenDayRewards::kCashDayYuan)})
                            : "x" + std::to_string(r.amount));
    }
    // The last day without cash shows the next round's art.
    if (d.rewardIcon) d.rewardIcon->SetSprite(i == 6 && r.key != ResKey::MoneyPage ? "Images/icon_star" : IconOf(r.key));
    // Days before today are taken as signed. Today is first drawn unsigned here, which gives
    // AnimateSign its starting look.
    if (i < curDay)
      DrawSigned(d);
    else
      DrawUnsigned(d);
  }
  Day& today = days[static_cast<std::size_t>(curDay)];
  if (isSigned)
    DrawSigned(today);
  else
    AnimateSign(today);
}

// Must run before either view is opened from its template through the controller.
void DaySignViews::Register() {
  engine::TemplateRegistry::Register<DaySignRewardGetShowView>("DaySignRewardGetShowView");
  engine::TemplateRegistry::Register<UIDaySignView>("UIDaySignView");
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::DaySignedRewardView);
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::DaySignedView);
}
