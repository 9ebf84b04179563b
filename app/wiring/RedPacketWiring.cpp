/*
 * Connects the red packets to the game: coins go to the game controller, the game screen gets the
 * level red-packet entry, and the server client gets cash hooks and a view opener wrapped around
 * those it had. The red-packet panel is then created under the home screen, which must exist by
 * this point. The objects handed out are owned here and only borrowed by the others, so the
 * destructor takes the hooks back before the members are freed.
 */
#include "app/wiring/RedPacketWiring.h"

#include "activities/redpacket/ButtonRedPacket.h"
#include "activities/redpacket/LevelRedData.h"
#include "activities/redpacket/LevelRedPacketEntry.h"
#include "activities/redpacket/RandRedpackView.h"
#include "activities/redpacket/RedPacketCashHooks.h"
#include "activities/redpacket/RedPacketViewOpener.h"
#include "activities/redpacket/RedPacketViews.h"
#include "activities/redpacket/UILevelUpRedView.h"
#include "activities/rewards/UITaskCell.h"
#include "activities/rewards/UITaskView.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/WordSearchController.h"
#include "game/screens/UIGameScreen.h"
#include "net/RedPacketData.h"
#include "ui/ViewContoller.h"
#include "ui/kit/MoneyPopTip.h"

RedPacketWiring::RedPacketWiring(const AppServices& services) {
  RedPacketViews::Register();
  m_hooks.Set(&RandRedpackView::SetAddGold, [](int coins) {
    if (auto* controller = game::WordSearchController::Instance()) controller->AddGold(coins);
  });

  m_entry = std::make_unique<LevelRedPacketEntry>();
  m_hooks.Set(&game::UIGameScreen::SetLevelRedPacket, static_cast<game::ILevelRedPacket*>(m_entry.get()));

  // Without a server client the wrappers are not made, but the panel below is still created.
  if (wsnet::RedPacketData* client = services.client) {
    // The server client goes back to the windows and hooks it had before.
    m_cashHooks = std::make_unique<RedPacketCashHooks>(client->Cash());
    // Both wrappers take the client's present services, so they must be made before AttachServices
    // replaces these.
    m_views = std::make_unique<RedPacketViewOpener>(client->Views());
    wsnet::RedPacketServices attach;
    attach.cash = m_cashHooks.get();
    attach.views = m_views.get();
    client->AttachServices(attach);
    // Captures references to the inner services themselves rather than to the wrappers, so the
    // wrappers drop out of the chain when these are attached again.
    m_hooks.Undo([client, &cash = m_cashHooks->Inner(), &views = m_views->Inner()] {
      // If another client, or none, is the current one by now, the captured pointer is not used at
      // all.
      if (wsnet::RedPacketData::Instance() != client) return;
      wsnet::RedPacketServices previous;
      previous.cash = &cash;
      previous.views = &views;
      client->AttachServices(previous);
    });
  }

  engine::Engine& engine = services.engine;
  if (engine::GameObject* home = engine.Root().Find("GameScene/Screens/Home")) {
    (void)ButtonRedPacket::Create(*home);
  } else {
    wslog::Warning("[RedPacketWiring] No home screen; the red-packet panel is not shown.");
  }
}

RedPacketWiring::~RedPacketWiring() {
  m_hooks.RestoreAll();
}

nlohmann::json RedPacketWiring::State() const {
  nlohmann::json state = nlohmann::json::object();
  ButtonRedPacket* panel = ButtonRedPacket::instance();
  // The panel counts as shown only if it reports so itself and its object is active along with its
  // parents.
  state["panelShown"] = panel != nullptr && panel->IsShown() && panel->panel->ActiveInHierarchy();
  state["panelMoney"] = panel && panel->labMainMoney ? panel->labMainMoney->GetText() : "";
  state["levelPrizeType0"] = LevelRedData::Instance().GetLevelRedprizeId(0);
  state["gainTips"] = MoneyPopTip::PosIndex;
  state["levelViewOpen"] = ViewContoller::IsContainView(ENUM_VIEWS::LevelRedpack);
  nlohmann::json tasks = nlohmann::json::array();
  if (ViewContoller* controller = ViewContoller::instance()) {
    // A missing controller, a closed task view or a view of another type leaves the list empty, so
    // "taskRows" is present in each case.
    if (auto* view = dynamic_cast<UITaskView*>(controller->GetView(ENUM_VIEWS::TASK_VIEW))) {
      for (const UITaskCell* cell : view->Cells())
        tasks.push_back({{"taskId", cell->Task().taskId},
                         {"name", cell->textName ? cell->textName->GetText() : ""},
                         {"count", cell->textCount ? cell->textCount->GetText() : ""},
                         {"done", cell->imageOver && cell->imageOver->ActiveSelf()}});
    }
  }
  state["taskRows"] = tasks;
  return state;
}
