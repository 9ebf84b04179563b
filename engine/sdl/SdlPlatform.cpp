/*
 * Connects SDL to the engine's platform interface: window, events, text input, clipboard, sound
 * and vibration. Create starts the parts in order and notes each one that needs undoing, so the
 * destructor can release a half-built platform as well as a complete one. PollEvents turns queued
 * SDL events into IPlatformEvents calls, with pointer positions converted by the renderer. A
 * headless platform has no window or SDL events, but its renderer, audio and haptics objects still
 * exist.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "engine/EngineConfig.h"
#include "engine/audio/IAudio.h"
#include "engine/sdl/SdlHaptics.h"
#include "core/Log.h"
#include "engine/platform/IPlatform.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

namespace {

// Sound through SDL2_mixer; silent when no device could be opened. Paths
// here are files (the engine resolves resource paths first).
class SdlAudio final : public IAudio {
 public:
  explicit SdlAudio(bool enable) {
    if (!enable) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      wslog::Warning("[SdlAudio] No audio: ", SDL_GetError());
      return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      wslog::Warning("[SdlAudio] No audio device: ", Mix_GetError());
      // Undone here because the destructor does nothing while m_open is false.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    m_open = true;
  }
  ~SdlAudio() override {
    if (!m_open) return;
    // Playback stops before the sounds and music are freed, since the mixer reads from them while
    // they play.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : m_chunks) Mix_FreeChunk(chunk);
    if (m_music) Mix_FreeMusic(m_music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Each file is loaded on first use and kept until destruction. The result says whether the sound
  // could be loaded, not whether it was heard: it is also true when muted or without a device.
  bool PlaySound(const std::string& file) override {
    if (!m_open) return true;  // silent
    // A reference to the map's own slot, created as null for a new file, so the load below fills
    // the cache directly.
    Mix_Chunk*& chunk = m_chunks[file];
    if (!chunk) chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
      wslog::Warning("[SdlAudio] Cannot load sound ", file, ": ", Mix_GetError());
      // Removes the null slot, so a failed file is tried again at the next call.
      m_chunks.erase(file);
      return false;
    }
    if (!m_muted) Mix_PlayChannel(-1, chunk, 0);
    return true;
  }
  // Holds one piece at a time. The old one is freed before the new one is loaded, so a failed load
  // leaves silence and a null m_music.
  bool PlayMusic(const std::string& file) override {
    if (!m_open) return true;
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = Mix_LoadMUS(file.c_str());
    if (!m_music) {
      wslog::Warning("[SdlAudio] Cannot load music ", file, ": ", Mix_GetError());
      return false;
    }
    // Muted music plays on at volume 0, so unmuting lets it be heard from where it has got to. The
    // -1 below repeats it without end.
    Mix_VolumeMusic(m_muted ? 0 : MIX_MAX_VOLUME);
    Mix_PlayMusic(m_music, -1);
    return true;
  }
  // The piece stays loaded until the next PlayMusic or the destructor frees it.
  void StopMusic() override {
    if (m_open) Mix_HaltMusic();
  }
  void SetMuted(bool muted) override {
    // Remembered even without a device, so IsMuted agrees with the last call.
    m_muted = muted;
    if (!m_open) return;
    // Silences sounds that are already playing; new ones are held back in PlaySound.
    Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
    Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
  }
  bool IsMuted() const override { return m_muted; }

 private:
  bool m_open = false;
  bool m_muted = false;
  std::map<std::string, Mix_Chunk*> m_chunks;
  Mix_Music* m_music = nullptr;
};

// Handles keys that edit rather than type. Characters arrive separately as text events, so V
// counts here only with Ctrl or the GUI key held, as paste.
void EditKeyOf(const SDL_Keysym& key, IPlatformEvents& events) {
  switch (key.sym) {
    case SDLK_BACKSPACE: events.PlatformEditKey(EditKey::Backspace); break;
    case SDLK_DELETE: events.PlatformEditKey(EditKey::Delete); break;
    case SDLK_LEFT: events.PlatformEditKey(EditKey::Left); break;
    case SDLK_RIGHT: events.PlatformEditKey(EditKey::Right); break;
    case SDLK_HOME: events.PlatformEditKey(EditKey::Home); break;
    case SDLK_END: events.PlatformEditKey(EditKey::End); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: events.PlatformEditKey(EditKey::Enter); break;
    case SDLK_v:
      if (key.mod & (KMOD_CTRL | KMOD_GUI)) events.PlatformEditKey(EditKey::Paste);
      break;
    default: break;
  }
}

// SDL 2 reports no safe area (notch, home indicator) on the platforms it
// runs on here, so DeviceSafeArea stays empty and the engine uses the
// configured insets (--safe-area).
class SdlPlatform final : public IPlatform {
 public:
  // On failure returns null with the reason in error; the partly built object is then destroyed
  // and releases what it had started.
  static std::unique_ptr<SdlPlatform> Create(const EngineConfig& config, std::string& error) {
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->m_headless = config.headless;
    if (!config.headless) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
      }
      // Set before the window is opened, so a failure there still shuts the video system down.
      p->m_video = true;
      // Text events only while a field has focus (SDL starts text input on desktops).
      SDL_StopTextInput();
      int w = config.windowWidth, h = config.windowHeight;
      if (w <= 0 || h <= 0) {
        // Fit the logical screen into most of the display.
        SDL_DisplayMode mode;
        // Half size is used if the display size is unknown. A 720x1280 screen on a 1080 high
        // display gets 0.85 * 1080 / 1280, about 0.72, so a window of about 516x918; on a 2160
        // high display the scale is capped at 1.
        float scale = 0.5f;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0)
          scale = std::min(1.0f, 0.85f * mode.h / static_cast<float>(config.height));
        w = static_cast<int>(config.width * scale);
        h = static_cast<int>(config.height * scale);
      }
      p->m_window =
          SDL_CreateWindow(config.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      if (!p->m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
      }
    }
    if (TTF_Init() != 0) {
      error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
      return nullptr;
    }
    p->m_ttf = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    p->m_img = true;
    // The window is null when headless. Fonts and images are started in both modes.
    p->m_renderer = SdlRenderer::Create(p->m_window, config.width, config.height, config.redrawChangesOnly, error);
    if (!p->m_renderer) return nullptr;
    // When headless or with audio off the object is still made, but stays silent.
    p->m_audio = std::make_unique<SdlAudio>(!config.headless && config.audio);
    p->m_haptics = CreateSdlHaptics(!config.headless);
    return p;
  }

  ~SdlPlatform() override {
    // Reverse order of creation: the renderer goes before the window it was made for and before
    // the image and font libraries are closed.
    m_haptics.reset();
    m_audio.reset();
    m_renderer.reset();
    if (m_img) IMG_Quit();
    if (m_ttf) TTF_Quit();
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  void PollEvents(IPlatformEvents& events) override {
    if (!m_video) return;  // headless: input only by injection
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          events.PlatformQuit();
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) {
            // Mouse events are in window coordinates, while the engine expects logical pixels.
            const Vector2 p = m_renderer->WindowToLogical(e.button.x, e.button.y);
            events.PlatformPointerDown(p.x, p.y);
          }
          break;
        case SDL_MOUSEMOTION:
          // Moves are passed on only while the left button is held, so hovering is not reported.
          if (e.motion.state & SDL_BUTTON_LMASK) {
            const Vector2 p = m_renderer->WindowToLogical(e.motion.x, e.motion.y);
            events.PlatformPointerMove(p.x, p.y);
          }
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) {
            const Vector2 p = m_renderer->WindowToLogical(e.button.x, e.button.y);
            events.PlatformPointerUp(p.x, p.y);
          }
          break;
        case SDL_KEYDOWN:
          // Escape and the back key come first, so they go back even while a text field has focus.
          // Repeats from holding them do not, and EditKeyOf ignores them.
          if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            events.PlatformBack();
          else if (SDL_IsTextInputActive())
            EditKeyOf(e.key.keysym, events);
          break;
        case SDL_TEXTINPUT:
          events.PlatformTextInput(e.text.text);
          break;
        case SDL_TEXTEDITING:
          events.PlatformTextEditing(e.edit.text);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) events.PlatformPause(true);
          if (e.window.event == SDL_WINDOWEVENT_RESTORED) events.PlatformPause(false);
          // Tested separately from pausing, because a restored window must both resume and be
          // drawn in full.
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
            m_renderer->Invalidate();
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          m_renderer->Invalidate();  // the canvas lost its pixels
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          events.PlatformPause(true);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          events.PlatformPause(false);
          break;
        default:
          break;
      }
    }
  }
  void WaitForEvents(int timeoutMs) override {
    if (!m_video) {
      // With no SDL events to wait for, the waiting is left to the base class.
      IPlatform::WaitForEvents(timeoutMs);
      return;
    }
    // A negative timeout becomes 0, since SDL takes -1 as waiting without limit.
    SDL_WaitEventTimeout(nullptr, std::max(0, timeoutMs));  // leaves the event queued
  }
  // Ends a WaitForEvents in progress by queueing an event that PollEvents then drops in its
  // default case.
  void Wake() override {
    if (!m_video) return;
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
  }
  IRenderer& Renderer() override { return *m_renderer; }
  IAudio& Audio() override { return *m_audio; }
  IHaptics& Haptics() override { return *m_haptics; }

  void StartTextInput(const Rect& r) override {
    if (!m_video) return;
    // The renderer maps window to logical pixels; two points give the way back.
    const Vector2 o = m_renderer->WindowToLogical(0, 0);
    // In a window at half the logical size, 1000 window units map to 2000 logical ones, so sx is 2
    // and a field at logical x 100 lies at window x 50. Subtracting o first allows for margins
    // around the picture.
    const Vector2 u = m_renderer->WindowToLogical(1000, 1000);
    const float sx = (u.x - o.x) / 1000.0f, sy = (u.y - o.y) / 1000.0f;
    // Without a usable scale the field's place is not reported, but text input still starts.
    if (sx > 0 && sy > 0) {
      SDL_Rect rect{static_cast<int>((r.x - o.x) / sx), static_cast<int>((r.y - o.y) / sy),
                    static_cast<int>(r.width / sx), static_cast<int>(r.height / sy)};
      SDL_SetTextInputRect(&rect);
    }
    SDL_StartTextInput();
  }
  void StopTextInput() override {
    if (m_video) SDL_StopTextInput();
  }
  std::string ClipboardText() override {
    if (!m_video || !SDL_HasClipboardText()) return "";
    char* text = SDL_GetClipboardText();
    // Copied before SDL's own buffer is released, which has to be done with SDL_free.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }

 private:
  SdlPlatform() = default;
  bool m_headless = false;
  bool m_video = false;
  bool m_ttf = false;
  bool m_img = false;
  // Owned here; stays null when headless.
  SDL_Window* m_window = nullptr;
  std::unique_ptr<SdlRenderer> m_renderer;
  std::unique_ptr<SdlAudio> m_audio;
  std::unique_ptr<IHaptics> m_haptics;
};

}  // namespace

std::unique_ptr<IPlatform> CreateSdlPlatform(const EngineConfig& config, std::string& error) {
  return SdlPlatform::Create(config, error);
}

}  // namespace engine
