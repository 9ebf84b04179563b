/*
 * Ties the name of each quiz component to its C++ type in the TemplateRegistry, with the window
 * frame's components registered first, so the calls have to run before a panel is made from a quiz
 * template.
 */
#include "activities/quiz/QuizViews.h"

#include "activities/quiz/LotteryResultManager.h"
#include "activities/quiz/QuizActivityManager.h"
#include "activities/quiz/QuizHistoryManager.h"
#include "activities/quiz/QuizSubmitWindow.h"
#include "activities/quiz/ScrollDragManager.h"
#include "engine/templates/TemplateRegistry.h"
#include "ui/ViewContoller.h"

void QuizViews::Register() {
  using engine::TemplateRegistry;
  ViewContoller::RegisterTemplateComponents();  // the window frame and its simple tip
  // The string is the key and the template argument is the type behind it, so renaming a class
  // leaves its key unchanged unless the text is edited too.
  TemplateRegistry::Register<QuizActivityManager>("QuizActivityManager");
  TemplateRegistry::Register<ScrollDragManager>("ScrollDragManager");
  TemplateRegistry::Register<LotteryResultManager>("LotteryResultManager");
  TemplateRegistry::Register<QuizHistoryManager>("QuizHistoryManager");
  TemplateRegistry::Register<QuizMyHistoryManager>("QuizMyHistoryManager");
  TemplateRegistry::Register<QuizHistoryItem>("QuizHistoryItem");
  TemplateRegistry::Register<QuizSubmitWindow>("QuizSubmitWindow");
}
