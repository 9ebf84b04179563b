#pragma once
// The invitation views: the invite-code entry (view 2), the commission list
// (6), the invitation rules (7), the friend history (35), the invitation view
// (37), the share task (19) and the share view with link, QR code and poster
// (39). Their layout is their templates; RegisterBuilders registers the
// components and the view ids with the view controller.

#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "ui/UIBaseView.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

class ShareViews {
 public:
  static void RegisterBuilders();
  // Where the share poster is written (the app's private data folder); returns the previous folder.
  static std::string SetDataFolder(std::string folder) {
    return std::exchange(dataFolder, std::move(folder));
  }
  static inline std::string dataFolder = ".";
};

class UIInviteCodeView : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void SubmitClick();
  void OnEnable() override;

  engine::Text* labCode = nullptr;
  engine::Text* labTip = nullptr;
  engine::InputField* input = nullptr;
  engine::Button* submit = nullptr;
};

// Views 6 (commissions, rows from 0) and 35 (friend history, rows from 1).
class UIFriendList : public UIBaseView {
 public:
  static constexpr const char* kRowTemplatePath = "Prefabs/UIFriendListRow";
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void OnDestroy() override;

  engine::GameObject* content = nullptr;
  engine::Text* labReward = nullptr;
  engine::Text* labCode = nullptr;
  engine::Text* labEmpty = nullptr;

 private:
  engine::ScopedConnection m_refresh;
};

class UIShareQRView : public UIBaseView {
 public:
  enum class EnumQRType { None = 0, Wechat_view = 1, Friend_view = 2, QR_view = 3, Link_view = 4 };
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void ShareViewCallBack(EnumQRType type);
  void BiggerQRCallBack();
  void CloseBiggerQr();
  // Shows the poster panel and writes it, drawn alone, to the poster file.
  void CapturePoster();
  void OnApplicationPause(bool paused) override;
  [[nodiscard]] const std::string& CaptureImagePath() const { return _CaptureImagePath; }

  std::string _QrUrl;
  std::string _CaptureImagePath;
  std::string content;
  EnumQRType _curQrType = EnumQRType::None;
  engine::GameObject* PanelLink = nullptr;
  engine::GameObject* PanelQR = nullptr;
  engine::GameObject* PanelQRBigger = nullptr;
  engine::GameObject* PanelCapture = nullptr;
  engine::Image* _qrSmaller = nullptr;
  engine::Image* _qrBigger = nullptr;
  engine::Image* _qrCapture = nullptr;
  engine::Text* _LinkText = nullptr;
  engine::Text* labStatus = nullptr;

 private:
  engine::Text* m_posterCode = nullptr;
};

// View 19: the share task and its reward; closes itself when the server has no share task.
class ShareView : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void ShareClick();
  void OnApplicationPause(bool paused) override;

  engine::Text* labValue = nullptr;
  engine::Text* labPrice = nullptr;
  engine::Text* labDes = nullptr;
};

// Views 7 (the invitation rules) and 37 (the invitation view): the player's
// code, the rewards and the way to bind a code and to share.
class UIApprenticeView : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;

  engine::Text* labCode = nullptr;
  engine::Text* labReward = nullptr;
  engine::Text* labRule = nullptr;
};
