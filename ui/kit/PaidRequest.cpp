/*
 * Sends paid events and follows their answers through one shared State. SendPlayerEvent attaches
 * OnAnswer to the client, counts the request and shows the busy indicator; OnAnswer counts down,
 * hides the indicator at zero and reports a missing answer. A failure sets refreshOnReturn, and
 * the next answered request of the watched client then asks for the task list again.
 */
#include "ui/kit/PaidRequest.h"

#include "config/LocalizeUtil.h"
#include "core/Event.h"
#include "core/Log.h"
#include "net/RedPacketData.h"
#include "ui/ViewContoller.h"

using wsnet::RedPacketData;

namespace {

struct State {
  RedPacketData* client = nullptr;
  engine::ScopedConnection answers;
  int waiting = 0;
  bool refreshOnReturn = false;
};

State& Current() {
  static State state;
  return state;
}

void StopLoading() {
  if (ViewContoller* controller = ViewContoller::instance()) controller->StopLoading();
}

void SayUnreachable() {
  ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Tips"), LocalizeUtil::GetText("ServerUnreachable"), 30,
                               "");
}

void OnAnswer(const std::string& url, bool answered) {
  State& state = Current();
  // Answers are matched by url alone; with two events waiting, the first answer leaves one and the
  // indicator stays.
  if (url == PaidRequest::kEventUrl && state.waiting > 0) {
    if (--state.waiting == 0) StopLoading();
    if (!answered) {
      wslog::Warning("[PaidRequest] The server did not answer a paid event; the player is told.");
      state.refreshOnReturn = true;
      SayUnreachable();
      return;
    }
  }
  if (answered && state.refreshOnReturn && state.client != nullptr) {
    // Cleared before sending, so the answer to this request does not ask again.
    state.refreshOnReturn = false;
    wslog::Info("[PaidRequest] The server is back; asking for the balance again.");
    state.client->SendGetTaskListRequest();
  }
}

// Listens to the client in use; a new client (a new session) starts afresh.
void Watch(RedPacketData& client) {
  State& state = Current();
  if (state.client == &client && state.answers.Connected()) return;
  state.client = &client;
  // refreshOnReturn is not reset here, so a refresh still owed is asked from the new client.
  state.waiting = 0;
  state.answers = client.RequestAnswered.Connect(OnAnswer);
}

}  // namespace

void PaidRequest::SendPlayerEvent(int targetType, int targetId, int targetExtra, int finishCount) {
  RedPacketData* client = RedPacketData::Instance();
  if (client == nullptr || client->BanSendHttp() || !client->GetSid()) {
    wslog::Warning("[PaidRequest] No session with the server; event ", targetId, " not sent.");
    if (client != nullptr) {
      // Though nothing is sent, the client is watched, so its next successful answer brings the
      // refresh.
      Watch(*client);
      Current().refreshOnReturn = true;
    }
    SayUnreachable();
    return;
  }
  // Watch comes first, since for a new client it sets waiting to 0 and would wipe this request's
  // count.
  Watch(*client);
  ++Current().waiting;
  if (ViewContoller* controller = ViewContoller::instance()) controller->ShowLoading();
  client->SendPlayerEventRequest(targetType, targetId, targetExtra, finishCount);
}

int PaidRequest::Waiting() {
  return Current().waiting;
}

bool PaidRequest::RefreshOnReturn() {
  return Current().refreshOnReturn;
}

void PaidRequest::Reset() {
  State& state = Current();
  state.answers.Disconnect();
  state.client = nullptr;
  state.waiting = 0;
  state.refreshOnReturn = false;
}
