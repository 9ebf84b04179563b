#pragma once
// The raid screen, a panel over the draw hub: the current term's pool,
// first raid time, the server clock and the expected draw, the numbers
// taken so far, the player's numbers, the two raid buttons, and the panels
// it opens (exchange result, previous-term result, history, details,
// tips). While shown it counts down every second and, once every number is
// taken, polls every 20 seconds until the next term comes. Laid out by its
// template (Prefabs/RaidersActivity), which holds the panels it opens.
//
//   RaidersViewaManager* raid = RaidersViewaManager::Create(hubPanel);   // hidden
//   raid->onHidden = [&hub] { hub.UpdateView(); };

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "activities/raiders/RaidersModule.h"
#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CommonWindowManager;
class RaidersDetailManager;
class RaidersExchanderView;
class RaidersHistoryManager;
class RaidersLotteryResultManager;

class RaidersViewaManager : public engine::Behaviour {
 public:
  static constexpr int kCountdownSeconds = 1000;  // from the first raid to the expected draw
  static constexpr float kPollSeconds = 20.0f;    // while the draw is awaited
  static constexpr const char* kTemplatePath = "Prefabs/RaidersActivity";

  // The screen from its template under parent, hidden; null (logged) when
  // the template does not load.
  static RaidersViewaManager* Create(engine::GameObject& parent);
  [[nodiscard]] static RaidersViewaManager* Instance() { return s_instance; }
  // Whether the player's account is bound; empty = this build has no
  // account binding, and every player may take part. Returns the previous one.
  static std::function<bool()> SetIsAccountBound(std::function<bool()> check) {
    return std::exchange(s_isAccountBound, std::move(check));
  }
  // Opens the binding guide (view 11). Returns the previous one.
  static std::function<void()> SetOpenBindGuide(std::function<void()> open) {
    return std::exchange(s_openBindGuide, std::move(open));
  }

  void UpdateView();
  void OneButton();
  void ContinuityBtn();
  void GotoGetCoupon();
  void ExchangeNumber(int begin, int count);
  void OpenRaidersLotteryView();
  [[nodiscard]] bool GetTlepreState() const { return _bIsTlepre; }
  void WetchatBindCallBack() { UpdateView(); }
  // The "Consecutive" count: numbers the player may still raid with the coupons held.
  [[nodiscard]] int ConsecutiveCount() const;

  // Binds the children of its template.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  std::function<void()> onHidden;

  RaidersDataModule _RaidersData;
  int _curCount = 0;
  int _openTime = 0;
  bool _bIsUpdate = false;
  bool _bIsOpening = false;
  bool _bIsTlepre = false;

  engine::Text *_TextCoupon = nullptr, *_TextRuleDes = nullptr, *_Texttitle = nullptr,
               *_TextPeriodsNum = nullptr, *_TextMoneyTitle = nullptr, *_TextMoney = nullptr,
               *_TextFirstTitle = nullptr, *_TextFirst = nullptr, *_TextCurrentTitle = nullptr,
               *_TextCurrent = nullptr, *_TextExpectedTitle = nullptr, *_TextExpected = nullptr,
               *_TextTotalTitle = nullptr, *_TextProgress = nullptr, *_TextRule = nullptr,
               *_TextYourNumber = nullptr, *_TextNumbers = nullptr, *_TextConsecutive = nullptr,
               *_TextOnce = nullptr, *_TextHistory = nullptr;
  engine::Image* _ImageProgress = nullptr;
  RaidersExchanderView* _Exchanger = nullptr;
  RaidersLotteryResultManager* _Result = nullptr;
  RaidersDetailManager* _Details = nullptr;
  RaidersHistoryManager* _History = nullptr;
  CommonWindowManager* _Windows = nullptr;

 private:
  void Raid(int count);
  void Tick();
  void StartTicker();
  void StartDrawWait();
  void OpenWindow(int window, const std::string& title, const std::string& text, const std::string& button,
                  std::function<void()> action, bool closeShown);

  inline static RaidersViewaManager* s_instance = nullptr;
  inline static std::function<bool()> s_isAccountBound;
  inline static std::function<void()> s_openBindGuide;
  std::vector<std::string> m_missing;
  std::vector<engine::ScopedConnection> m_connections;
  bool m_built = false;  // made by Create: shown and hidden as the screen
  engine::ScheduleId m_ticker = 0;
  engine::ScheduleId m_poll = 0;
};
