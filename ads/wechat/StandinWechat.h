#pragma once
// The WeChat stand-in: a sign-in that yields a configured test account.
// Settings (section "wechat" of the app config):
//   "standin": {
//     "answer": "interactive" | "accept" | "cancel" | "absent",
//         interactive (default): the sign-in page asks the player (WechatSignInView);
//         accept / cancel: answered on the next frame without a page (tests, kiosks);
//         absent: WeChat is not installed on this device
//     "unionId": "",        // default "standin-" + the device id, stable for a device
//     "openId": "",         // default "open-" + the union id
//     "nickname": "",       // default "WeChat player"
//     "headImgUrl": ""
//   }

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "ads/wechat/IWechatSdk.h"

struct StandinWechatSettings {
  enum class Answer { Interactive, Accept, Cancel, Absent };

  Answer answer = Answer::Interactive;
  WechatAccount account;

  // Unknown or mistyped values keep their defaults (each is logged); an
  // account field left empty is derived from the device id.
  [[nodiscard]] static StandinWechatSettings FromJson(const nlohmann::json& wechatSection,
                                                      const std::string& deviceId);
};

class StandinWechat final : public IWechatSdk {
 public:
  explicit StandinWechat(StandinWechatSettings settings) : m_settings(std::move(settings)) {}

  [[nodiscard]] bool IsInstalled() const override;
  void Authorize(Callbacks callbacks) override;

  // The open sign-in waits for the player's answer on the sign-in page.
  [[nodiscard]] bool AwaitsPlayer() const;
  // The player's answer on the page (ignored while no sign-in waits for one).
  void Accept();
  void Cancel();
  // Once a frame: delivers the answers given by the settings.
  void Update();

  [[nodiscard]] const WechatAccount& Account() const { return m_settings.account; }

 private:
  void Finish(bool accepted);

  StandinWechatSettings m_settings;
  std::optional<Callbacks> m_open;
  bool m_answerDue = false;  // Accept/Cancel by setting, delivered by Update
};
