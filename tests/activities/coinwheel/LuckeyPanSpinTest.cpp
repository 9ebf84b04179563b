/*
 * Checks the coin wheel's spin on its own, with no engine: which slot a draw from 0 to 99 picks,
 * what that slot pays, how angles are measured and where the wheel comes to rest. The first tests
 * call the static mapping and angle functions. The others start a spin with StartMove and, through
 * RunSpin, feed it Update calls of one fixed length until isMoving falls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "activities/coinwheel/LuckeyPanSpin.h"

namespace {

TEST(LuckeyPanSpinTest, DrawsMapToSlotsAndCoins) {
  const std::tuple<int, int, int> cases[] = {{0, 0, 10},  {29, 0, 10}, {30, 1, 20}, {44, 1, 20}, {45, 2, 30},
                                             {49, 2, 30}, {50, 3, 10}, {79, 3, 10}, {80, 4, 20}, {94, 4, 20},
                                             {95, 5, 30}, {99, 5, 30}};
  for (auto [r, slot, coins] : cases) {
    EXPECT_EQ(LuckeyPanSpin::getIndex(r), slot) << r;
    EXPECT_EQ(LuckeyPanSpin::Coins(slot), coins) << r;
  }
}

TEST(LuckeyPanSpinTest, SeededDrawsPayAtTheFixedOdds) {
  // 10 coins 60 %, 20 coins 30 %, 30 coins 10 %; chi-square with two degrees of freedom, p = 0.001.
  std::mt19937 engine(20261225);
  constexpr int kDraws = 100000;
  int seen[3] = {};
  // Turns 10, 20 or 30 coins into counter 0, 1 or 2; 20 coins give 20 / 10 - 1 = 1.
  for (int i = 0; i < kDraws; ++i) ++seen[LuckeyPanSpin::Coins(LuckeyPanSpin::getIndex(engine)) / 10 - 1];
  const double expected[3] = {0.6 * kDraws, 0.3 * kDraws, 0.1 * kDraws};
  double chi = 0;
  for (int i = 0; i < 3; ++i) chi += (seen[i] - expected[i]) * (seen[i] - expected[i]) / expected[i];
  EXPECT_LT(chi, 13.816);
}

TEST(LuckeyPanSpinTest, CalAngleIsCounterClockwiseFromTheFirstDirection) {
  const auto up = LuckeyPanSpin::calculateDir(0);
  EXPECT_NEAR(up.x, 0, 1e-6);
  EXPECT_NEAR(up.y, 1, 1e-6);
  // 179 and 181 lie on either side of the half turn: an unsigned angle between two vectors would
  // read 179 for both.
  const std::pair<float, float> cases[] = {{0, 0}, {30, 30}, {179, 179}, {181, 181}, {270, 270}, {359, 359}};
  for (auto [turn, angle] : cases)
    EXPECT_NEAR(LuckeyPanSpin::calAngle(up, LuckeyPanSpin::calculateDir(turn)), angle, 0.01) << turn;
}

// Runs one spin at the frame time and returns the rotation it rests at.
float RunSpin(int slot, float frameSeconds, int* frames = nullptr) {
  LuckeyPanSpin spin;
  spin.StartMove(slot);
  int n = 0;
  // The frame limit turns a spin that never rests into a failed check below instead of a hang.
  while (spin.isMoving && n < 100000) {
    spin.Update(frameSeconds);
    ++n;
  }
  EXPECT_TRUE(spin.stopped);
  EXPECT_EQ(spin.moveState, 0);
  EXPECT_EQ(spin.speed, 0);
  if (frames) *frames = n;
  return spin.rotation;
}

TEST(LuckeyPanSpinTest, TheWheelRestsJustPastTheChosenSlot) {
  for (float frame : {1.f / 60, 1.f / 30, 0.1f}) {
    for (int slot = 0; slot < 6; ++slot) {
      SCOPED_TRACE(testing::Message() << "slot " << slot << " frame " << frame);
      const float rest = RunSpin(slot, frame);
      // Degrees beyond the slot's own angle. Slot 5 resting at 305 gives 305 - 300 + 720 = 725, so
      // 5. Stopping short at 299 gives 359 and fails. The 720 keeps the dividend positive, since
      // fmod keeps its sign.
      const float past = std::fmod(rest - slot * 60.f + 720.f, 360.f);
      EXPECT_LE(past, 10.5f) << rest;
    }
  }
}

TEST(LuckeyPanSpinTest, FullSpeedLastsAtLeastTheKeepTime) {
  int frames = 0;
  RunSpin(3, 1.f / 60, &frames);
  EXPECT_GT(frames, 180) << "three seconds at 60 frames a second before slowing down";
  LuckeyPanSpin spin;
  spin.StartMove(2);
  spin.isMoving = true;
  const float before = spin.rotation;
  spin.StartMove(4);  // ignored while moving
  EXPECT_EQ(spin.index, 2);
  EXPECT_EQ(spin.rotation, before);
}

}  // namespace
