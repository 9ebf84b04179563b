#pragma once
// The red-packet entry: registers its views, puts the red-packet panel on
// the home screen, connects the game screen's end of board to the level red
// packet and adds the level prizes to the server client's hooks. Installed
// after the cash framework, the game screens and the reward views.

#include <memory>
#include <nlohmann/json.hpp>

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

class LevelRedPacketEntry;
class RedPacketCashHooks;
class RedPacketViewOpener;

class RedPacketWiring {
 public:
  explicit RedPacketWiring(const AppServices& services);
  ~RedPacketWiring();
  RedPacketWiring(const RedPacketWiring&) = delete;
  RedPacketWiring& operator=(const RedPacketWiring&) = delete;

  // The "redpacket" part of the automation state.
  [[nodiscard]] nlohmann::json State() const;

 private:
  std::unique_ptr<LevelRedPacketEntry> m_entry;
  std::unique_ptr<RedPacketCashHooks> m_cashHooks;
  std::unique_ptr<RedPacketViewOpener> m_views;
  engine::ScopedHooks m_hooks;
};
