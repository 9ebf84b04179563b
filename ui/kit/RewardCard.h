#pragma once
// The layout the red-packet result windows share (the level red packet,
// the revival): title, the red amount and its money, the player's points
// and money, one gold button and a close button that appears late.

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

struct RewardCard {
  engine::GameObject* root = nullptr;
  engine::Text* title = nullptr;
  engine::Text* red = nullptr;       // the amount on the envelope
  engine::Text* redMoney = nullptr;  // its money
  engine::Text* current = nullptr;   // the player's points
  engine::Text* currentMoney = nullptr;
  engine::Button* button = nullptr;  // the gold button
  engine::Text* buttonLabel = nullptr;
  engine::Button* close = nullptr;

  static RewardCard Build(engine::GameObject& parent, const std::string& name);
};
