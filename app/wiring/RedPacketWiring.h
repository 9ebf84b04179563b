#pragma once
// Start-up of the red-packet entry and the reward views: registers the
// views, puts the red-packet panel on the home screen, connects the game
// screen's end of board to the level red packet, adds the level prizes to
// the server client's hooks and creates the points hub. Called by the app's
// wiring after the cash framework and the game screens exist.

#include <memory>
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}
namespace game {
class IAdService;
}
class LevelRedPacketEntry;
class RedPacketCashHooks;
class RedPacketViewOpener;

class RedPacketWiring {
 public:
  // ads: the facade the reward views use for their videos.
  [[nodiscard]] static std::unique_ptr<RedPacketWiring> Build(engine::Engine& engine, game::IAdService* ads);
  ~RedPacketWiring();

  // The "redpacket" part of the automation state.
  [[nodiscard]] nlohmann::json State() const;

 private:
  RedPacketWiring();
  std::unique_ptr<LevelRedPacketEntry> m_entry;
  std::unique_ptr<RedPacketCashHooks> m_hooks;
  std::unique_ptr<RedPacketViewOpener> m_views;
};
