/*
 * Waits for the login and then sends the data requests that activities have added under their
 * names. The request list is static, so activities can add to it before a hub exists, while the
 * sent flag belongs to the hub object. Start begins the wait, which leads to SendGameDataRequest.
 */
#include "activities/rewards/ScoreCenterManager.h"

#include "core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "net/RedPacketData.h"
#include "ui/kit/MoneyPopTip.h"

namespace {

// Looks once a second and fetches the client anew each time, since it may not exist yet. The wait
// ends on a login or on a ban.
engine::Routine WaitForLogin(ScoreCenterManager& hub) {
  for (;;) {
    auto* client = wsnet::RedPacketData::Instance();
    // A refused (banned) account never gets the hub's data.
    if (client != nullptr && client->GetIsBanLogin()) co_return;
    if (client != nullptr && client->IsLogin()) {
      hub.SendGameDataRequest();
      co_return;
    }
    co_await engine::WaitSeconds{1.0f};
  }
}

}  // namespace

void ScoreCenterManager::Awake() {
  s_instance = this;
}

void ScoreCenterManager::Start() {
  StartRed();
}

void ScoreCenterManager::OnDestroy() {
  // A newer hub may have taken the slot in its Awake; the check keeps the old one from clearing
  // it.
  if (s_instance == this) s_instance = nullptr;
}

void ScoreCenterManager::StartRed() {
  StartRoutine(WaitForLogin(*this));
}

void ScoreCenterManager::AddGameDataRequest(const std::string& name, std::function<void()> send) {
  // Removing first keeps names unique and moves a replaced request to the end of the sending
  // order. An empty function therefore just removes the name.
  RemoveGameDataRequest(name);
  if (send) s_requests.emplace_back(name, std::move(send));
}

void ScoreCenterManager::RemoveGameDataRequest(const std::string& name) {
  std::erase_if(s_requests, [&name](const auto& entry) { return entry.first == name; });
}

void ScoreCenterManager::SendGameDataRequest() {
  // Set before sending, so a request that asks DataRequested already gets true.
  m_requested = true;
  // A copy: a request may add or remove requests.
  const auto requests = s_requests;
  for (const auto& [name, send] : requests) send();
}

void ScoreCenterManager::OpenMainView() {
  // The panel pointer stays null until an activity puts its panel in; then the call only logs.
  if (_TransformMain == nullptr) {
    wslog::Info("[ScoreCenterManager] The lucky-draw hub is not installed.");
    return;
  }
  _TransformMain->SetActive(true);
}

void ScoreCenterManager::OpenRedpackDial() {
  if (_TransformRedpackDial == nullptr) {
    wslog::Info("[ScoreCenterManager] The lucky wheel is not installed.");
    return;
  }
  _TransformRedpackDial->SetActive(true);
}

void ScoreCenterManager::ShowTipUI(int points) {
  MoneyPopTip::ShowAddMoney(points);
}
