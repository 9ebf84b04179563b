/*
 * Joins the number quiz to the binding guide, the draw hub, the score center's data requests and
 * the automation state. The name "quiz" is the key of the card, the request and the state entry,
 * so the undo steps must use the same one. The callbacks look up their managers and data when they
 * are called, so the quiz screen need not exist yet when this is constructed.
 */
#include "app/wiring/QuizWiring.h"

#include "activities/quiz/QuizActivityManager.h"
#include "activities/quiz/QuizData.h"
#include "activities/quiz/QuizHubCard.h"
#include "activities/quiz/QuizViews.h"
#include "activities/rewards/ScoreCenterManager.h"
#include "activities/wheel/DrawMainManager.h"
#include "app/AutomationState.h"
#include "ui/ViewContoller.h"

QuizWiring::QuizWiring(const AppServices& /*services*/) {
  QuizViews::Register();
  m_hooks.Set(&QuizActivityManager::SetOpenBindGuide, std::function<void()>([] {
    if (auto* views = ViewContoller::instance()) views->CreateView(ENUM_VIEWS::RedGuide);
  }));
  // The hub's card opens the screen; the data comes once after login and
  // while the hub is shown.
  DrawMainManager::RegisterCard({"quiz", &QuizHubCard::Build, &QuizHubCard::Update,
                                 [] { QuizData::SendGetQuizRequest(); }, &QuizHubCard::BuildPanel,
                                 [](std::function<void()> redraw) {
                                   // The connection is returned to the caller, so whoever holds it
                                   // decides how long redraw stays attached to QuizRefresh.
                                   return engine::ScopedConnection(
                                       QuizData::QuizRefresh.Connect(std::move(redraw)));
                                 }});
  ScoreCenterManager::AddGameDataRequest("quiz", [] { QuizData::SendGetQuizRequest(); });
  m_hooks.Undo([] {
    ScoreCenterManager::RemoveGameDataRequest("quiz");
    DrawMainManager::RemoveCard("quiz");
  });
  AutomationState::Register("quiz", [] {
    const auto& q = QuizData::GetQuizData();
    // "dialled" is -1 while there is no QuizActivityManager; the other fields come from QuizData
    // and need no screen.
    return nlohmann::json{
        {"activityId", q.activityId},
        {"activityStatus", q.activityStatus},
        {"prize", q.prize},
        {"submissions", q.allPlayersGuessCount},
        {"numbers", q.numberList},
        {"left", QuizData::GetLimitCount()},
        {"resultPending", QuizData::RequestSettlePreGuess()},
        {"dialled", QuizActivityManager::Instance() ? QuizActivityManager::Instance()->GetNumber() : -1}};
  });
  m_hooks.Undo([] { AutomationState::Unregister("quiz"); });
}

QuizWiring::~QuizWiring() {
  m_hooks.RestoreAll();
}
