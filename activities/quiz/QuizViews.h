#pragma once
// Registers the quiz's components for its templates. Called once at
// start-up (and by tests that make the quiz's panels).
class QuizViews {
 public:
  static void Register();
};
