/*
 * Maps a draw to a slot and turns the wheel frame by frame until it rests on that slot. StartMove
 * fixes the target direction, and Update measures how far the wheel has turned past it to decide
 * when to slow down and when to stop. Speed is in degrees per frame, so only the full-speed hold
 * depends on elapsed time.
 */
#include "activities/coinwheel/LuckeyPanSpin.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

// The slots take 30, 15, 5, 30, 15 and 5 of the 100 draws. For example, 94 gives slot 4 and 95
// gives slot 5.
int LuckeyPanSpin::getIndex(int r) {
  if (r < 30) return 0;
  if (r < 45) return 1;
  if (r < 50) return 2;
  if (r < 80) return 3;
  if (r <= 94) return 4;
  return 5;
}

int LuckeyPanSpin::getIndex(std::mt19937& engine) {
  return getIndex(std::uniform_int_distribution<int>(0, 99)(engine));
}

int LuckeyPanSpin::Coins(int slot) {
  if (slot < 0 || slot >= static_cast<int>(rewards.size())) return 0;
  switch (rewards[static_cast<std::size_t>(slot)]) {
    case RewardType::currency1:
      return 10;
    case RewardType::currency2:
      return 20;
    case RewardType::currency3:
      return 30;
  }
  return 0;
}

LuckeyPanSpin::Dir LuckeyPanSpin::calculateDir(float angle) {
  const float theta = (angle + 90.f) * kPi / 180.f;
  return {std::cos(theta), std::sin(theta)};
}

float LuckeyPanSpin::calAngle(Dir a, Dir b) {
  const float la = std::sqrt(a.x * a.x + a.y * a.y), lb = std::sqrt(b.x * b.x + b.y * b.y);
  if (la == 0 || lb == 0) return 0;
  float c = (a.x * b.x + a.y * b.y) / (la * lb);
  // Rounding can push the cosine just past 1, where acos returns NaN.
  c = std::fmax(-1.f, std::fmin(1.f, c));
  const float unsignedAngle = std::acos(c) * 180.f / kPi;
  const float crossZ = a.x * b.y - a.y * b.x;
  // Equal directions have a zero cross product and give 360, which the next line turns into 0.
  const float angle = crossZ > 0 ? unsignedAngle : 360.f - unsignedAngle;
  return angle >= 360.f ? angle - 360.f : angle;
}

LuckeyPanSpin::Dir LuckeyPanSpin::Up() const {
  return calculateDir(rotation);
}

void LuckeyPanSpin::StartMove(int slot) {
  if (isMoving) return;
  index = slot;
  endAngle = static_cast<float>(slot * 360 / 6);
  targetDir = calculateDir(endAngle);
  rotateTimer = keepTime;
  moveState = 1;
  isMoving = true;
  stopped = false;
}

void LuckeyPanSpin::endMove() {
  speed = 0;
  isMoving = false;
  moveState = 0;
}

void LuckeyPanSpin::Update(float frameSeconds) {
  if (!isMoving) return;
  const float a = getAngle();
  if (moveState == 1) {
    // Slowing waits for an angle of at least 270, so at most 90 degrees remain. At 275, 85 remain.
    if (rotateTimer > 0 || a < 270.f) {
      rotateTimer -= frameSeconds;
      if (speed < maxSpeed) speed += 1.f;
      rotation = std::fmod(rotation + speed, 360.f);
      return;
    }
    moveState = 2;
  }
  if (speed > minSpeed) speed -= speed * 2.f / 20.f;
  // A slowing step from full speed is at most 9 degrees, so it cannot jump over this 10-degree
  // window.
  if (a > 10.f) {
    rotation = std::fmod(rotation + speed, 360.f);
  } else {
    endMove();
    stopped = true;
  }
}
