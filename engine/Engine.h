#pragma once
// The engine: clock, routines and timed calls, the scene tree, input,
// resources, view templates, tweens, drawing and sound, and the main loop.
//
//   std::string error;
//   auto engine = engine::Engine::Create(config, error);
//   if (!engine) { ...error... }
//   engine->Templates().Instantiate("Prefabs/Game/HomeScreen", engine->Root());
//   engine->Run();                       // until Quit() (or RunFrame() by hand)
//
// One frame (RunFrame): clock, posted main-thread work, OnFrameBegin,
// platform events (input), Start + Update, routines and timed calls, tweens,
// LateUpdate, layout, draw, end-of-frame routines, OnFrameEnd, destruction
// of objects destroyed during the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineConfig.h"
#include "engine/core/Clock.h"
#include "core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/platform/IPlatform.h"
#include "engine/routine/Scheduler.h"

namespace engine {

class GameObject;
class Component;
class InputSystem;
class TextInput;
class Resources;
class TemplateLoader;
class TweenRunner;
class IAudio;
class IHaptics;
class IRenderer;
class RenderContext;
class ITexture;

class Engine final : private IPlatformEvents {
 public:
  // Null, with the reason, when the platform cannot start (no display for
  // a window, SDL failure).
  [[nodiscard]] static std::unique_ptr<Engine> Create(const EngineConfig& config, std::string& error);
  // The same with a platform of the caller's making.
  [[nodiscard]] static std::unique_ptr<Engine> Create(const EngineConfig& config,
                                                      std::unique_ptr<IPlatform> platform);
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] const EngineConfig& Config() const { return m_config; }
  [[nodiscard]] Clock& GetClock() { return m_clock; }
  [[nodiscard]] Scheduler& GetScheduler() { return *m_scheduler; }
  [[nodiscard]] InputSystem& Input() { return *m_input; }
  // Typed text for the focused text field.
  [[nodiscard]] TextInput& GetTextInput() { return *m_textInput; }
  [[nodiscard]] Resources& GetResources() { return *m_resources; }
  [[nodiscard]] TemplateLoader& Templates() { return *m_templates; }
  [[nodiscard]] TweenRunner& Tweens() { return *m_tweens; }
  [[nodiscard]] IAudio& Audio();
  [[nodiscard]] IHaptics& Haptics();
  [[nodiscard]] IRenderer& Renderer();

  // The scene root: a full-screen object of the logical size; everything
  // drawn is below it, in tree order.
  [[nodiscard]] GameObject& Root() { return *m_root; }
  // Object by path from the root ("Canvas/Home/Start"), or null.
  [[nodiscard]] GameObject* Find(std::string_view path) const;
  [[nodiscard]] Vector2 ScreenSize() const;
  // The screen's safe area in logical pixels: the configured one when set,
  // else the platform's, fitted to the screen. Layout code keeps bars and
  // buttons inside it; backgrounds still fill the screen.
  [[nodiscard]] SafeArea GetSafeArea() const;

  // One frame.
  void RunFrame();
  // True when the last frame handled no input, ran no tween and changed
  // nothing on screen: in a window the loop then waits for an event or the
  // next timer instead of drawing the same picture again.
  [[nodiscard]] bool LastFrameIdle() const { return m_lastFrameIdle; }
  // Frames until Quit() (or maxFrames > 0 frames). Window mode paces to
  // targetFps; headless runs as fast as it can. Returns the frames run.
  std::uint64_t Run(std::uint64_t maxFrames = 0);
  void Quit() { m_quit = true; }
  [[nodiscard]] bool QuitRequested() const { return m_quit; }

  // Lays out the tree now (layout groups, scroll views) so rectangles are
  // current; drawing and hit tests do this themselves.
  void UpdateLayout();
  // Draws the scene as it is now and writes a PNG. False (logged) without
  // graphics or when the file cannot be written.
  [[nodiscard]] bool Screenshot(const std::string& path);
  // Draws only this object and what is below it (at their screen places, on the
  // clear colour) and writes a PNG of the screen: an off-screen picture of one
  // panel, such as a share poster. The next frame draws the whole scene again.
  [[nodiscard]] bool SaveSubtreePng(GameObject& object, const std::string& path);
  // A texture from RGBA pixels; null without graphics.
  [[nodiscard]] std::shared_ptr<ITexture> CreateTexture(int width, int height, const std::uint8_t* rgba);

  // Background / foreground: delivers OnApplicationPause to every component.
  void SetPaused(bool paused);
  [[nodiscard]] bool IsPaused() const { return m_paused; }

  // Thread-safe: run fn on the main thread at the start of the next frame.
  void Post(std::function<void()> fn);

  // Per-frame hooks (the HTTP client pumps here).
  Event<> OnFrameBegin;
  Event<> OnFrameEnd;

  // Called by objects and components (not for general use).
  void ScheduleDestroy(GameObject& object);
  void ScheduleDestroy(Component& component);
  void Awaken(Component& component);

 private:
  Engine(const EngineConfig& config, std::unique_ptr<IPlatform> platform);
  void PlatformPointerDown(float x, float y) override;
  void PlatformPointerMove(float x, float y) override;
  void PlatformPointerUp(float x, float y) override;
  void PlatformBack() override;
  void PlatformQuit() override;
  void PlatformPause(bool paused) override;
  void PlatformTextInput(const std::string& utf8) override;
  void PlatformTextEditing(const std::string& utf8) override;
  void PlatformEditKey(EditKey key) override;

  void CollectBehaviours(GameObject& object);
  void LayoutRecursive(GameObject& object);
  void RenderRecursive(GameObject& object, RenderContext& ctx, float alpha);
  void Draw();
  void DestroyPending();
  void ReleaseObject(GameObject& object);  // cancel routines/tweens/input refs for a subtree
  void PauseRecursive(GameObject& object, bool paused);

  EngineConfig m_config;
  std::unique_ptr<IPlatform> m_platform;
  Clock m_clock;
  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<Resources> m_resources;
  std::unique_ptr<TemplateLoader> m_templates;
  std::unique_ptr<TweenRunner> m_tweens;
  std::unique_ptr<GameObject> m_root;
  std::unique_ptr<InputSystem> m_input;
  std::unique_ptr<TextInput> m_textInput;
  std::unique_ptr<IAudio> m_audio;                 // resource paths -> the platform's sound
  std::unique_ptr<RenderContext> m_renderContext;  // kept: its buffers are reused every frame
  std::vector<Component*> m_frameComponents;
  std::vector<GameObject*> m_pendingObjects;
  std::vector<Component*> m_pendingComponents;
  bool m_quit = false;
  bool m_paused = false;
  bool m_inFrame = false;
  bool m_inputThisFrame = false;
  bool m_lastFrameIdle = false;
  std::int64_t m_lastFrameNs = 0;
};

}  // namespace engine
