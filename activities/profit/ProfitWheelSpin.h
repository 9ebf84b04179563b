#pragma once
// The turn of a bonus wheel's highlight: it steps from cell to cell, first
// faster (0.8 s down to 0.1 s a step), then slower (up to 0.6 s), and stops
// on the cell of the server's prize once the answer is in.

class ProfitWheelSpin {
 public:
  static constexpr float startIntveral = 0.8f;
  static constexpr float maxInterval = 0.1f;
  static constexpr float endInterval = 0.5f;
  static constexpr float attenuationInterval = 0.1f;

  // Starts from the current cell; the first step comes at once.
  void Start(double now, int cells);
  // The server's prize is in cell target.
  void Answer(int target);
  void Stop() { IsStartTrun = false; }
  // Steps when the interval has passed; true when the spin stops with this step.
  bool Tick(double now);

  [[nodiscard]] bool Spinning() const { return IsStartTrun; }

  int CurSelectedIndex = 0;
  int TargetIndex = 0;
  float timeInterval = startIntveral;
  double lastTime = 0;
  bool IsStartTrun = false, IsEndTrun = false, IsCompleteTurn = false;

 private:
  int m_cells = 1;
};
