// Quiz and lottery replies are outside input: no text may crash the
// handlers or leave a record half written.

#include <cstddef>
#include <cstdint>
#include <string>

#include "activities/quiz/QuizData.h"
#include "activities/raiders/RaidersData.h"
#include "tests/net/support/FakeClient.h"

// Sends the same bytes through the quiz and raid handlers in turn.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Made and logged in once per process, so the stored data carries over from one input to the
  // next.
  static wsnet::test::FakeClient net;
  static const bool loggedIn = (net.LogIn(), true);
  (void)loggedIn;
  const std::string text(reinterpret_cast<const char*>(data), size);
  QuizData::OnQuizData(text);
  QuizData::OnSubmitNumber(text);
  QuizData::OnHistory(text, true);
  QuizData::OnHistory(text, false);
  QuizData::OnSettlepreguess(text);
  RaidersData::OnTreasureData(text);
  RaidersData::OnExchange(text);
  RaidersData::OnSettlePreCatch(text);
  RaidersData::OnPreCatch(text);
  RaidersData::OnCatchWinRecord(text);
  (void)RaidersData::GetRaidersResultDetail(text, text);
  (void)RaidersData::RunsText(RaidersData::GetRaidersData().numberList);
  // Drops requests the handlers may have queued, which would otherwise pile up over many inputs.
  net.transport.Clear();
  // A login that an input set off must not look unfinished to the next.
  net.client->_isSendLogin = false;
  return 0;
}
