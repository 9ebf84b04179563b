#include "app/wiring/QuizWiring.h"

#include "activities/quiz/QuizActivityManager.h"
#include "activities/quiz/QuizData.h"
#include "app/AutomationState.h"
#include "ui/ViewContoller.h"

QuizWiring::QuizWiring(const AppServices& /*services*/) {
  m_hooks.Set(&QuizActivityManager::SetOpenBindGuide, std::function<void()>([] {
    if (auto* views = ViewContoller::instance()) views->CreateView(ENUM_VIEWS::RedGuide);
  }));
  AutomationState::Register("quiz", [] {
    const auto& q = QuizData::GetQuizData();
    return nlohmann::json{{"activityId", q.activityId},
                          {"activityStatus", q.activityStatus},
                          {"prize", q.prize},
                          {"submissions", q.allPlayersGuessCount},
                          {"numbers", q.numberList},
                          {"left", QuizData::GetLimitCount()},
                          {"resultPending", QuizData::RequestSettlePreGuess()}};
  });
  m_hooks.Undo([] { AutomationState::Unregister("quiz"); });
}

QuizWiring::~QuizWiring() {
  m_hooks.RestoreAll();
}
