/*
 * Runs the highlight on the caller's clock: Start arms it, Tick moves it at most one cell a call,
 * and Answer supplies the cell to stop on.
 */
#include "activities/profit/ProfitWheelSpin.h"

void ProfitWheelSpin::Start(double now, int cells) {
  m_cells = cells > 0 ? cells : 1;
  timeInterval = startIntveral;
  lastTime = now - startIntveral;
  IsStartTrun = true;
  IsEndTrun = IsCompleteTurn = false;
  TargetIndex = 5 % m_cells;
}

void ProfitWheelSpin::Answer(int target) {
  TargetIndex = target;
  IsCompleteTurn = true;
}

bool ProfitWheelSpin::Tick(double now) {
  if (!IsStartTrun || now - lastTime < timeInterval) return false;
  lastTime = now;
  CurSelectedIndex = (CurSelectedIndex + 1) % m_cells;
  if (!IsEndTrun) {
    if (timeInterval > maxInterval)
      timeInterval -= attenuationInterval;
    else
      IsEndTrun = true;
    return false;
  }
  if (timeInterval <= endInterval) {
    timeInterval += attenuationInterval;
    return false;
  }
  // Reached only after the slowing is over. Until Answer the highlight keeps circling at about 0.6
  // s, and it can stop only on a target from 0 to m_cells - 1.
  if (IsCompleteTurn && CurSelectedIndex == TargetIndex) {
    IsStartTrun = false;
    return true;
  }
  return false;
}
