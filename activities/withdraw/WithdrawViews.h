#pragma once
// The withdrawal views: the cash hub (view 1), the withdrawal view (3), the
// payout form (50), the rules page (38) and the record views (4, 49, 40).
// Their layout is their templates; RegisterBuilders registers the components
// and the view ids with the view controller.

#include <functional>
#include <initializer_list>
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

  std::vector<engine::GameObject*> imgSelectList;
  std::vector<engine::Text*> labMoneyList, labCondList;
  std::vector<engine::GameObject*> exchargeLabList;
  engine::GameObject* ticket = nullptr;
  engine::Button* buttonExchange = nullptr;
  engine::GameObject* AmazonBg = nullptr;
  engine::GameObject* PaypalBg = nullptr;
  engine::Text* labMyScoreValue = nullptr;
  int curSelected = 0;

 private:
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
  // Cash-out records change on the server (a payout reviewed): the list is asked for again on
  // opening and the rows follow the reply.
  void Update() override;

  engine::GameObject* content = nullptr;
  engine::Text* labEmpty = nullptr;

 private:
  [[nodiscard]] std::string Signature() const;
  int m_rows = 0;
  std::string m_shown;
};
