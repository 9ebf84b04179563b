#pragma once
// The withdrawal views: the cash hub (view 1), the withdrawal view (3), the
// payout form (50), the rules page (38) and the record views (4, 49, 40).
// Their layout is their templates; RegisterBuilders registers the components
// and the view ids with the view controller.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activities/withdraw/WithdrawRules.h"
#include "core/Event.h"
#include "ui/UIBaseView.h"

class ViewBinder;

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

// One quick cash-out tier, unlocked by the daily cash sign-ins.
struct QuickTier {
  int taskId = 0;           // sent as the tier of the withdrawal request
  int signCount = 0;        // sign-ins the task asks for
  int finishSignCount = 0;  // sign-ins done
  bool complete = false;    // the task is done: the tier may be cashed out
  double prizeAmount = 0;   // the money of the tier, from the server
};

// What the withdrawal view needs of the cash sign-in tasks, given by the wiring.
struct QuickWithdrawSource {
  // The quick tiers, or nothing while the sign-in tasks have not arrived.
  std::function<std::optional<std::vector<QuickTier>>()> tiers;
  // Asks the server for the sign-in tasks again.
  std::function<void()> refresh;
};

class WithdrawViews {
 public:
  static void RegisterBuilders();
  // Sets the fixed labels of a view from the text tables: pairs of child path and text key.
  static void SetTexts(ViewBinder& bind, std::initializer_list<std::pair<const char*, const char*>> texts);
  static void Message(const std::string& textKey);

  // The player's invite code, from the invitations; returns the previous source.
  static std::function<std::string()> SetInviteCode(std::function<std::string()> source) {
    return std::exchange(inviteCode, std::move(source));
  }
  static inline std::function<std::string()> inviteCode;
  // Fills the hub's "SignSlots" container (the wiring puts the timed sign-in rows there); returns the previous.
  static std::function<void(engine::GameObject&)> SetSignSlotsBuilder(std::function<void(engine::GameObject&)> build) {
    return std::exchange(signSlotsBuilder, std::move(build));
  }
  static inline std::function<void(engine::GameObject&)> signSlotsBuilder;
  // Raised when the invite code changed (the wiring forwards the invitations' event).
  static inline engine::Event<> inviteChanged;

  // The quick tiers from the cash sign-in tasks; returns the previous source.
  static QuickWithdrawSource SetQuickSource(QuickWithdrawSource source) {
    return std::exchange(quickSource, std::move(source));
  }
  static inline QuickWithdrawSource quickSource;
};

class UIShopMainView : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void ButtonClick(int index);
  void OpenCodeView();
  void OnDestroy() override;

  engine::Text* labScore = nullptr;
  engine::Text* labMoney = nullptr;
  engine::Text* labInviteCode = nullptr;

 private:
  engine::ScopedConnection m_share;
};

class UICashWithdrawal : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void UpdateApView();
  void ItemClick(int index);
  void WithdrawalAmazonClick();
  void WithdrawalPaypalClick();
  void WithdrawalClick();
  void OpenRecord();
  void OpenDrawal();
  void Share();
  void OnEnable() override;
  // The quick cash-out tiers: their labels follow the sign-in tasks as they arrive.
  void RefreshQuick();
  void QuickClick(int index);
  void Update() override;

  std::vector<engine::GameObject*> imgSelectList;
  std::vector<engine::Text*> labMoneyList, labCondList;
  std::vector<engine::GameObject*> exchargeLabList;
  engine::GameObject* ticket = nullptr;
  engine::Button* buttonExchange = nullptr;
  engine::GameObject* AmazonBg = nullptr;
  engine::GameObject* PaypalBg = nullptr;
  engine::Text* labMyScoreValue = nullptr;
  std::vector<engine::Text*> quickLabList;  // tile k: the cash sign-in task kFirstQuickTaskId + k
  int curSelected = 0;
  static constexpr int kFirstQuickTaskId = 60100;

 private:
  [[nodiscard]] std::string QuickSignature() const;
  [[nodiscard]] const QuickTier* QuickAt(int index) const;
  std::optional<std::vector<QuickTier>> m_quick;
  std::string m_quickShown;
  bool m_inited = false;
};

class UISendMailView : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void CheckBoth();
  void SendMail();

  engine::InputField* FirstInput = nullptr;
  engine::InputField* ConfirmInput = nullptr;
  engine::GameObject* IsMailStyle = nullptr;
  engine::GameObject* NotMailStyle = nullptr;
  engine::GameObject* IsSame = nullptr;
  engine::GameObject* NotSame = nullptr;
  engine::Text* errTip = nullptr;
  engine::Button* sendButton = nullptr;
  bool isMail = false;
  bool isMailSame = false;
};

// View 38: how withdrawals work, a static page.
class DrawalDetailsView : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id) override { InitTitle(id); }
};

// Views 4 (score changes), 49 (cash-out records) and 40 (dividend cash-outs).
class UIWithdrawalrRecord : public UIBaseView {
 public:
  static constexpr const char* kRowTemplatePath = "Prefabs/UIWithdrawalrRecordRow";
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void AddRow(const WithdrawRules::RowText& row);
  // The points and cash-out records change on the server: the list is asked for again on opening
  // and the rows follow the reply.
  void Update() override;

  // Closes this list and opens the other one (points records, cash-out records).
  void SwitchList();

  engine::GameObject* content = nullptr;
  engine::Text* labEmpty = nullptr;
  engine::Button* btnSwitch = nullptr;
  engine::Text* labSwitch = nullptr;

 private:
  [[nodiscard]] std::string Signature() const;
  int m_rows = 0;
  std::string m_shown;
};
