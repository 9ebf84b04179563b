/*
 * Brings up the cash canvas and leads the player through the first login. Update moves through the
 * stages: it creates the canvas, shows the function button once the entry is available, then waits
 * for the data before finishing. The waiting flags are cleared as each stage is passed, so it does
 * not repeat. The server callbacks are shared by all launchers and may be unset, so each is tested
 * before it is called.
 */
#include "activities/withdraw/ShopCityLaunch.h"

#include <utility>

#include "ads/AppsflyerMgr.h"
#include "config/NGlobalKeyValue.h"
#include "countdowns/BuffTimeMgr.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "storage/LocalSaveMgr.h"
#include "ui/ViewContoller.h"

namespace {
ShopCityLaunch* g_instance = nullptr;
ShopCityLaunch::Server g_server;
}  // namespace

ShopCityLaunch* ShopCityLaunch::Instance() {
  return g_instance;
}
ShopCityLaunch::Server ShopCityLaunch::SetServer(Server server) {
  // The previous callbacks are returned, so a caller can put them back later.
  return std::exchange(g_server, std::move(server));
}

void ShopCityLaunch::TrackEvent(const std::string& eventName, const std::string& eventValues) {
  AppsflyerMgr::TrackEvent(eventName, eventValues);
}

void ShopCityLaunch::Awake() {
  // The first launcher stays the instance; a second one skips the set-up below.
  if (g_instance != nullptr && g_instance != this) {
    wslog::Warning("[ShopCityLaunch] A launcher exists already.");
    return;
  }
  g_instance = this;
  const auto units = NGlobalKeyValue::GetXmlData("UnitInfoList");
  wslog::Info("[ShopCityLaunch] ", units.size(), " units configured.");
  // Countdowns restored from the last run tick again from now on, less the
  // time the app was away.
  BuffTimeMgr::GetInstance().InitWorking(true);
}

ShopCityLaunch::~ShopCityLaunch() {
  // The comparison keeps a second launcher from clearing the first one's pointer. OnDestroy does
  // the same, so the pointer is reset by whichever runs first.
  if (g_instance == this) g_instance = nullptr;
}

void ShopCityLaunch::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

void ShopCityLaunch::Update() {
  // The canvas comes with the red-packet entry, or earlier when a start-up
  // message (maintenance, a new version) waits for it.
  if (m_canvas == nullptr && (ViewContoller::EntryAvailable() || ViewContoller::HasWaitingWindows()))
    CreateCanvas();
  if (m_canvas != nullptr && m_waitingForEntry && ViewContoller::EntryAvailable()) {
    m_waitingForEntry = false;
    ShowFunctionButton();
  }
  const bool boardRunning = g_server.boardRunning && g_server.boardRunning();
  // Finishing waits for both the data and the end of a running board.
  if (m_waitingForData && LocalSaveMgr::isDataBack && !boardRunning) {
    m_waitingForData = false;
    FinishFirstLogin();
  }
}

void ShopCityLaunch::CreateCanvas() {
  engine::GameObject* canvas = ViewContoller::CreateCanvas(GetGameObject());
  if (canvas == nullptr) {
    wslog::Error("[ShopCityLaunch] No cash canvas; the cash features stay off.");
    return;
  }
  canvas->SetAsLastSibling();
  GetGameObject().SetAsLastSibling();
  m_canvas = canvas;
  if (ViewContoller::instance() == nullptr) {
    wslog::Error("[ShopCityLaunch] No view controller on the canvas.");
  }
}

void ShopCityLaunch::ShowFunctionButton() {
  if (!g_server.isChineseVersion || !g_server.isChineseVersion()) return;
  ViewContoller* controller = ViewContoller::instance();
  if (controller == nullptr) return;
  controller->Initialize();
  if (controller->functionMask) controller->functionMask->SetActive(true);
  m_waitingForData = true;
  // SetDataback sets isDataBack after this delay, so the wait for the data ends then at the
  // latest.
  Invoke(kDataBackSeconds, [this] { SetDataback(); });
}

void ShopCityLaunch::SetDataback() {
  if (ViewContoller* controller = ViewContoller::instance()) {
    if (controller->functionMask) controller->functionMask->SetActive(false);
  }
  LocalSaveMgr::isDataBack = true;
}

void ShopCityLaunch::FinishFirstLogin() {
  ViewContoller* controller = ViewContoller::instance();
  const int initScore = g_server.initScore ? g_server.initScore() : 0;
  // The gift window opens only on a first login with a positive score, and it receives
  // gameCallback as an action. In other cases the callback runs at once, so the game is not left
  // waiting.
  if (controller != nullptr && LocalSaveMgr::IsFirstLogin() && initScore > 0) {
    ViewParams params;
    params.SetAction("gameCallback", gameCallback);
    controller->CreateView(ENUM_VIEWS::OpenRedpack, std::move(params));
  } else if (gameCallback) {
    gameCallback();
  }
  if (controller != nullptr && controller->functionMask) controller->functionMask->SetActive(false);
}

void ShopCityLaunch::OnApplicationPause(bool paused) {
  if (paused) {
    (void)BuffTimeMgr::GetInstance().SaveMgr();
    return;
  }
  // One resume is passed over while isFirst is set, as Awake has already started the countdowns.
  // Later resumes restart them from what was saved on pause.
  if (isFirst) {
    isFirst = false;
    return;
  }
  BuffTimeMgr::GetInstance().InitWorking(false);
}
