#include "activities/quiz/QuizHubCard.h"

#include <string>
#include <vector>

#include "activities/quiz/QuizActivityManager.h"
#include "activities/quiz/QuizData.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/kit/RedPacketLook.h"

namespace {

void SetTextAt(engine::GameObject& card, const char* name, const std::string& text) {
  if (engine::GameObject* o = card.Find(name))
    if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
}

}  // namespace

engine::GameObject& QuizHubCard::Build(engine::GameObject& list) {
  engine::GameObject& card = uikit::Panel(list, "QuizCard", {600, 220}, {0, 0}, redlook::kCream, 24);
  uikit::Label(card, "Name", LocalizeUtil::GetText("hub_quiz_name"), 34, {360, 50}, {-100, 70},
               redlook::kDeepRed, true);
  uikit::Label(card, "TextLeft", "", 26, {360, 50}, {-100, 5}, redlook::kDeepRed);
  uikit::Label(card, "TextAll", "", 22, {360, 40}, {-100, -60}, redlook::kDeepRed);
  redlook::GoldButton(card, "BtnOpen", LocalizeUtil::GetText("hub_quiz_open"), {180, 80}, {190, 0})
      .onClick.ConnectForever([] { Open(); });
  card.SetActive(false);
  return card;
}

void QuizHubCard::Update(engine::GameObject& card) {
  // Offered only while the server has a term open.
  card.SetActive(QuizData::GetQuizData().activityStatus != 0);
  SetTextAt(card, "TextLeft",
            LocalizeUtil::GetText("hub_quiz_left", static_cast<long long>(QuizData::GetLimitCount())));
  SetTextAt(card, "TextAll",
            LocalizeUtil::GetText("hub_quiz_all", static_cast<long long>(QuizData::GetAllPlayerQuizTimes())));
}

void QuizHubCard::BuildPanel(engine::GameObject& hub, std::function<void()> closed) {
  QuizActivityManager& quiz = QuizActivityManager::Build(hub);
  quiz.onHidden = std::move(closed);
}

void QuizHubCard::Open() {
  QuizActivityManager* quiz = QuizActivityManager::Instance();
  if (quiz == nullptr) {
    wslog::Info("[QuizHubCard] The quiz screen is not built.");
    return;
  }
  quiz->GetGameObject().SetActive(true);
}
