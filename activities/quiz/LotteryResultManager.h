#pragma once
// The result of the previous quiz term, shown once when its settlement
// arrives: "Bingo" for the winner, else "You failed." with the winner's
// name and picture, the winning number and the player's own numbers. Laid
// out by its template (Prefabs/LotteryResult).

#include <string>
#include <vector>

#include "activities/quiz/QuizModule.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class LotteryResultManager : public engine::Behaviour {
 public:
  // Binds the children of its template.
  void Awake() override;
  // Shows the settled term held by the quiz data.
  void Open();
  void Close();
  void OnEnable() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  QuizSettlepreModule _QuizSettlepreData;
  bool _bIdSuccess = false;  // the player is the winner

  engine::Text* labTitle = nullptr;
  engine::Text* labLose = nullptr;
  engine::Text* labTerm = nullptr;
  engine::Text* labBonusTitle = nullptr;
  engine::Text* labBonus = nullptr;
  engine::Text* labStarts = nullptr;
  engine::Text* labEnds = nullptr;
  engine::Text* labResultTitle = nullptr;
  engine::Text* labResult = nullptr;
  engine::Text* labPlayersTitle = nullptr;
  engine::Text* labTimesTitle = nullptr;
  engine::Text* labTimes = nullptr;
  engine::Text* labNickname = nullptr;
  engine::Text* labMyTitle = nullptr;
  engine::Text* labMyNumbers = nullptr;
  engine::Text* labButton = nullptr;
  engine::Image* _ImageIcon = nullptr;

 private:
  void Fill();

  std::vector<std::string> m_missing;
};
