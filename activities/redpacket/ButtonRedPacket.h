#pragma once
// The red-packet panel on the home screen: the player's money, the entry
// to every cash feature and the badges of the small red packets. Visible
// exactly while the red-packet entry is available; it checks the entry
// every frame, and SetActiveButton switches it at once.
//
// The component sits on an always-active holder; the panel is its child
// "Panel", so a hidden panel still follows the entry. The first time the
// entry opens it starts the badge timers and arms the flying red packet
// over the screen that holds the panel.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ButtonRedPacket : public engine::Behaviour {
 public:
  static constexpr int kScoreVideoTask = 52004;
  static constexpr int kRandomRedTask = 52003;
  static constexpr int kOneYuanTask = 52005;

  [[nodiscard]] static ButtonRedPacket* instance() { return s_instance; }
  static constexpr const char* kTemplatePath = "Prefabs/ButtonRedPacket";

  // The panel from its template under parent (the home screen, in a live
  // scene); null, logged, when the template does not load.
  static ButtonRedPacket* Create(engine::GameObject& parent);
  // Another activity's entry on the panel, made from the entry template:
  // in the bottom row ("Entries", laid out in the order they are added) or
  // filling another named spot of the panel ("HubSlot"). Null, logged, when
  // the panel or the template lacks it.
  static constexpr const char* kEntryTemplatePath = "Prefabs/PanelEntry";
  engine::Button* AddEntry(const std::string& slot, const std::string& name, const std::string& text);
  // The children its template lacks (each also logged).
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }
  // The seven-day sign-in's state, set by the sign-in activity: whether
  // today is signed and the current day of the round (0-6).
  static void SetSignedToday(std::function<bool()> signedToday) { s_signedToday = std::move(signedToday); }
  static void SetCurSignDay(std::function<int()> curSignDay) { s_curSignDay = std::move(curSignDay); }
  // What the points activity lends the panel: the score-video badge's
  // behaviour (attached when the panel is built) and the points hub behind
  // the lottery button. Set by the app's wiring; returns the links before.
  struct PointsLinks {
    std::function<void(engine::GameObject& badge)> attachScoreVideo;
    std::function<void()> openPointsHub;
    // Whether the hub has a panel to show; the lottery button is offered
    // only then.
    std::function<bool()> hasPointsHub;
  };
  static PointsLinks SetPointsLinks(PointsLinks links) { return std::exchange(s_points, std::move(links)); }
  // What "Get more buff" opens, set by the activity that sells buffs; the
  // button is hidden while there is none. Returns the one set before.
  static std::function<void()> SetOpenBuffView(std::function<void()> open) {
    return std::exchange(s_openBuff, std::move(open));
  }
  // Shows the buttons whose feature is in this build and hides the others.
  void OfferBuiltFeatures();

  static void SetActiveButton(bool flag);
  void ShowButton();
  void HideButton();
  [[nodiscard]] bool IsShown() const;

  void UpdateText();
  void UpdateApView() { UpdateText(); }
  void RefreshTask();
  // Sign marker: shown exactly when today is signed. Run when the server
  // time arrives; the sign-in activity runs it after each sign-in.
  void UpdateSignState();
  void RefreshMoney() {}

  // Buttons.
  void ShowRedPacketUI();
  void ShowLevelRed();
  void ShowLotteryView();
  void ShowShareView();
  void ShowBuffTip();
  void ShowOneYuan();
  void ShowRandRedpack();
  void ShowProfit();
  void ShowProfitAssisant();
  void CompoundClick();
  void ShowSignView();
  void ShowScratchCard();
  void ShowTaskView();

  // Badges and their timers (started with StartBadges).
  void ShowScoreVideo();
  void ShowRandRed();
  void ShowLevelRedImg();
  void UpdateTime();
  void UpdateTime2();
  void UpdateTime3();
  // The badge timers and the flying red packet; once per panel.
  void StartBadges();
  [[nodiscard]] bool BadgesStarted() const { return m_badgesStarted; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  engine::GameObject* panel = nullptr;
  engine::GameObject* btnShop = nullptr;
  engine::GameObject* btnLottery = nullptr;
  engine::GameObject* btnBuff = nullptr;
  engine::Text* labShop = nullptr;
  engine::Text* labLottery = nullptr;
  engine::Text* labBuff = nullptr;
  engine::Text* moneyText = nullptr;
  engine::GameObject* scoreVideo = nullptr;
  engine::GameObject* redImg = nullptr;
  engine::GameObject* levelRed = nullptr;
  engine::GameObject* levelRedBtn = nullptr;
  engine::GameObject* yiyuan = nullptr;
  engine::GameObject* signTip = nullptr;
  engine::GameObject* buttonmain = nullptr;
  engine::Text* labMainMoney = nullptr;
  engine::GameObject* flyLayer = nullptr;  // where the flying red packet flies (the screen)

 private:
  std::vector<std::string> m_missing;
  void Connect();
  void ApplyEntry();

  static inline ButtonRedPacket* s_instance = nullptr;
  static inline std::function<bool()> s_signedToday;
  static inline std::function<int()> s_curSignDay;
  static inline PointsLinks s_points;
  static inline std::function<void()> s_openBuff;
  bool m_badgesStarted = false;
  int m_serverTime = 0;
  bool m_shown = false;
  bool m_decided = false;
  engine::ScopedConnection m_taskRefresh;
};
