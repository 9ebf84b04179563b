#pragma once
// The scheduler with the quiz's and the lottery's settlements added.

#include <memory>

#include "server/scheduler/TermScheduler.h"

namespace wsserver {

struct EconomyConfig;

[[nodiscard]] std::unique_ptr<TermScheduler> MakeTermScheduler(Database& db, const EconomyConfig& config,
                                                               const ServerClock& clock);

}  // namespace wsserver
