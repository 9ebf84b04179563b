/*
 * Looks for a device that can rumble once, at construction, and sends later vibration requests to
 * it. At most one of the two handles is set, and with neither Vibrate returns false.
 */
#include "engine/sdl/SdlHaptics.h"

#include <SDL.h>

#include "core/Log.h"

namespace engine {
namespace {

class SdlHaptics final : public IHaptics {
 public:
  explicit SdlHaptics(bool enable) {
    if (!enable) return;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
      wslog::Info("[SdlHaptics] No vibration: ", SDL_GetError());
      return;
    }
    // Set before the search and whatever it finds, so the destructor undoes the successful start.
    m_open = true;
    for (int i = 0; i < SDL_NumHaptics() && m_haptic == nullptr; ++i) {
      SDL_Haptic* haptic = SDL_HapticOpen(i);
      if (haptic != nullptr && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
          SDL_HapticRumbleInit(haptic) == 0) {
        m_haptic = haptic;
      } else if (haptic != nullptr) {
        // A device that cannot rumble is closed at once; the one kept is closed by the destructor.
        SDL_HapticClose(haptic);
      }
    }
    for (int i = 0; i < SDL_NumJoysticks() && m_haptic == nullptr && m_controller == nullptr; ++i) {
      if (SDL_IsGameController(i) != SDL_TRUE) continue;
      SDL_GameController* controller = SDL_GameControllerOpen(i);
      if (controller != nullptr && SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
        m_controller = controller;
      } else if (controller != nullptr) {
        SDL_GameControllerClose(controller);
      }
    }
  }
  ~SdlHaptics() override {
    // Devices are closed before the subsystems they belong to.
    if (m_haptic != nullptr) SDL_HapticClose(m_haptic);
    if (m_controller != nullptr) SDL_GameControllerClose(m_controller);
    if (m_open) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
  }

  bool Vibrate(int milliseconds) override {
    // Counts refused requests and those without a device too.
    ++m_requests;
    // Must precede the cast, which would turn -1 into 4294967295 milliseconds.
    if (milliseconds <= 0) return false;
    const auto ms = static_cast<Uint32>(milliseconds);
    if (m_haptic != nullptr) return SDL_HapticRumblePlay(m_haptic, 1.0f, ms) == 0;
    if (m_controller != nullptr) return SDL_GameControllerRumble(m_controller, 0xFFFF, 0xFFFF, ms) == 0;
    return false;
  }
  [[nodiscard]] int Requests() const override { return m_requests; }

 private:
  bool m_open = false;
  SDL_Haptic* m_haptic = nullptr;
  SDL_GameController* m_controller = nullptr;
  int m_requests = 0;
};

}  // namespace

std::unique_ptr<IHaptics> CreateSdlHaptics(bool enable) {
  return std::make_unique<SdlHaptics>(enable);
}

}  // namespace engine
