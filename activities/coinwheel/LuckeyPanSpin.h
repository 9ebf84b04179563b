#pragma once
// The coin wheel's draw and its frame-by-frame speed model. The wheel
// talks to no server: the slot is drawn on the device at fixed odds
// (10 coins 60 %, 20 coins 30 %, 30 coins 10 %), then the wheel speeds up,
// holds full speed for keepTime seconds and decays by a tenth a frame so
// that it comes to rest 0-10 degrees past the chosen slot.
//
//   LuckeyPanSpin spin;
//   spin.StartMove(LuckeyPanSpin::getIndex(r));   // r uniform in 0..99
//   while (spin.isMoving) spin.Update(frameSeconds);
//   int coins = LuckeyPanSpin::Coins(spin.index);

#include <array>
#include <random>

class LuckeyPanSpin {
 public:
  enum class RewardType { currency1 = 0, currency2 = 1, currency3 = 2 };
  static constexpr std::array<RewardType, 6> rewards = {RewardType::currency1, RewardType::currency2,
                                                        RewardType::currency3, RewardType::currency1,
                                                        RewardType::currency2, RewardType::currency3};
  static constexpr float maxSpeed = 10.f;  // degrees per frame
  static constexpr float minSpeed = 0.8f;
  static constexpr float keepTime = 3.f;  // seconds of full spin

  struct Dir {
    float x = 0, y = 0;
  };

  // The slot of a draw r in 0..99.
  [[nodiscard]] static int getIndex(int r);
  // A draw from the generator (uniform 0..99), then its slot.
  [[nodiscard]] static int getIndex(std::mt19937& engine);
  [[nodiscard]] static int Coins(int slot);
  // The direction that the wheel's up direction must reach for endAngle.
  [[nodiscard]] static Dir calculateDir(float endAngle);
  // The counter-clockwise angle from dir1 to dir2 in [0, 360).
  [[nodiscard]] static float calAngle(Dir dir1, Dir dir2);

  // Ignored while moving.
  void StartMove(int slot);
  // One frame of frameSeconds; GetRewards runs (onStop) on the frame the wheel stops.
  void Update(float frameSeconds);
  void endMove();
  // The wheel's up direction at its present rotation.
  [[nodiscard]] Dir Up() const;
  [[nodiscard]] float getAngle() const { return calAngle(targetDir, Up()); }

  float rotation = 0;  // degrees counter-clockwise from rest
  float speed = 0;
  float rotateTimer = 0;
  int moveState = 0;  // 0 at rest, 1 spinning up or at full speed, 2 slowing down
  bool isMoving = false;
  int index = 0;
  float endAngle = 0;
  Dir targetDir;
  bool stopped = false;  // set on the frame it came to rest
};
