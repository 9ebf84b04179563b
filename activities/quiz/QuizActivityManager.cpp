/*
 * Drives the quiz screen from the data in QuizData. Create makes it hidden; each later activation
 * subscribes to the quiz events, asks for the last settlement, draws with growing bars and sets
 * the rollers, and hiding undoes the subscriptions and the timer. UpdateView redraws everything
 * from the copy in _quizModule. A submission runs from SendButtonCallBack through its checks to
 * the confirmation window, and from there to WindowCallBack, which sends the number.
 */
#include "activities/quiz/QuizActivityManager.h"

#include <random>

#include "activities/quiz/LotteryResultManager.h"
#include "activities/quiz/QuizData.h"
#include "activities/quiz/QuizHistoryManager.h"
#include "activities/quiz/QuizSubmitWindow.h"
#include "activities/quiz/QuizText.h"
#include "activities/quiz/ScrollDragManager.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "net/RedPacketLanguage.h"
#include "ui/CommonWindowManager.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace {

// A bar with a target of 1.0 needs 34 steps, about 0.34 s: 33 steps reach 0.99 and the last is cut
// to the target.
constexpr float kStepShare = 0.03f;    // a bar grows by this share
constexpr float kStepSeconds = 0.01f;  // every this many seconds

std::string T(const char* key) {
  return quiztext::Plain(LocalizeUtil::GetText(key));
}

}  // namespace

QuizActivityManager* QuizActivityManager::Create(engine::GameObject& parent) {
  engine::GameObject* object = ViewContoller::InstantiateTemplate(kTemplatePath, parent);
  auto* quiz = object ? object->GetComponent<QuizActivityManager>() : nullptr;
  // Also covers a template that loads without this component; the object made from it is destroyed
  // so that nothing stays under parent.
  if (quiz == nullptr) {
    wslog::Error("[QuizActivityManager] No quiz screen: ", kTemplatePath, " does not load.");
    if (object) object->Destroy();
    return nullptr;
  }
  // Hidden before m_built is set, so OnEnable does no work while the screen is being made.
  // onHidden is still empty here, so the hub gets no call either.
  object->SetActive(false);
  quiz->m_built = true;
  s_instance = quiz;
  return quiz;
}

void QuizActivityManager::Awake() {
  s_instance = this;
  ViewBinder bind(*this, m_missing);
  _TextRule = bind.Text("Panel/BtnRule/Label");
  bind.Click("Panel/BtnRule", [this] { OpenRule(); });
  _TextPeriod = bind.Text("Panel/TextPeriod");
  _TextTime = bind.Text("Panel/TextTime");
  _TextMoneyTitle = bind.Text("Panel/TextMoneyTitle");
  _TextMoney = bind.Text("Panel/TextMoney");
  _TextPersonTitle = bind.Text("Panel/TextPersonTitle");
  _TextPerson = bind.Text("Panel/TextPerson");
  _TextMyQuize = bind.Text("Panel/TextMyQuize");
  _TextQuizeNum = bind.Text("Panel/TextQuizeNum");
  _TextDes = bind.Text("Panel/TextDes");
  // Highest digit first: InitNumber and GetNumber both depend on this order.
  const char* rollers[4] = {"Panel/Thousands", "Panel/Hundreds", "Panel/Tens", "Panel/Units"};
  for (std::size_t i = 0; i < _ScrollDragManager.size(); ++i)
    _ScrollDragManager[i] = bind.Get<ScrollDragManager>(rollers[i]);
  _TextCost = bind.Text("Panel/TextCost");
  _ButtonSubmit = bind.Click("Panel/ButtonSubmit", [this] { SendButtonCallBack(); });
  _TextBtnSend = bind.Text("Panel/ButtonSubmit/Label");
  _TextDistributed = bind.Text("Panel/TextDistributed");
  for (std::size_t i = 0; i < _ImageNum.size(); ++i) {
    const std::string n = std::to_string(i);
    _ImageNum[i] = bind.Get<engine::Image>("Panel/Bar" + n + "/Fill");
    _TextNum[i] = bind.Text("Panel/TextNum" + n);
    if (_TextNum[i]) {
      // Read once, before SetBars moves the label. SetBars adds the rise to this resting place, so
      // repeated redraws do not push the label higher and higher.
      const engine::Vector2 foot = _TextNum[i]->GetGameObject().Transform().anchoredPosition;
      _textRectList[i] = foot.x;
      _textFootList[i] = foot.y;
    }
  }
  _TextHistory = bind.Text("Panel/BtnHistory/Label");
  _TextBtnMoney = bind.Text("Panel/BtnMyPrize/Label");
  _History = bind.Get<QuizHistoryManager>("QuizHistory");
  _MyHistory = bind.Get<QuizMyHistoryManager>("QuizMyHistory");
  _LotteryResultManager = bind.Get<LotteryResultManager>("LotteryResult");
  _Windows = bind.Get<CommonWindowManager>("QuizWindows");
  bind.Click("Panel/BtnHistory", [this] {
    if (_History) _History->GetGameObject().SetActive(true);
  });
  bind.Click("Panel/BtnMyPrize", [this] {
    if (_MyHistory) _MyHistory->GetGameObject().SetActive(true);
  });
  bind.Click("Panel/Close", [this] { GetGameObject().SetActive(false); });
}

QuizActivityManager::~QuizActivityManager() {
  // Clears the pointer only if it is still this screen's, since a newer screen may have taken it
  // over.
  if (s_instance == this) s_instance = nullptr;
}

void QuizActivityManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void QuizActivityManager::OnEnable() {
  if (!m_built) return;  // still being made, or drawn alone: nothing to ask for
  s_instance = this;
  // Dropping old connections first keeps a repeated enable from handling each event twice.
  m_connections.clear();
  // An update while the screen is open redraws without the animation, so the bars do not start
  // from zero again.
  m_connections.emplace_back(QuizData::QuizRefresh.Connect([this] {
    _quizModule = QuizData::GetQuizData();
    UpdateView(false);
  }));
  m_connections.emplace_back(QuizData::SettleRefresh.Connect([this] { OpenLotteryResult(); }));
  _quizModule = QuizData::GetQuizData();
  // Sent after both connections exist, so a reply that raises SettleRefresh finds its listener.
  // The screen does not wait for it and draws the data already held.
  QuizData::SendSettlepreguessRequest();
  UpdateView(true);
  InitNumber();
}

void QuizActivityManager::OnDisable() {
  // Events and the bar timer stop before the hub is told, so a hidden screen does no more drawing.
  m_connections.clear();
  if (m_anim) Cancel(m_anim), m_anim = 0;
  if (onHidden) onHidden();
}

void QuizActivityManager::InitNumber() {
  // Static, so the generator is seeded once and carries on through later openings.
  static std::mt19937 random{std::random_device{}()};
  // Both ends are included. A draw of 4237 splits into the digits 4, 2, 3 and 7.
  const int n = std::uniform_int_distribution<int>(4000, 4499)(random);
  const int digits[4] = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
  for (int i = 0; i < 4; ++i)
    if (auto* r = _ScrollDragManager[static_cast<std::size_t>(i)]) r->SetNumber(digits[i]);
}

int QuizActivityManager::GetNumber() const {
  int n = 0;
  // Builds the number from the left: 4, 42, 423, 4237. A missing roller counts as 0, and leading
  // zeros vanish, so 0, 0, 4, 2 gives 42.
  for (auto* r : _ScrollDragManager) n = n * 10 + (r ? r->GetNumber() : 0);
  return n;
}

void QuizActivityManager::UpdateView(bool progressAnim) {
  auto set = [](engine::Text* t, const std::string& text) {
    if (t) t->SetText(text);
  };
  const auto& q = _quizModule;
  // Stored so that the points checks and the rule text use the same cost as the one drawn here.
  _quizCost = QuizData::GetCost();
  set(_TextRule, T("quiz_rule"));
  set(_TextPeriod, quiztext::Plain(LocalizeUtil::GetText("quiz_term", static_cast<long long>(q.activityId))));
  set(_TextTime,
      quiztext::Plain(LocalizeUtil::GetText("quiz_lottery_time", quiztext::HourMinute(q.endTime))));
  set(_TextMoneyTitle, T("quiz_total"));
  set(_TextMoney, wsnet::RedPacketLanguage::GetMoneToTenThousand(q.prize));
  set(_TextPersonTitle, T("quiz_person_times"));
  set(_TextPerson, std::to_string(q.allPlayersGuessCount));
  set(_TextBtnMoney, T("quiz_my_prize"));
  set(_TextHistory, T("quiz_history"));
  set(_TextMyQuize, T("quiz_my_quiz"));
  set(_TextQuizeNum, quiztext::OwnNumbers(q.numberList));
  set(_TextDes, T("quiz_roll_des"));
  set(_TextCost, LocalizeUtil::GetText("quiz_cost", static_cast<long long>(_quizCost)));
  if (_ButtonSubmit) _ButtonSubmit->SetInteractable(true);
  set(_TextBtnSend, T("quiz_submit"));
  set(_TextDistributed, T("quiz_distribution"));
  for (int i = 0; i < kBars; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // A list shorter than ten gives 0 for the remaining bars; entries past the tenth are ignored.
    const int c = index < q.numberDistriCountList.size() ? q.numberDistriCountList[index] : 0;
    set(_TextNum[index], std::to_string(c));
    m_target[index] = quiztext::Share(c, q.allPlayersGuessCount);
  }
  // An animation still running from an earlier draw must end first, or it would go on writing
  // m_shown next to the new one. A zero m_anim means no timer.
  if (m_anim) Cancel(m_anim), m_anim = 0;
  if (!progressAnim) {
    m_shown = m_target;
    SetBars(m_shown);
    return;
  }
  m_shown.fill(0.0f);
  SetBars(m_shown);
  m_anim = InvokeRepeating(kStepSeconds, kStepSeconds, [this] {
    bool done = true;
    for (int i = 0; i < kBars; ++i) {
      auto& s = m_shown[static_cast<std::size_t>(i)];
      const float target = m_target[static_cast<std::size_t>(i)];
      // The last step is cut to the target so that a bar cannot overshoot: a target of 0.10 goes
      // 0.03, 0.06, 0.09, 0.10. A target of 0 is reached at once.
      s = s + kStepShare < target ? s + kStepShare : target;
      done = done && s >= target;
    }
    SetBars(m_shown);
    // The timer ends itself only when all bars have arrived; short bars wait at their target
    // meanwhile.
    if (done && m_anim) Cancel(m_anim), m_anim = 0;
  });
}

void QuizActivityManager::SetBars(const std::array<float, kBars>& shares) {
  for (int i = 0; i < kBars; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (_ImageNum[index]) _ImageNum[index]->fillAmount = shares[index];
    // The label rides on top of its bar: a share of 0.5 lifts it 75 above its resting y, while x
    // stays as the template had it.
    if (_TextNum[index])
      _TextNum[index]->GetGameObject().Transform().anchoredPosition = {
          _textRectList[index], _textFootList[index] + shares[index] * kBarHeight};
  }
}

void QuizActivityManager::OpenTip(int window, const std::string& title, const std::string& text,
                                  const std::string& button, std::function<void()> action, bool closeShown) {
  // Without the window frame nothing opens and the action is dropped, so a submission cannot be
  // confirmed.
  if (!_Windows) return;
  _Windows->OpenWindow(window, title, text, button, std::move(action));
  QuizSubmitWindow::ShowClose(*_Windows, closeShown);
}

// Tests binding, remaining tries and points in that order, and the first failure opens its own
// window and ends the call. Only a player who passes all three gets the confirmation.
void QuizActivityManager::SendButtonCallBack() {
  const auto* client = wsnet::RedPacketData::Instance();
  if (client == nullptr) return;
  // With no hook set this test is skipped and the player goes on to the next one.
  if (s_isAccountBound && !s_isAccountBound()) {
    OpenTip(
        QuizSubmitWindow::QuizSubmitWin, T("quiz_tips"), T("quiz_bind"), T("quiz_confirm"),
        [] {
          if (s_openBindGuide) s_openBindGuide();
        },
        false);
    return;
  }
  if (QuizData::GetLimitCount() <= 0) {
    OpenTip(QuizSubmitWindow::SimpleTip, T("quiz_tips"), T("quiz_out_of_times"), T("quiz_got_it"), nullptr,
            true);
    return;
  }
  if (client->GetAP() < _quizCost) {
    OpenTip(QuizSubmitWindow::SimpleTip, T("quiz_tips"), T("quiz_no_points"), T("quiz_got_it"), nullptr,
            true);
    return;
  }
  OpenConfirmation();
}

// Nothing is sent yet: the window shows the rollers' number, and its button leads to
// WindowCallBack.
void QuizActivityManager::OpenConfirmation() {
  OpenTip(
      QuizSubmitWindow::QuizSubmitWin, T("quiz_confirm"),
      quiztext::Plain(LocalizeUtil::GetText("quiz_confirm_numbers", static_cast<long long>(GetNumber()))),
      T("quiz_submit"), [this] { WindowCallBack(); }, false);
}

void QuizActivityManager::OpenRule() {
  OpenTip(QuizSubmitWindow::SimpleTip, T("quiz_rule"),
          quiztext::Plain(LocalizeUtil::GetText("quiz_rule_text", static_cast<long long>(_quizCost))),
          T("quiz_got_it"), nullptr, true);
}

void QuizActivityManager::WindowCallBack() {
  const auto* client = wsnet::RedPacketData::Instance();
  // Points and cost can change while the window is open, so they are compared again; a shortfall
  // here ends without a message. Points equal to the cost are enough.
  if (client == nullptr || client->GetAP() < _quizCost) return;
  QuizData::SendSubmitNumberRequest(GetNumber());
}

void QuizActivityManager::OpenLotteryResult() {
  if (_LotteryResultManager) _LotteryResultManager->Open();
}
