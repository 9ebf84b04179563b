#pragma once
// The player's preferences beyond the game screens' own: the language of
// every text (English or Chinese, stored, applied before the screens are
// built and at once when switched), the background music (started at
// start-up, switched from the settings, paused behind ads) and the labels
// of the game's screens that come from the text table.

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"
#include "nlohmann/json.hpp"

namespace engine {
class GameObject;
}

class PreferencesWiring {
 public:
  explicit PreferencesWiring(const AppServices& services);
  ~PreferencesWiring();
  PreferencesWiring(const PreferencesWiring&) = delete;
  PreferencesWiring& operator=(const PreferencesWiring&) = delete;

  // Once the screens exist: the music starts.
  void StartMusic();
  [[nodiscard]] nlohmann::json State() const;

  // Switches every text to Chinese or English and stores the choice.
  static void ChooseLanguage(bool chinese);

 private:
  static inline engine::GameObject* s_root = nullptr;  // the scene whose labels switch language
  const AppServices& m_services;
  engine::ScopedHooks m_hooks;  // last member: restored first
};
