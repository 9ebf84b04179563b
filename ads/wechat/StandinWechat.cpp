/*
 * Turns the settings into a test account and a way of answering, then plays one sign-in at a time.
 * Authorize parks the callbacks in m_open; if the answer is already settled, Update delivers it,
 * otherwise Accept or Cancel does. Both routes end in Finish, which frees the slot and calls back.
 * The owner must therefore keep calling Update, or settled answers never arrive.
 */
#include "ads/wechat/StandinWechat.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/Log.h"

namespace {

void ReadText(const nlohmann::json& o, const char* key, std::string& target) {
  auto it = o.find(key);
  if (it == o.end()) return;
  if (it->is_string()) {
    target = it->get<std::string>();
    return;
  }
  wslog::Warning("[StandinWechatSettings] wechat.standin.", key, " must be a text; default kept.");
}

}  // namespace

StandinWechatSettings StandinWechatSettings::FromJson(const nlohmann::json& wechatSection,
                                                      const std::string& deviceId) {
  StandinWechatSettings s;
  const nlohmann::json* standin = nullptr;
  if (wechatSection.is_object()) {
    auto it = wechatSection.find("standin");
    if (it != wechatSection.end() && it->is_object()) standin = &*it;
  }
  if (standin != nullptr) {
    const nlohmann::json& o = *standin;
    if (auto it = o.find("answer"); it != o.end()) {
      // An answer that is not a text matches none of the four names, so it too is logged and the
      // default stays.
      const std::string v = it->is_string() ? it->get<std::string>() : "";
      if (v == "interactive") {
        s.answer = Answer::Interactive;
      } else if (v == "accept") {
        s.answer = Answer::Accept;
      } else if (v == "cancel") {
        s.answer = Answer::Cancel;
      } else if (v == "absent") {
        s.answer = Answer::Absent;
      } else {
        wslog::Warning(
            "[StandinWechatSettings] wechat.standin.answer must be interactive, accept, cancel or absent; "
            "default kept.");
      }
    }
    ReadText(o, "unionId", s.account.unionId);
    ReadText(o, "openId", s.account.openId);
    ReadText(o, "nickname", s.account.nickname);
    ReadText(o, "headImgUrl", s.account.headImgUrl);
  }
  // The order matters, as the open id is built from the final union id: device id abc gives
  // standin-abc and then open-standin-abc.
  if (s.account.unionId.empty()) s.account.unionId = "standin-" + (deviceId.empty() ? "device" : deviceId);
  if (s.account.openId.empty()) s.account.openId = "open-" + s.account.unionId;
  if (s.account.nickname.empty()) s.account.nickname = "WeChat player";
  return s;
}

bool StandinWechat::IsInstalled() const {
  return m_settings.answer != StandinWechatSettings::Answer::Absent;
}

void StandinWechat::Authorize(Callbacks callbacks) {
  if (m_open) {
    if (callbacks.failed) callbacks.failed(Failure::Busy);
    return;
  }
  if (!IsInstalled()) {
    wslog::Info("[StandinWechat] WeChat is not installed on this device.");
    // Unlike Busy above, this refusal waits for Update, so the caller is not called back from
    // inside Authorize.
    m_open = std::move(callbacks);
    m_answerDue = true;
    return;
  }
  m_open = std::move(callbacks);
  m_answerDue = m_settings.answer != StandinWechatSettings::Answer::Interactive;
}

bool StandinWechat::AwaitsPlayer() const {
  return m_open.has_value() && !m_answerDue;
}

void StandinWechat::Accept() {
  if (AwaitsPlayer()) Finish(true);
}

void StandinWechat::Cancel() {
  if (AwaitsPlayer()) Finish(false);
}

void StandinWechat::Update() {
  if (!m_open || !m_answerDue) return;
  Finish(m_settings.answer == StandinWechatSettings::Answer::Accept);
}

void StandinWechat::Finish(bool accepted) {
  // The callbacks are moved out and the slot is freed before either runs, so a callback may call
  // Authorize again without getting Busy.
  Callbacks callbacks = std::move(*m_open);
  m_open.reset();
  m_answerDue = false;
  if (accepted) {
    wslog::Info("[StandinWechat] signed in as ", m_settings.account.nickname);
    if (callbacks.signedIn) callbacks.signedIn(m_settings.account);
  } else if (callbacks.failed) {
    callbacks.failed(IsInstalled() ? Failure::Cancelled : Failure::NotInstalled);
  }
}
