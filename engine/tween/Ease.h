#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
};

// The eased fraction for t in [0, 1]; f(0) = 0 and f(1) = 1 for every curve
// (Back and Elastic overshoot in between).
[[nodiscard]] float Evaluate(Ease ease, float t);

}  // namespace engine
