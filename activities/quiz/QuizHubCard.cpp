#include "activities/quiz/QuizHubCard.h"

#include <string>

#include "activities/quiz/QuizActivityManager.h"
#include "activities/quiz/QuizData.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewContoller.h"

namespace {

void SetTextAt(engine::GameObject& card, const char* name, const std::string& text) {
  if (engine::GameObject* o = card.Find(name))
    if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
}

}  // namespace

engine::GameObject& QuizHubCard::Build(engine::GameObject& list) {
  engine::GameObject* card = ViewContoller::InstantiateTemplate(kTemplatePath, list);
  engine::GameObject* open = card ? card->Find("BtnOpen") : nullptr;
  engine::Button* button = open ? open->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    // The hub keeps a place for the card, never shown.
    wslog::Error("[QuizHubCard] No quiz card: ", kTemplatePath, " does not load or has no BtnOpen.");
    if (card) card->Destroy();
    card = &list.AddChild("QuizCard");
    card->SetActive(false);
    return *card;
  }
  button->onClick.ConnectForever([] { Open(); });
  SetTextAt(*card, "Name", LocalizeUtil::GetText("hub_quiz_name"));
  SetTextAt(*card, "BtnOpen/Label", LocalizeUtil::GetText("hub_quiz_open"));
  card->SetActive(false);
  return *card;
}

void QuizHubCard::Update(engine::GameObject& card) {
  // Offered only while the server has a term open, and only a card that can open the screen.
  card.SetActive(QuizData::GetQuizData().activityStatus != 0 && card.Find("BtnOpen") != nullptr);
  SetTextAt(card, "TextLeft",
            LocalizeUtil::GetText("hub_quiz_left", static_cast<long long>(QuizData::GetLimitCount())));
  SetTextAt(card, "TextAll",
            LocalizeUtil::GetText("hub_quiz_all", static_cast<long long>(QuizData::GetAllPlayerQuizTimes())));
}

void QuizHubCard::BuildPanel(engine::GameObject& hub, std::function<void()> closed) {
  if (QuizActivityManager* quiz = QuizActivityManager::Create(hub)) quiz->onHidden = std::move(closed);
}

void QuizHubCard::Open() {
  QuizActivityManager* quiz = QuizActivityManager::Instance();
  if (quiz == nullptr) {
    wslog::Info("[QuizHubCard] The quiz screen is not built.");
    return;
  }
  quiz->GetGameObject().SetActive(true);
}
