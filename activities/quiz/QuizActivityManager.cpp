#include "activities/quiz/QuizActivityManager.h"

#include <random>

#include "activities/quiz/LotteryResultManager.h"
#include "activities/quiz/QuizData.h"
#include "activities/quiz/QuizHistoryManager.h"
#include "activities/quiz/QuizSubmitWindow.h"
#include "activities/quiz/QuizText.h"
#include "activities/quiz/ScrollDragManager.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "net/RedPacketLanguage.h"
#include "ui/UiKit.h"

namespace {

constexpr float kStepShare = 0.03f;     // a bar grows by this share
constexpr float kStepSeconds = 0.01f;   // every this many seconds
constexpr float kBarsBottom = -470.0f;  // y of the bars' foot in the panel

std::string T(const char* key) {
  return quiztext::Plain(LocalizeUtil::GetText(key));
}

}  // namespace

QuizActivityManager& QuizActivityManager::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "QuizActivity");
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {680, 1200});
  auto& m = root.AddComponent<QuizActivityManager>();
  auto label = [&](const char* name, int size, float x, float y, float w, bool bold = false,
                   engine::Color color = uikit::kInk) {
    return &uikit::Label(panel, name, "", size, {w, 48}, {x, y}, color, bold);
  };
  engine::Button& rule = uikit::MakeButton(panel, "BtnRule", "", {140, 56}, {-250, 555}, uikit::kMutedInk);
  m._TextRule = rule.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  m._TextRule->SetBestFit(true, 14, 26);
  rule.onClick.ConnectForever([&m] { m.OpenRule(); });
  m._TextPeriod = label("TextPeriod", 34, 0, 510, 560, true);
  m._TextTime = label("TextTime", 28, 0, 462, 560, false, uikit::kMutedInk);
  m._TextMoneyTitle = label("TextMoneyTitle", 26, -160, 405, 300, false, uikit::kMutedInk);
  m._TextMoney = label("TextMoney", 40, -160, 360, 300, true, uikit::kAccent);
  m._TextMoney->SetBestFit(true, 18, 40);
  m._TextPersonTitle = label("TextPersonTitle", 26, 160, 405, 300, false, uikit::kMutedInk);
  m._TextPerson = label("TextPerson", 40, 160, 360, 300, true);
  m._TextMyQuize = label("TextMyQuize", 28, -220, 295, 180);
  m._TextQuizeNum = &uikit::Label(panel, "TextQuizeNum", "", 26, {420, 80}, {90, 285}, uikit::kInk);
  m._TextQuizeNum->SetAlignment(engine::TextAnchor::MiddleLeft);
  m._TextDes = label("TextDes", 28, 0, 220, 600, false, uikit::kMutedInk);
  const char* names[4] = {"Thousands", "Hundreds", "Tens", "Units"};
  for (int i = 0; i < 4; ++i)
    m._ScrollDragManager[static_cast<std::size_t>(i)] =
        &ScrollDragManager::Build(panel, names[i], {-165.0f + 110.0f * static_cast<float>(i), 100});
  m._TextCost = label("TextCost", 28, 0, -5, 400, false, uikit::kAccent);
  m._ButtonSubmit = &uikit::MakeButton(panel, "ButtonSubmit", "", {300, 90}, {0, -80}, uikit::kGreen);
  m._TextBtnSend = m._ButtonSubmit->GetGameObject().Find("Label")->GetComponent<engine::Text>();
  m._ButtonSubmit->onClick.ConnectForever([&m] { m.SendButtonCallBack(); });
  m._TextDistributed = label("TextDistributed", 28, 0, -160, 600, true);
  for (int i = 0; i < kBars; ++i) {
    const float x = -270.0f + 60.0f * static_cast<float>(i);
    engine::GameObject& track =
        uikit::Panel(panel, "Bar" + std::to_string(i), {36, kBarHeight}, {x, kBarsBottom + kBarHeight / 2},
                     engine::Color{0.9f, 0.92f, 0.95f, 1.0f}, 6);
    engine::GameObject& fill = uikit::Stretched(track, "Fill");
    auto& image = fill.AddComponent<engine::Image>();
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Vertical;
    image.fillAmount = 0.0f;
    image.color = uikit::kAccent;
    m._ImageNum[static_cast<std::size_t>(i)] = &image;
    m._TextNum[static_cast<std::size_t>(i)] = &uikit::Label(panel, "TextNum" + std::to_string(i), "0", 22,
                                                            {60, 30}, {x, kBarsBottom + 15}, uikit::kInk);
    m._textRectList[static_cast<std::size_t>(i)] = x;
    uikit::Label(panel, "Range" + std::to_string(i), std::to_string(i) + "k", 20, {60, 28},
                 {x, kBarsBottom - 20}, uikit::kMutedInk);
  }
  engine::Button& history = uikit::MakeButton(panel, "BtnHistory", "", {220, 64}, {-170, -545}, uikit::kInk);
  m._TextHistory = history.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  m._TextHistory->SetBestFit(true, 16, 30);
  engine::Button& mine = uikit::MakeButton(panel, "BtnMyPrize", "", {220, 64}, {170, -545}, uikit::kAccent);
  m._TextBtnMoney = mine.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  uikit::CloseButton(panel).onClick.ConnectForever([&root] { root.SetActive(false); });
  m._History = &QuizHistoryManager::Build(root);
  m._MyHistory = &QuizMyHistoryManager::Build(root);
  history.onClick.ConnectForever([&m] { m._History->GetGameObject().SetActive(true); });
  mine.onClick.ConnectForever([&m] { m._MyHistory->GetGameObject().SetActive(true); });
  m._LotteryResultManager = &LotteryResultManager::Build(root);
  m._Windows = &QuizSubmitWindow::BuildFrame(root);
  s_instance = &m;
  root.SetActive(false);
  return m;
}

QuizActivityManager::~QuizActivityManager() {
  if (s_instance == this) s_instance = nullptr;
}

void QuizActivityManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void QuizActivityManager::OnEnable() {
  if (!_Windows) return;  // still being built
  s_instance = this;
  m_connections.clear();
  m_connections.emplace_back(QuizData::QuizRefresh.Connect([this] {
    _quizModule = QuizData::GetQuizData();
    UpdateView(false);
  }));
  m_connections.emplace_back(QuizData::SettleRefresh.Connect([this] { OpenLotteryResult(); }));
  _quizModule = QuizData::GetQuizData();
  QuizData::SendSettlepreguessRequest();
  UpdateView(true);
  InitNumber();
}

void QuizActivityManager::OnDisable() {
  m_connections.clear();
  if (m_anim) Cancel(m_anim), m_anim = 0;
  if (onHidden) onHidden();
}

void QuizActivityManager::InitNumber() {
  static std::mt19937 random{std::random_device{}()};
  const int n = std::uniform_int_distribution<int>(4000, 4499)(random);
  const int digits[4] = {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
  for (int i = 0; i < 4; ++i)
    if (auto* r = _ScrollDragManager[static_cast<std::size_t>(i)]) r->SetNumber(digits[i]);
}

int QuizActivityManager::GetNumber() const {
  int n = 0;
  for (auto* r : _ScrollDragManager) n = n * 10 + (r ? r->GetNumber() : 0);
  return n;
}

void QuizActivityManager::UpdateView(bool progressAnim) {
  auto set = [](engine::Text* t, const std::string& text) {
    if (t) t->SetText(text);
  };
  const auto& q = _quizModule;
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
    const int c = index < q.numberDistriCountList.size() ? q.numberDistriCountList[index] : 0;
    set(_TextNum[index], std::to_string(c));
    m_target[index] = quiztext::Share(c, q.allPlayersGuessCount);
  }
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
      s = s + kStepShare < target ? s + kStepShare : target;
      done = done && s >= target;
    }
    SetBars(m_shown);
    if (done && m_anim) Cancel(m_anim), m_anim = 0;
  });
}

void QuizActivityManager::SetBars(const std::array<float, kBars>& shares) {
  for (int i = 0; i < kBars; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (_ImageNum[index]) _ImageNum[index]->fillAmount = shares[index];
    if (_TextNum[index])
      _TextNum[index]->GetGameObject().Transform().anchoredPosition = {
          _textRectList[index], kBarsBottom + 15 + shares[index] * kBarHeight};
  }
}

void QuizActivityManager::OpenTip(int window, const std::string& title, const std::string& text,
                                  const std::string& button, std::function<void()> action, bool closeShown) {
  if (!_Windows) return;
  _Windows->OpenWindow(window, title, text, button, std::move(action));
  QuizSubmitWindow::ShowClose(*_Windows, closeShown);
}

void QuizActivityManager::SendButtonCallBack() {
  const auto* client = wsnet::RedPacketData::Instance();
  if (client == nullptr) return;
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
  if (client == nullptr || client->GetAP() < _quizCost) return;
  QuizData::SendSubmitNumberRequest(GetNumber());
}

void QuizActivityManager::OpenLotteryResult() {
  if (_LotteryResultManager) _LotteryResultManager->Open();
}
