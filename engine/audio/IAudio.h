#pragma once

#include <string>

namespace engine {

// Sound output. Paths are resource paths ("Sounds/button_click"); the
// extension may be left out (.wav, .ogg are tried). Headless: silent.
class IAudio {
 public:
  virtual ~IAudio() = default;
  // Plays a short sound once; false (logged) when it cannot be loaded.
  virtual bool PlaySound(const std::string& path) = 0;
  // Background music, looping; replaces the current one.
  virtual bool PlayMusic(const std::string& path) = 0;
  virtual void StopMusic() = 0;
  virtual void SetMuted(bool muted) = 0;
  [[nodiscard]] virtual bool IsMuted() const = 0;
};

}  // namespace engine
