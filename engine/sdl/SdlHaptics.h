#pragma once
// Vibration through SDL: the first haptic device that can rumble, or else
// the first game controller with rumble; none on the headless target.

#include <memory>

#include "engine/haptics/IHaptics.h"

namespace engine {

[[nodiscard]] std::unique_ptr<IHaptics> CreateSdlHaptics(bool enable);

}  // namespace engine
