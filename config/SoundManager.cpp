#include "config/SoundManager.h"

#include <optional>
#include <utility>

namespace {
std::optional<SoundManager::Output> g_output;
bool g_musicPlaying = false;
}  // namespace

void SoundManager::Create(Output output) {
  g_output = std::move(output);
}
std::optional<SoundManager::Output> SoundManager::Exchange(std::optional<Output> output) {
  std::optional<Output> previous = std::exchange(g_output, std::move(output));
  if (!g_output) g_musicPlaying = false;
  return previous;
}
void SoundManager::Destroy() {
  g_output.reset();
  g_musicPlaying = false;
}
bool SoundManager::Exists() {
  return g_output.has_value();
}

bool SoundManager::SoundOn() {
  return g_output && g_output->getBool ? g_output->getBool(kSoundKey, true) : true;
}
bool SoundManager::MusicOn() {
  return g_output && g_output->getBool ? g_output->getBool(kMusicKey, true) : true;
}

void SoundManager::SoundUIQuit() {
  if (!g_output || !SoundOn() || !g_output->playOneShot) return;
  g_output->playOneShot(kQuitClip);
}

void SoundManager::SoundBGM() {
  if (!g_output) return;
  if (MusicOn()) {
    if (!g_musicPlaying && g_output->playMusic) g_output->playMusic(kMusicClip);
    g_musicPlaying = true;
  } else {
    StopBGM();
  }
}

void SoundManager::StopBGM() {
  if (!g_output) return;
  if (g_output->stopMusic) g_output->stopMusic();
  g_musicPlaying = false;
}
