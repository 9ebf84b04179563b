#include "server/scheduler/TermSchedulerSetup.h"

#include "server/config/EconomyConfig.h"
#include "server/quiz/QuizBook.h"
#include "server/raiders/RaidersBook.h"

namespace wsserver {

std::unique_ptr<TermScheduler> MakeTermScheduler(Database& db, const EconomyConfig& config,
                                                 const ServerClock& clock) {
  auto scheduler = std::make_unique<TermScheduler>(db, clock, config.scheduler);
  // Terms already in the database settle even when the activity has since been switched off.
  scheduler->Add("quiz", [&config, &clock](DbConnection& c, std::int64_t now) {
    return QuizBook(config.quiz, clock).SettleOne(c, now);
  });
  scheduler->Add("raiders", [&config, &clock](DbConnection& c, std::int64_t now) {
    return RaidersBook(config.raiders, clock).SettleOne(c, now);
  });
  return scheduler;
}

}  // namespace wsserver
