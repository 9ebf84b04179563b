#pragma once
// The result of a settled lottery term: shown once after its settlement
// arrives (winner check: "Bingo" or "You failed."), and as the details
// window of a history row (the winner always shown, the own numbers only
// when the record has them). Both are laid out by one template
// (Prefabs/RaidersResultPanel, included by Prefabs/RaidersLotteryResult and
// Prefabs/RaidersDetail with their own component).

#include <string>
#include <vector>

#include "activities/raiders/RaidersModule.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class RaidersLotteryResultManager : public engine::Behaviour {
 public:
  // Binds the children of its template.
  void Awake() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  // The settlement held by the lottery data, with the winner check.
  void OpenResult();
  void Close();

  engine::Text *labTitle = nullptr, *labLose = nullptr, *labTerm = nullptr, *labBonusTitle = nullptr,
               *labBonus = nullptr, *labFirst = nullptr, *labLottery = nullptr, *labNumberTitle = nullptr,
               *labNumber = nullptr, *labDetail = nullptr, *labPlayersTitle = nullptr,
               *labTimesTitle = nullptr, *labTimes = nullptr, *labNickname = nullptr, *labMyTitle = nullptr,
               *labMyNumbers = nullptr, *labButton = nullptr;
  engine::Image* icon = nullptr;
  RaidersSettlepreModule record;
  bool winner = false;

 protected:
  // Fills the areas; showWinnerName: the name and picture are shown.
  void Fill(const RaidersSettlepreModule& r, bool showWinnerName, bool showOwn);

 private:
  std::vector<std::string> m_missing;
};

class RaidersDetailManager : public RaidersLotteryResultManager {
 public:
  void OpenDetailView(const RaidersSettlepreModule& r);
};
