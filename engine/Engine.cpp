/*
 * Builds the engine's services around a platform and drives the object tree frame by frame.
 * RunFrame takes posted work and input first, then updates components, timers and tweens, lays
 * out, draws, and finally frees what was destroyed. Run repeats this and sleeps between frames.
 * Destruction is deferred through two pending lists, so that raw pointers gathered during a frame
 * stay usable until its end. The Platform methods are the callbacks through which input, pause and
 * quit arrive.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/IAudio.h"
#include "engine/input/InputSystem.h"
#include "core/Log.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
// Resolves resource paths ("Sounds/coins") and hands files to the platform.
class ResourceAudio final : public IAudio {
 public:
  // Keeps references only, so the platform and the resources must outlive this object.
  ResourceAudio(IAudio& platform, Resources& resources) : m_platform(platform), m_resources(resources) {}
  bool PlaySound(const std::string& path) override {
    // The order of the extensions differs from the one PlayMusic passes to Resolve.
    const auto file = m_resources.Resolve(path, {".wav", ".ogg", ".mp3"});
    if (!file) {
      wslog::Warning("[Audio] No sound \"", path, "\"");
      return false;
    }
    return m_platform.PlaySound(*file);
  }
  bool PlayMusic(const std::string& path) override {
    const auto file = m_resources.Resolve(path, {".ogg", ".wav", ".mp3"});
    if (!file) {
      wslog::Warning("[Audio] No music \"", path, "\"");
      return false;
    }
    return m_platform.PlayMusic(*file);
  }
  void StopMusic() override { m_platform.StopMusic(); }
  void SetMuted(bool muted) override { m_platform.SetMuted(muted); }
  bool IsMuted() const override { return m_platform.IsMuted(); }

 private:
  IAudio& m_platform;
  Resources& m_resources;
};

// The steady clock does not jump when the system time is changed, so frame times cannot become
// negative.
std::int64_t NowNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::unique_ptr<Engine> Engine::Create(const EngineConfig& config, std::string& error) {
  std::unique_ptr<IPlatform> platform;
  if (config.noGraphics) {
    // Without graphics no window is opened and error is left untouched.
    platform = CreateNullPlatform();
  } else {
    platform = CreateSdlPlatform(config, error);
    if (!platform) return nullptr;
  }
  return Create(config, std::move(platform));
}

std::unique_ptr<Engine> Engine::Create(const EngineConfig& config, std::unique_ptr<IPlatform> platform) {
  if (!platform) return nullptr;
  return std::unique_ptr<Engine>(new Engine(config, std::move(platform)));
}

Engine::Engine(const EngineConfig& config, std::unique_ptr<IPlatform> platform)
    : m_config(config), m_platform(std::move(platform)) {
  TemplateRegistry::RegisterBuiltins();
  float step = m_config.fixedStepSeconds;
  // A headless run without a configured step gets 1/60 second, so its game time does not depend on
  // how fast the machine runs.
  if (step <= 0.0f && m_config.headless) step = 1.0f / 60.0f;
  m_clock.SetFixedStep(step);
  // The services are created in order of need: the scheduler takes the clock, the template loader
  // the resources, and the input system the root object.
  m_scheduler = std::make_unique<Scheduler>(m_clock);
  m_resources = std::make_unique<Resources>(m_config.resourcesDir);
  m_resources->SetRenderer(&m_platform->Renderer());
  m_templates = std::make_unique<TemplateLoader>(*m_resources);
  m_audio = std::make_unique<ResourceAudio>(m_platform->Audio(), *m_resources);
  m_tweens = std::make_unique<TweenRunner>();
  m_root = std::make_unique<GameObject>("Root");
  RectTransform& rt = m_root->Transform();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = {0, 0};
  rt.sizeDelta = {static_cast<float>(m_config.width), static_cast<float>(m_config.height)};
  m_root->m_engine = this;
  m_input = std::make_unique<InputSystem>(*m_root);
  // Hit tests need current rectangles, and input arrives before this frame's own layout pass.
  m_input->SetBeforeRaycast([this] { UpdateLayout(); });
  m_textInput = std::make_unique<TextInput>();
  m_textInput->SetPlatformHooks({[this](const Rect& r) { m_platform->StartTextInput(r); },
                                 [this] { m_platform->StopTextInput(); },
                                 [this] { return m_platform->ClipboardText(); }});
  m_input->SetOnPress([this](const GameObject* hit) { m_textInput->PointerPressed(hit); });
  // Taken last, so the time spent constructing is not counted in the first frame.
  m_lastFrameNs = NowNs();
}

Engine::~Engine() {
  // Deliver OnDisable / OnDestroy to the whole tree while every service is
  // still alive, then drop it.
  ReleaseObject(*m_root);
  // Dropped explicitly, because waiting for member destruction could leave component destructors
  // without their services.
  m_root.reset();
  m_tweens->KillAll();
}

IAudio& Engine::Audio() {
  return *m_audio;
}
IHaptics& Engine::Haptics() {
  return m_platform->Haptics();
}
IRenderer& Engine::Renderer() {
  return m_platform->Renderer();
}

GameObject* Engine::Find(std::string_view path) const {
  return m_root->Find(path);
}

Vector2 Engine::ScreenSize() const {
  return {static_cast<float>(m_config.width), static_cast<float>(m_config.height)};
}

SafeArea Engine::GetSafeArea() const {
  // A configured safe area takes precedence over the one the device reports.
  const SafeArea chosen = m_config.safeArea.Empty() ? m_platform->DeviceSafeArea() : m_config.safeArea;
  return chosen.FittedTo(ScreenSize());
}

// Walks depth first, parents before children, which also sets the order of Update. An inactive
// object hides its whole subtree, even children that are active themselves.
void Engine::CollectBehaviours(GameObject& object) {
  if (!object.m_activeSelf || object.m_destroyed) return;
  for (auto& c : object.m_components)
    if (c->m_enabled && !c->m_destroyed) m_frameComponents.push_back(c.get());
  for (auto& child : object.m_children) CollectBehaviours(*child);
}

void Engine::RunFrame() {
  m_inFrame = true;
  const std::int64_t now = NowNs();
  m_clock.Advance(static_cast<float>(now - m_lastFrameNs) / 1e9f);
  m_lastFrameNs = now;

  // Must be cleared before PollEvents, whose pointer and back callbacks set it again.
  m_inputThisFrame = false;
  m_scheduler->RunPosted();
  OnFrameBegin.Invoke();
  m_platform->PollEvents(*this);

  // A snapshot taken after input: components added by posted work or events are included, those
  // added during Update wait for the next frame.
  m_frameComponents.clear();
  CollectBehaviours(*m_root);
  for (Component* c : m_frameComponents) {
    // Checked again here because an earlier component's Update may have disabled or destroyed this
    // one since the snapshot.
    if (!c->IsActiveAndEnabled() || c->m_gameObject->m_destroyed || !c->m_awoken) continue;
    if (!c->m_started) {
      c->m_started = true;
      c->Start();
    }
    // Start may have disabled or destroyed the component, so it is tested once more.
    if (c->IsActiveAndEnabled()) c->Update();
  }
  m_scheduler->Tick();
  m_tweens->Update(m_clock.DeltaTime(), m_clock.UnscaledDeltaTime());
  // The test of m_started keeps LateUpdate from running on a component that has not had its Start.
  for (Component* c : m_frameComponents)
    if (c->m_started && c->IsActiveAndEnabled() && !c->m_gameObject->m_destroyed) c->LateUpdate();
  m_frameComponents.clear();

  const bool tweening = m_tweens->ActiveCount() > 0;
  // Layout comes after updates, timers and tweens, so the picture shows the positions they set in
  // this frame.
  UpdateLayout();
  Draw();
  m_scheduler->RunEndOfFrame();
  OnFrameEnd.Invoke();
  // Has to be read before DestroyPending, which empties both lists.
  const bool destroying = !m_pendingObjects.empty() || !m_pendingComponents.empty();
  DestroyPending();
  // Idle means nothing suggests that the next picture will differ; Run uses this to choose the
  // longer sleep.
  m_lastFrameIdle = !m_inputThisFrame && !tweening && !destroying && !m_platform->Renderer().FrameChanged();
  m_inFrame = false;
}

// Returns the number of frames run; a maxFrames of 0 sets no limit. Headless runs and a targetFps
// of 0 or less are not paced and go as fast as they can.
std::uint64_t Engine::Run(std::uint64_t maxFrames) {
  std::uint64_t frames = 0;
  const bool pace = !m_config.headless && m_config.targetFps > 0;
  // At 60 frames per second the budget is 16666666 ns.
  const auto frameBudget = std::chrono::nanoseconds(pace ? 1'000'000'000LL / m_config.targetFps : 0);
  while (!m_quit && (maxFrames == 0 || frames < maxFrames)) {
    const auto start = std::chrono::steady_clock::now();
    RunFrame();
    ++frames;
    if (pace && m_lastFrameIdle && !m_quit) {
      // Nothing moves: sleep until input, posted work or the next timer
      // (at most idleWaitMs, so work done in Update still shows soon).
      const double due = m_scheduler->SecondsUntilNextDue() * 1000.0;
      // With idleWaitMs at 100 and a timer due in 0.03 seconds the wait is 30 ms. The minimum is
      // taken as a double, so a very distant due time is cut down before the conversion to int.
      const int wait = static_cast<int>(std::min<double>(std::max(0, m_config.idleWaitMs), due));
      if (wait > 0) m_platform->WaitForEvents(wait);
    } else if (pace) {
      const auto spent = std::chrono::steady_clock::now() - start;
      // Only the rest of the budget is slept: a frame that took 10 ms of 16.6 sleeps about 6.6.
      if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
  }
  return frames;
}

void Engine::LayoutRecursive(GameObject& object) {
  if (!object.m_activeSelf || object.m_destroyed) return;
  // Indexed, with the size read anew each round, so an OnLayout that adds components does not
  // break the loop.
  for (std::size_t i = 0; i < object.m_components.size(); ++i) {
    Component& c = *object.m_components[i];
    if (c.m_enabled && !c.m_destroyed) c.OnLayout();
  }
  for (std::size_t i = 0; i < object.m_children.size(); ++i) LayoutRecursive(*object.m_children[i]);
}

void Engine::UpdateLayout() {
  LayoutRecursive(*m_root);
}

// Draws an object, then its children on top, then the closing pass. ctx is shared by the whole
// tree, so ctx.world must be back at the parent's matrix on every return, or the following
// siblings would be drawn in the wrong place.
void Engine::RenderRecursive(GameObject& object, RenderContext& ctx, float alpha) {
  if (!object.m_activeSelf || object.m_destroyed) return;
  RectTransform& rt = object.Transform();
  const Matrix2D parentWorld = ctx.world;
  // Read from right to left: a point is scaled, then rotated, then moved, and only then placed by
  // the parent.
  ctx.world = parentWorld * Matrix2D::Translation(rt.LocalPosition()) * Matrix2D::Rotation(rt.rotation) *
              Matrix2D::Scaling(rt.localScale);
  // Groups are gathered before anything is drawn, so their position among the components does not
  // matter. Opacities multiply: 0.5 from the parent and 0.5 here give 0.25 for the subtree.
  for (auto& c : object.m_components)
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->IsEnabled() && !g->IsDestroyed())
      alpha *= g->alpha;
  if (alpha <= 0.0f) {
    ctx.world = parentWorld;
    return;  // fully transparent subtree: nothing to draw
  }
  ctx.SetAlpha(alpha);
  for (auto& c : object.m_components)
    if (c->m_enabled && !c->m_destroyed) c->Render(ctx);
  // Saved because each child needs the same starting matrix.
  const Matrix2D world = ctx.world;
  for (auto& child : object.m_children) {
    ctx.world = world;
    RenderRecursive(*child, ctx, alpha);
  }
  ctx.world = world;
  // The children have set their own opacity in ctx, so this object's must be put back for the
  // closing pass.
  ctx.SetAlpha(alpha);
  // Reverse order makes the passes nest like brackets: with components A and B, B closes before A.
  for (auto it = object.m_components.rbegin(); it != object.m_components.rend(); ++it)
    if ((*it)->m_enabled && !(*it)->m_destroyed) (*it)->RenderAfterChildren(ctx);
  ctx.world = parentWorld;
}

void Engine::Draw() {
  IRenderer& renderer = m_platform->Renderer();
  renderer.BeginFrame(m_config.clearColor);
  // Created on the first draw and then reused, here and in SaveSubtreePng.
  if (!m_renderContext) m_renderContext = std::make_unique<RenderContext>(renderer, *m_resources);
  RenderContext& ctx = *m_renderContext;
  ctx.world = Matrix2D::Identity();
  ctx.canvasHeight = static_cast<float>(m_config.height);
  RectTransform::BeginDrawing();
  RenderRecursive(*m_root, ctx, 1.0f);
  RectTransform::EndDrawing();
  renderer.EndFrame();
}

// Lays out and draws anew instead of saving the last frame, so changes made since then are in the
// picture.
bool Engine::Screenshot(const std::string& path) {
  if (m_config.noGraphics) {
    wslog::Error("[Engine] Screenshot needs graphics (the engine runs without)");
    return false;
  }
  UpdateLayout();
  Draw();
  if (!m_platform->Renderer().SavePng(path)) {
    wslog::Error("[Engine] Could not write the screenshot ", path);
    return false;
  }
  return true;
}

bool Engine::SaveSubtreePng(GameObject& object, const std::string& path) {
  if (m_config.noGraphics) {
    wslog::Error("[Engine] SaveSubtreePng needs graphics (the engine runs without)");
    return false;
  }
  UpdateLayout();
  IRenderer& renderer = m_platform->Renderer();
  renderer.BeginFrame(m_config.clearColor);
  if (!m_renderContext) m_renderContext = std::make_unique<RenderContext>(renderer, *m_resources);
  RenderContext& ctx = *m_renderContext;
  ctx.world = Matrix2D::Identity();
  ctx.canvasHeight = static_cast<float>(m_config.height);
  // The ancestors place the subtree and fade it, as in the full scene, but draw nothing themselves.
  std::vector<GameObject*> chain;
  // Collected from the nearest parent up to the root; the loop below reverses this, since matrices
  // must be multiplied from the root down.
  for (GameObject* o = object.Parent(); o; o = o->Parent()) chain.push_back(o);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    RectTransform& rt = (*it)->Transform();
    ctx.world = ctx.world * Matrix2D::Translation(rt.LocalPosition()) * Matrix2D::Rotation(rt.rotation) *
                Matrix2D::Scaling(rt.localScale);
  }
  RectTransform::BeginDrawing();
  // Starts from the parent's opacity, because RenderRecursive multiplies in the object's own
  // groups and they would otherwise count twice.
  RenderRecursive(object, ctx, object.Parent() ? object.Parent()->GroupAlpha() : 1.0f);
  RectTransform::EndDrawing();
  ctx.world = Matrix2D::Identity();
  renderer.EndFrame();
  if (!renderer.SavePng(path)) {
    wslog::Error("[Engine] Could not write the picture ", path);
    return false;
  }
  return true;
}

std::shared_ptr<ITexture> Engine::CreateTexture(int width, int height, const std::uint8_t* rgba) {
  // Callers must expect null when the engine runs without graphics.
  if (m_config.noGraphics) return nullptr;
  return m_platform->Renderer().CreateTexture(width, height, rgba);
}

// Does not test whether objects are active or components enabled: whatever has been awoken is
// told, so hidden objects can save their state too.
void Engine::PauseRecursive(GameObject& object, bool paused) {
  for (std::size_t i = 0; i < object.m_components.size(); ++i) {
    Component& c = *object.m_components[i];
    if (c.m_awoken && !c.m_destroyed) c.OnApplicationPause(paused);
  }
  for (std::size_t i = 0; i < object.m_children.size(); ++i) PauseRecursive(*object.m_children[i], paused);
}

void Engine::SetPaused(bool paused) {
  // Repeated reports of the same state are dropped, so components are told once per change.
  if (m_paused == paused) return;
  m_paused = paused;
  PauseRecursive(*m_root, paused);
}

void Engine::Post(std::function<void()> fn) {
  m_scheduler->Post(std::move(fn));
  // Run may be asleep in WaitForEvents; without the wake-up the work would have to wait for that
  // sleep to end.
  m_platform->Wake();
}

void Engine::ScheduleDestroy(GameObject& object) {
  m_pendingObjects.push_back(&object);
}
void Engine::ScheduleDestroy(Component& component) {
  m_pendingComponents.push_back(&component);
}

// The flag is set before the call, so Awake cannot run twice even if it leads back here.
void Engine::Awaken(Component& component) {
  if (!component.m_awoken) {
    component.m_awoken = true;
    component.Awake();
  }
}

// Ends the life of an object and its subtree without freeing memory; the caller drops the tree
// afterwards. Each component gets OnDisable before OnDestroy, and parents come before children.
void Engine::ReleaseObject(GameObject& object) {
  for (std::size_t i = 0; i < object.m_components.size(); ++i) {
    Component& c = *object.m_components[i];
    if (c.m_enabledNotified) {
      // Cleared before the callback, so a nested release does not deliver it twice.
      c.m_enabledNotified = false;
      c.OnDisable();
    }
    if (c.m_awoken) {
      c.m_awoken = false;
      c.OnDestroy();
    }
    // Comes after the callbacks, so that work they scheduled for this component is cancelled as
    // well.
    m_scheduler->CancelAll(&c);
    // The component is about to be freed; a pointer left in the list would dangle in
    // DestroyPending.
    std::erase(m_pendingComponents, &c);
  }
  for (std::size_t i = 0; i < object.m_children.size(); ++i) ReleaseObject(*object.m_children[i]);
  m_scheduler->CancelAll(&object);
  if (m_tweens) m_tweens->Kill(object);
  if (m_input) m_input->Forget(object);
  std::erase(m_pendingObjects, &object);
}

void Engine::DestroyPending() {
  // OnDisable and OnDestroy may queue further destruction, so this repeats until both lists are
  // empty.
  while (!m_pendingComponents.empty() || !m_pendingObjects.empty()) {
    while (!m_pendingComponents.empty()) {
      Component* c = m_pendingComponents.back();
      // Removed before the callbacks run, since they may add to the list.
      m_pendingComponents.pop_back();
      if (c->m_enabledNotified) {
        c->m_enabledNotified = false;
        c->OnDisable();
      }
      if (c->m_awoken) {
        c->m_awoken = false;
        c->OnDestroy();
      }
      m_scheduler->CancelAll(c);
      GameObject* owner = c->m_gameObject;
      // This deletes the component; c must not be used afterwards.
      std::erase_if(owner->m_components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    if (m_pendingObjects.empty()) break;
    // An object whose ancestor goes too is released with that ancestor.
    GameObject* object = m_pendingObjects.back();
    // There is no early exit, so the highest destroyed ancestor wins: with A over B over C and
    // both A and C destroyed, starting from C ends at A.
    for (GameObject* o = object->m_parent; o; o = o->m_parent) {
      if (o->m_destroyed) {
        object = o;
      }
    }
    ReleaseObject(*object);  // removes it and its subtree from the pending lists
    // Detaching hands over ownership, so the subtree is freed only after all its callbacks have
    // run.
    std::unique_ptr<GameObject> dead = object->DetachFromParent();
    dead.reset();
  }
}

void Engine::PlatformPointerDown(float x, float y) {
  // Marks the frame as busy, so Run keeps its normal pace while the user is touching the screen.
  m_inputThisFrame = true;
  m_input->InjectPointerDown(x, y);
}
void Engine::PlatformPointerMove(float x, float y) {
  m_inputThisFrame = true;
  m_input->InjectPointerMove(x, y);
}
void Engine::PlatformPointerUp(float x, float y) {
  m_inputThisFrame = true;
  m_input->InjectPointerUp(x, y);
}
void Engine::PlatformBack() {
  m_inputThisFrame = true;
  m_input->InjectBack();
}
void Engine::PlatformTextInput(const std::string& utf8) {
  m_textInput->InjectText(utf8);
}
void Engine::PlatformTextEditing(const std::string& utf8) {
  m_textInput->InjectComposition(utf8);
}
void Engine::PlatformEditKey(EditKey key) {
  m_textInput->InjectKey(key);
}
void Engine::PlatformQuit() {
  // Only sets a flag: the current frame finishes, and Run stops before starting the next one.
  m_quit = true;
}
void Engine::PlatformPause(bool paused) {
  SetPaused(paused);
}

}  // namespace engine
