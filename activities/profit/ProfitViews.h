#pragma once
// The dividend views, built in code in the look of the cash views: the
// overview (view 25), compounding (26), the dragon ranking (30) with its
// cells, and the close confirmation (41).

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "activities/profit/ProfitWheelSpin.h"
#include "core/Event.h"
#include "ui/UIBaseView.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct RankItem;

class ProfitViews {
 public:
  static void RegisterBuilders();
  // The player's share link and invite code for the share text; set by the app's wiring.
  using ShareSource = std::function<std::pair<std::string, std::string>()>;
  static ShareSource SetShareSource(ShareSource source) { return std::exchange(s_share, std::move(source)); }
  [[nodiscard]] static std::pair<std::string, std::string> Share() {
    return s_share ? s_share() : std::pair<std::string, std::string>{};
  }

 private:
  static inline ShareSource s_share;
};

// Views 27, 28, 34 and 36: the pages that explain earnings, dragons, friends and cash-outs.
class ProfitInfoView : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  void InitView(ENUM_VIEWS id) override;
  engine::Text* labText = nullptr;
};

// View 29: the share text with the player's link and invite code.
class ProfitShareView : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  void InitView(ENUM_VIEWS id) override;
  engine::Text* labText = nullptr;
};

// View 31: what a compounding or a spin gained.
class ProfitGainView : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  void InitView(ENUM_VIEWS id, const ViewParams& params) override;
  engine::GameObject* picture = nullptr;
  engine::Text* pictureText = nullptr;
  engine::Text* gainTitle = nullptr;
  engine::Text* timeText = nullptr;
};

class ProfitMainView : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void OnDestroy() override;
  void RankClick();

  engine::Text* platformGains = nullptr;
  engine::Text* totalPlatformGains = nullptr;
  engine::Text* gainsPerPoint = nullptr;
  engine::Text* totalPoint = nullptr;
  engine::Text* todayProduceCount = nullptr;
  engine::Text* preProduceCount = nullptr;
  engine::Text* myDragons = nullptr;
  engine::Text* myAmount = nullptr;

 private:
  engine::ScopedConnection m_refresh;
};

class ProfitCompoundView : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void OnDestroy() override;
  void CompoundClick();

  engine::GameObject* background = nullptr;  // turns while the server compounds
  engine::Image* pieceImages[5] = {};
  engine::Text* pieceCounts[5] = {};
  engine::Text* dragons = nullptr;
  engine::Button* compound = nullptr;

 private:
  engine::ScopedConnection m_refresh;
  bool m_turning = false;
};

// View 33: the four bonus wheels. The spin is drawn by the server; the
// highlight turns until it reaches the server's cell.
class ProfitAssistantView : public UIBaseView {
 public:
  static constexpr int kCells = 8;
  // One wheel cell.
  struct TableItem {
    engine::GameObject* cell = nullptr;
    engine::Text* numText = nullptr;
    engine::Text* word = nullptr;
    engine::GameObject* selected = nullptr;
    int prizeId = 0;
  };

  static engine::GameObject& Build(engine::GameObject& parent);
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void OnDestroy() override;
  void Update() override;
  void OnValueChanged(int wheel);
  void StartPlay();

  std::array<TableItem, kCells> tableList{};
  std::array<engine::Button*, 4> toggles{};
  engine::Button* spin = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Text* dailyText = nullptr;
  engine::Text* holdText = nullptr;
  engine::Text* inviteText = nullptr;
  engine::Text* moneyText = nullptr;
  engine::Text* wheelTitle = nullptr;
  engine::Text* inviteTip = nullptr;
  engine::Text* gainsTip = nullptr;
  int curOpen = 1;
  ProfitWheelSpin turn;

 private:
  void FillCells(int wheel);
  void UpdateSpinButton();
  void SetControls(bool on);
  void Highlight();
  void Finish();
  engine::ScopedConnection m_refresh;
};

// View 32: cashing dividends out in the fixed amounts the server hands out tickets for.
class ProfitWithdrawView : public UIBaseView {
 public:
  static constexpr int kOptions = 6;
  // The redeem type of each option position; 0 = the position carries none and is not offered.
  static constexpr int kRedeemTypes[kOptions] = {7, 8, 1, 0, 2, 3};

  static engine::GameObject& Build(engine::GameObject& parent);
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void OnDestroy() override;
  void MoneySelected(int type);
  void WithdrawClick();
  void RecordClick();

  engine::Text* valueText = nullptr;
  std::array<engine::Button*, kOptions> TList{};
  std::array<engine::GameObject*, kOptions> marks{};  // the selection frame of each option
  int redeemType = 7;

 private:
  void Select(int position);
  engine::ScopedConnection m_refresh;
};

class ProfitRankCellView : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent, const RankItem& item, bool mine);
};

class ProfitRankView : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  void InitView(ENUM_VIEWS id) override;
  void Update() override;
  void OnDestroy() override;

  engine::GameObject* content = nullptr;
  engine::GameObject* mineRow = nullptr;
  engine::Text* labEmpty = nullptr;

 private:
  int m_next = 1;  // the next ranking to make a cell for, one per frame
};

class ProfitCloseTip : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  void InitView(ENUM_VIEWS id, const ViewParams& params) override;
  void BtnOkClick();
  void BtnCloseClick();

  engine::Text* labText = nullptr;
  engine::Button* ok = nullptr;
  engine::Button* close = nullptr;
};
