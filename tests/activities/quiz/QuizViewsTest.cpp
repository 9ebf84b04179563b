// The quiz screen headless on a fake server client: the submit checks and
// their windows, the number the rollers show, the distribution bars.

#include <gtest/gtest.h>

#include "activities/quiz/LotteryResultManager.h"
#include "activities/quiz/QuizActivityManager.h"
#include "activities/quiz/QuizData.h"
#include "activities/quiz/QuizHistoryManager.h"
#include "activities/quiz/QuizHubCard.h"
#include "activities/quiz/QuizViews.h"
#include "activities/quiz/ScrollDragManager.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/net/support/FakeClient.h"
#include "tests/ui/TestEngine.h"
#include "ui/CommonWindowManager.h"

namespace {

// Both numbers and bars are raw JSON. The length of numbers counts against countLimit, so five
// numbers with a limit of 5 make a player who has no submissions left.
std::string Term(int countLimit, const std::string& numbers, int total = 3,
                 const std::string& bars = "[0,2,1]", const std::string& pending = "false") {
  return R"({"result":"success","requestSettlePreGuess":")" + pending +
         R"(","activityId":12,"beginTime":"2026-12-23 20:00:00",)"
         R"("endTime":"2026-12-24 19:05:00","activityStatus":1,"prize":123456,"countLimit":)" +
         std::to_string(countLimit) + R"(,"allPlayersGuessCount":)" + std::to_string(total) +
         R"(,"cumulAllPlayersRotateCount":40,"numberDistriCountList":)" + bars + R"(,"numberList":)" +
         numbers + "}";
}

// Builds the whole quiz screen under a headless engine with a logged-in fake client. The quiz
// pointer does not own the screen, which hangs under the engine's root, so it must not be used
// once the engine is reset.
class QuizViewsTest : public ::testing::Test {
 protected:
  // The order matters: the texts are loaded, the old quiz data dropped and the client logged in
  // before the screen is created, because the screen takes from all three.
  void SetUp() override {
    engine = testing_ui::MakeEngine();
    ASSERT_NE(engine, nullptr);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    QuizData::Reset();
    net = std::make_unique<wsnet::test::FakeClient>();
    net->LogIn(wsnet::test::LoginReply(points, 5));
    QuizViews::Register();
    // Catches what is logged while the screen is built. The capture ends with this function, so
    // its lines are copied to madeLog for the test that looks for missing children.
    wslog::Capture log;
    quiz = QuizActivityManager::Create(engine->Root());
    ASSERT_NE(quiz, nullptr);
    engine->RunFrame();
    madeLog = log.Lines();
  }
  void TearDown() override {
    // The engine goes first, while the client and the data behind its screen still exist. Left to
    // the members' own destruction, the client would go before the engine, since it is declared
    // after it.
    engine.reset();
    net.reset();
    QuizData::Reset();
  }
  // The reply is stored before the screen is activated, so the screen finds its data when it
  // opens; the frame then lets the opening take effect.
  void Show(const std::string& reply) {
    QuizData::OnQuizData(reply);
    quiz->GetGameObject().SetActive(true);
    engine->RunFrame();
  }
  // The frame's title and the shown window's text.
  std::pair<std::string, std::string> Window() {
    auto* frame = quiz->_Windows;
    // A hidden frame gives two empty strings, just like a frame without an active window, so a
    // window that failed to open shows up as a plain mismatch in the caller's comparison.
    if (!frame->GetGameObject().ActiveSelf()) return {};
    for (auto* w : frame->windows) {
      if (!w->GetGameObject().ActiveSelf()) continue;
      auto* des = w->GetGameObject().Find("Des")->GetComponent<engine::Text>();
      return {frame->labTitle->GetText(), des->GetText()};
    }
    return {};
  }
  // The digits run from thousands to units: 0, 4, 2, 7 makes the number 427.
  void SetDigits(int a, int b, int c, int d) {
    const int digits[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) quiz->_ScrollDragManager[static_cast<std::size_t>(i)]->SetNumber(digits[i]);
  }

  // Read once by SetUp for the login reply. Changing it inside a test has no effect, which is why
  // the submit test writes the client's score instead.
  int points = 1000;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<wsnet::test::FakeClient> net;
  QuizActivityManager* quiz = nullptr;
  std::vector<std::string> madeLog;  // while the screen was made
};

// Every panel and window of the screen, made from the templates, finds its
// children: nothing is logged missing while they are made and opened.
TEST_F(QuizViewsTest, EveryPanelAndWindowOpensWithoutAMissingChild) {
  wslog::Capture log;
  Show(Term(5, "[]"));
  quiz->OpenRule();
  EXPECT_EQ(Window().first, "Rule");
  quiz->OpenConfirmation();
  EXPECT_EQ(Window().first, "Confirm");
  quiz->_History->GetGameObject().SetActive(true);
  quiz->_MyHistory->GetGameObject().SetActive(true);
  quiz->_LotteryResultManager->Open();
  engine->RunFrame();
  // The lines from building the screen and those from opening its parts are checked together,
  // since a child can be looked up at either time.
  std::vector<std::string> lines = madeLog;
  for (const std::string& line : log.Lines()) lines.push_back(line);
  for (const std::string& line : lines) EXPECT_EQ(line.find("[ViewBinder]"), std::string::npos) << line;
}

// Both history lists make their rows from the row template, reuse them for
// a shorter list, and the own list shows its note while it is empty.
TEST_F(QuizViewsTest, HistoryListsShowTheirRowsAndTheOwnListItsEmptyNote) {
  auto record = [](int term, int number, int prize, const char* name) {
    return R"({"activityId":)" + std::to_string(term) + R"(,"guessNumber":)" + std::to_string(number) +
           R"(,"prize":)" + std::to_string(prize) + R"(,"playerId":3,"nickname":")" + name +
           R"(","headImgUrl":""})";
  };
  auto reply = [](const std::string& records, int count) {
    return R"({"result":"success","totalPrize":200000,"totalRecordCount":)" + std::to_string(count) +
           R"(,"recordList":[)" + records + "]}";
  };
  // Gives null both for a row that was never made and for one without the item component, so a
  // test asserts on it before reading its labels.
  auto row = [](engine::GameObject* content, int i) -> QuizHistoryItem* {
    engine::GameObject* o = content->Find("Row" + std::to_string(i));
    return o ? o->GetComponent<QuizHistoryItem>() : nullptr;
  };
  Show(Term(5, "[]"));
  QuizHistoryManager& all = *quiz->_History;
  all.GetGameObject().SetActive(true);
  // The last argument picks the list: false fills the one of all players, true the player's own.
  QuizData::OnHistory(reply(record(11, 1533, 100150, "Ann") + "," + record(10, 4020, 90000, "Bo"), 2), false);
  ASSERT_NE(row(all.content, 1), nullptr);
  EXPECT_EQ(row(all.content, 0)->term->GetText(), "11");
  EXPECT_EQ(row(all.content, 0)->number->GetText(), "1533");
  EXPECT_EQ(row(all.content, 1)->third->GetText(), "Bo");
  EXPECT_EQ(all.labWinners->GetText(), "Winners: 2");
  // One record after two: the first row is filled anew, the second is only hidden, and the pool
  // still counts 2.
  QuizData::OnHistory(reply(record(12, 700, 5000, "Cy"), 1), false);
  EXPECT_EQ(all.rows.Count(), 2u) << "rows are reused";
  EXPECT_EQ(row(all.content, 0)->third->GetText(), "Cy");
  EXPECT_FALSE(row(all.content, 1)->GetGameObject().ActiveSelf());

  QuizMyHistoryManager& mine = *quiz->_MyHistory;
  mine.GetGameObject().SetActive(true);
  // Without records the note takes the place of the list, so exactly one of emptyPanel and content
  // is active.
  QuizData::OnHistory(reply("", 0), true);
  EXPECT_TRUE(mine.emptyPanel->ActiveSelf());
  EXPECT_FALSE(mine.content->ActiveSelf());
  EXPECT_EQ(mine.labEmpty->GetText(), "No wins yet. Keep guessing!");
  QuizData::OnHistory(reply(record(11, 1533, 100150, "Ann"), 1), true);
  EXPECT_FALSE(mine.emptyPanel->ActiveSelf());
  ASSERT_NE(row(mine.content, 0), nullptr);
  // The third column holds the nickname in the list of all players but the prize in the own list.
  // 100150 / 10000 = 10.015, which is shown with two decimals as 10.02.
  EXPECT_EQ(row(mine.content, 0)->third->GetText(), "10.02ten thousand");
}

TEST_F(QuizViewsTest, HubCardIsOfferedWhileATermIsOpenAndOpensTheScreen) {
  engine::GameObject& card = QuizHubCard::Build(engine->Root());
  QuizHubCard::Update(card);
  EXPECT_FALSE(card.ActiveSelf()) << "no term yet";
  QuizData::OnQuizData(Term(5, "[1,2]"));
  // Update has to run again after the term data changed; it shows the card now that a term is
  // there.
  QuizHubCard::Update(card);
  ASSERT_TRUE(card.ActiveSelf());
  EXPECT_EQ(card.Find("Name")->GetComponent<engine::Text>()->GetText(), "Number Quiz");
  // The limit of 5 less the two own numbers.
  EXPECT_EQ(card.Find("TextLeft")->GetComponent<engine::Text>()->GetText(), "Guesses left today: 3");
  // The 40 comes from the cumulative count; the reply's other player count is 3.
  EXPECT_EQ(card.Find("TextAll")->GetComponent<engine::Text>()->GetText(), "All players: 40 guesses");
  card.Find("BtnOpen")->GetComponent<engine::Button>()->onClick.Invoke();
  engine->RunFrame();
  EXPECT_TRUE(quiz->GetGameObject().ActiveSelf());
  EXPECT_EQ(quiz->_TextPeriod->GetText(), "Term: 12");
}

TEST_F(QuizViewsTest, ScreenShowsTheTermPoolAndOwnNumbers) {
  Show(Term(10, "[1,2,3,4,5,6,7]"));
  EXPECT_EQ(quiz->_TextPeriod->GetText(), "Term: 12");
  EXPECT_EQ(quiz->_TextTime->GetText(), "Lottery Time: 19:05");
  // 123456 / 10000 = 12.3456, shown with two decimals.
  EXPECT_EQ(quiz->_TextMoney->GetText(), "12.35ten thousand");
  EXPECT_EQ(quiz->_TextPerson->GetText(), "3");
  // Own numbers are laid out five to a line, each led by two spaces, so the sixth starts the
  // second line.
  EXPECT_EQ(quiz->_TextQuizeNum->GetText(), "  1  2  3  4  5\n  6  7");
  const int n = quiz->GetNumber();
  // Nobody has turned the rollers yet, and their starting number is only known to lie between 4000
  // and 4499, so the range is checked instead of a value.
  EXPECT_GE(n, 4000);
  EXPECT_LE(n, 4499);
}

TEST_F(QuizViewsTest, SubmitChecksOpenTheirWindowsAndOnlyTheConfirmationSends) {
  struct Case {
    const char* name;
    int countLimit;
    std::string numbers;
    int points;
    std::string title, text;
  };
  const std::vector<Case> cases = {
      {"no submissions left", 5, "[1,2,3,4,5]", 1000, "Tips", "Out of times."},
      {"points below the cost", 5, "[]", 99, "Tips", "Not enough points!"},
      {"confirmation", 5, "[]", 1000, "Confirm", "Confirm your numbers now: 427"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The login is already over, so the balance is changed on the client itself. 99 is just too
    // little for the cost in force when the reply names none.
    net->client->score = c.points;
    Show(Term(c.countLimit, c.numbers));
    // The leading zero disappears: the confirmation text and the request both say 427, not 0427.
    SetDigits(0, 4, 2, 7);
    quiz->SendButtonCallBack();
    EXPECT_EQ(Window(), std::make_pair(c.title, c.text));
    // Holds for the confirmation case as well: pressing the submit button may open a window but
    // never sends.
    EXPECT_EQ(net->transport.Find("submitnumber.php"), -1);
    // Closed so that the next round cannot find this round's window still active and pass on it.
    quiz->_Windows->Close();
  }
  // The last case left 1000 points, no own numbers and the digits 427, so a second press reaches
  // the confirmation again.
  quiz->SendButtonCallBack();
  // Entry 2 is the confirmation window; its button is the one that sends.
  auto* window = quiz->_Windows->windows[2];
  window->GetGameObject().Find("Button")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_NE(net->JsonTo("submitnumber.php").find(R"("number":427)"), std::string::npos);
  EXPECT_FALSE(quiz->_Windows->GetGameObject().ActiveSelf());
}

TEST_F(QuizViewsTest, RuleButtonShowsTheRulesWithTheServersCost) {
  // Inserted at position 1, just behind the opening brace. The piece ends in a comma, so the reply
  // stays valid JSON.
  Show(Term(5, "[]").insert(1, R"("cost":150,)"));
  quiz->GetGameObject().Find("Panel/BtnRule")->GetComponent<engine::Button>()->onClick.Invoke();
  const auto [title, text] = Window();
  EXPECT_EQ(title, "Rule");
  EXPECT_NE(text.find("150 points"), std::string::npos) << text;
}

TEST_F(QuizViewsTest, DraggingARollerUpShowsTheNextDigit) {
  Show(Term(5, "[]"));
  ScrollDragManager& roller = *quiz->_ScrollDragManager[3];
  // Starting at 9 makes the drag cross the wrap to 0.
  roller.SetNumber(9);
  // The pointer works in screen coordinates, where y grows downwards: subtracting from centre.y
  // moves it up.
  const auto centre = roller.GetGameObject().Transform().LocalToScreen({0, 0});
  auto& input = engine->Input();
  input.InjectPointerDown(centre.x, centre.y);
  engine->RunFrame();
  // Two steps up, in small moves, then release.
  for (int i = 1; i <= 21; ++i) {
    // The offset is taken from the start and not added up, so the last move, i = 21, lands exactly
    // two steps up. A frame after each move lets the roller follow the drag bit by bit.
    input.InjectPointerMove(centre.x, centre.y - i * ScrollDragManager::kStep * 2 / 21);
    engine->RunFrame();
  }
  input.InjectPointerUp(centre.x, centre.y - ScrollDragManager::kStep * 2);
  engine->RunFrame();
  EXPECT_EQ(roller.GetNumber(), 1) << "9 -> 0 -> 1";
  input.InjectPointerDown(centre.x, centre.y);
  engine->RunFrame();
  // Ten moves make one step down, which takes the roller back from 1 to 0.
  for (int i = 1; i <= 10; ++i) {
    input.InjectPointerMove(centre.x, centre.y + i * ScrollDragManager::kStep / 10);
    engine->RunFrame();
  }
  input.InjectPointerUp(centre.x, centre.y + ScrollDragManager::kStep);
  engine->RunFrame();
  EXPECT_EQ(roller.GetNumber(), 0);
}

TEST_F(QuizViewsTest, BarsShowEachRangesShareAndGrowWhenShown) {
  // Neither a guess nor a count exists, so there is no total to divide by; the bars have to stay
  // at exactly 0.
  Show(Term(5, "[]", 0, "[0,0,0]"));
  testing_ui::RunSeconds(*engine, 1.0f);
  for (auto* bar : quiz->_ImageNum) EXPECT_EQ(bar->fillAmount, 0.0f);
  // The label's height over an empty bar, kept as the base for measuring how far a full bar lifts
  // it.
  const float foot = quiz->_TextNum[0]->GetGameObject().Transform().anchoredPosition.y;
  // Hidden first because the growth starts when the screen is shown.
  quiz->GetGameObject().SetActive(false);
  Show(Term(5, "[]", 4, "[4,0,0]"));
  // Only the one frame inside Show has run, so a bar that is already full would have skipped its
  // growth.
  EXPECT_LT(quiz->_ImageNum[0]->fillAmount, 1.0f) << "the bar grows from empty";
  testing_ui::RunSeconds(*engine, 5.0f);
  // All 4 guesses fall in the first range: 4 / 4 fills the bar completely, and the label rides 150
  // units up with it.
  EXPECT_EQ(quiz->_ImageNum[0]->fillAmount, 1.0f);
  EXPECT_EQ(quiz->_ImageNum[1]->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(quiz->_TextNum[0]->GetGameObject().Transform().anchoredPosition.y - foot, 150.0f);
  EXPECT_EQ(quiz->_TextNum[0]->GetText(), "4");
}

TEST_F(QuizViewsTest, SettledTermShowsBingoToTheWinnerOnly) {
  Show(Term(5, "[]"));
  // Both rounds get the same reply except for the player id, so the difference in the panel can
  // come only from comparing it with the own id.
  for (int winner : {7, 8}) {
    SCOPED_TRACE(winner);
    // The flag has to be raised in each round, because the reply to a settlement request ends the
    // pending state and the next request would not be sent.
    QuizData::OnQuizData(Term(5, "[]", 3, "[0,2,1]", "true"));
    QuizData::SendSettlepreguessRequest();
    ASSERT_TRUE(net->transport.ReplyTo(
        "settlepreguess.php",
        R"({"result":"success","activityId":11,"beginTime":"2026-12-22 20:00:00","endTime":"2026-12-23 19:50:00",)"
        R"("guessNumber":1533,"prize":100150,"playerId":)" +
            std::to_string(winner) +
            R"(,"guessCount":2,"nickname":"Ann","headImgUrl":"","preNumberList":[1600,1700]})"));
    auto* result = quiz->_LotteryResultManager;
    // No frame is run after the reply: the panel must open from the reply itself.
    ASSERT_TRUE(result->GetGameObject().ActiveSelf());
    const bool won = winner == 7;  // the fake login's player id
    EXPECT_EQ(result->labTitle->GetText(), won ? "Bingo" : "You failed.");
    EXPECT_EQ(result->labLose->GetGameObject().ActiveSelf(), !won);
    EXPECT_EQ(result->labNickname->GetGameObject().ActiveSelf(), !won);
    EXPECT_EQ(result->labResult->GetText(), "1533");
    EXPECT_EQ(result->labMyNumbers->GetText(), "1600  1700");
    // Closed so that the second round proves that the panel opens anew.
    result->Close();
  }
}

}  // namespace
