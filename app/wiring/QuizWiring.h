#pragma once
// The number-guess quiz: its screen opens the binding guide through the
// view controller; its data shows in the automation state. The draw hub
// makes the screen from its template (QuizActivityManager::Create) over its
// own panel.

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

class QuizWiring {
 public:
  explicit QuizWiring(const AppServices& services);
  ~QuizWiring();
  QuizWiring(const QuizWiring&) = delete;
  QuizWiring& operator=(const QuizWiring&) = delete;

 private:
  engine::ScopedHooks m_hooks;  // last member: restored first
};
