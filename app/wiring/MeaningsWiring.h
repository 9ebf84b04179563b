#pragma once
// Word meanings: a tap on a found word of the word list shows its short
// meaning from resources/Words/meanings.json. Not offered when the file is
// missing or unreadable (logged).

#include <memory>

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

namespace game {
class WordMeanings;
}

class MeaningsWiring {
 public:
  explicit MeaningsWiring(const AppServices& services);
  ~MeaningsWiring();
  MeaningsWiring(const MeaningsWiring&) = delete;
  MeaningsWiring& operator=(const MeaningsWiring&) = delete;

 private:
  std::unique_ptr<game::WordMeanings> m_meanings;
  engine::ScopedHooks m_hooks;  // last member: restored first
};
