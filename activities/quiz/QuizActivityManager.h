#pragma once
// The quiz screen, a panel over the draw hub: the current term, the pool,
// the player's numbers, four digit rollers and the submit button, and the
// distribution of all submissions as bars. Shown, it asks for the previous
// term's result (when the server has one to show) and redraws; hidden, it
// tells the hub to redraw its cards. Laid out by its template
// (Prefabs/QuizActivity), which holds its history lists, the result panel
// and its window frame.
//
//   QuizActivityManager* quiz = QuizActivityManager::Create(hubPanel);  // hidden
//   quiz->onHidden = [&hub] { hub.UpdateView(); };
//   quiz->GetGameObject().SetActive(true);                               // the hub's quiz card

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "activities/quiz/QuizModule.h"
#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CommonWindowManager;
class LotteryResultManager;
class QuizHistoryManager;
class QuizMyHistoryManager;
class ScrollDragManager;

class QuizActivityManager : public engine::Behaviour {
 public:
  static constexpr int kBars = 10;
  static constexpr float kBarHeight = 150.0f;  // a full bar; its label rises as high
  static constexpr const char* kTemplatePath = "Prefabs/QuizActivity";

  // The screen from its template under parent, hidden; null (logged) when
  // the template does not load.
  static QuizActivityManager* Create(engine::GameObject& parent);
  [[nodiscard]] static QuizActivityManager* Instance() { return s_instance; }
  // Whether the player's account is bound; empty = this build has no
  // account binding, and every player may take part. Returns the previous one.
  static std::function<bool()> SetIsAccountBound(std::function<bool()> check) {
    return std::exchange(s_isAccountBound, std::move(check));
  }
  // Opens the binding guide (view 11). Returns the previous one.
  static std::function<void()> SetOpenBindGuide(std::function<void()> open) {
    return std::exchange(s_openBindGuide, std::move(open));
  }

  void UpdateView(bool progressAnim);
  void SendButtonCallBack();
  void WindowCallBack();
  // The rules of the quiz in a tip window.
  void OpenRule();
  // The confirmation window for the number the rollers show.
  void OpenConfirmation();
  void WetchatBindCallBack() { UpdateView(false); }
  void OpenLotteryResult();
  [[nodiscard]] int GetNumber() const;
  void InitNumber();

  // Binds the children of its template.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~QuizActivityManager() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  std::function<void()> onHidden;  // the hub redraws its cards

  int _quizCost = 100;
  QuizModule _quizModule;
  std::array<ScrollDragManager*, 4> _ScrollDragManager{};
  std::array<engine::Text*, kBars> _TextNum{};
  std::array<float, kBars> _textRectList{};  // x of each distribution label
  std::array<float, kBars> _textFootList{};  // y of each distribution label under an empty bar
  std::array<engine::Image*, kBars> _ImageNum{};
  LotteryResultManager* _LotteryResultManager = nullptr;
  CommonWindowManager* _Windows = nullptr;
  QuizHistoryManager* _History = nullptr;
  QuizMyHistoryManager* _MyHistory = nullptr;
  engine::Text *_TextRule = nullptr, *_TextPeriod = nullptr, *_TextTime = nullptr, *_TextMoneyTitle = nullptr,
               *_TextMoney = nullptr, *_TextPersonTitle = nullptr, *_TextPerson = nullptr,
               *_TextBtnMoney = nullptr, *_TextMyQuize = nullptr, *_TextQuizeNum = nullptr,
               *_TextDes = nullptr, *_TextCost = nullptr, *_TextBtnSend = nullptr,
               *_TextDistributed = nullptr, *_TextHistory = nullptr;
  engine::Button* _ButtonSubmit = nullptr;

 private:
  void SetBars(const std::array<float, kBars>& shares);
  void OpenTip(int window, const std::string& title, const std::string& text, const std::string& button,
               std::function<void()> action, bool closeShown);

  inline static QuizActivityManager* s_instance = nullptr;
  inline static std::function<bool()> s_isAccountBound;
  inline static std::function<void()> s_openBindGuide;
  std::vector<std::string> m_missing;
  std::vector<engine::ScopedConnection> m_connections;
  bool m_built = false;  // made by Create: shown and hidden as the screen
  std::array<float, kBars> m_target{};
  std::array<float, kBars> m_shown{};
  engine::ScheduleId m_anim = 0;
};
