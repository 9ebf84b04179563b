/*
 * Opens, stacks and closes the views of the cash canvas. CreateView builds an object from a
 * template or a registered builder, records it by id in dicViews and pushes its view on the stack,
 * where the view below is hidden until the upper one closes. Framework windows asked for too early
 * wait in a shared queue that Update empties. Once Initialize has run and the entry check passes,
 * Update also starts the periodic server refresh. The hooks, builders and queue are file-wide, so
 * they can be set before a controller exists.
 */
#include "ui/ViewContoller.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "ui/CommonWindowManager.h"
#include "ui/MarqueeController.h"
#include "ui/PopTip.h"
#include "ui/PromptController.h"
#include "ui/SimpleInfoCheckWindow.h"
#include "ui/UIBaseView.h"
#include "ui/UIMessageTip.h"

namespace {
ViewContoller* g_instance = nullptr;
// While no check is set the entry counts as unavailable, and only framework windows can be opened.
std::function<bool()> g_entry;
std::vector<ViewContoller::RefreshStep> g_steps;
std::function<bool()> g_shareCheck;
std::map<ENUM_VIEWS, ViewContoller::Builder>& Builders() {
  // Built on first use, so views may register from static initialisers in other files, whatever
  // order those run in.
  static std::map<ENUM_VIEWS, ViewContoller::Builder> builders;
  return builders;
}
// One postponed call of CreateView with its arguments.
struct WaitingWindow {
  ENUM_VIEWS id;
  std::optional<ViewParams> params;
};
std::vector<WaitingWindow>& Waiting() {
  static std::vector<WaitingWindow> waiting;
  return waiting;
}
// The start-up messages a slow canvas may miss are few; beyond this the
// oldest go (a server that repeats itself must not grow the list).
constexpr std::size_t kMaxWaiting = 8;
// Whoever waits for a view that will not open goes on.
void RunContinuation(const std::optional<ViewParams>& params) {
  // The waiting code hands itself over as the "gameCallback" action; without one there is nothing
  // to run.
  if (!params) return;
  if (auto next = params->GetAction("gameCallback")) next();
}
}  // namespace

ViewContoller* ViewContoller::instance() {
  return g_instance;
}

std::function<bool()> ViewContoller::SetEntryCheck(std::function<bool()> entry) {
  // The former check is returned, so a caller can put it back later.
  return std::exchange(g_entry, std::move(entry));
}
bool ViewContoller::EntryAvailable() {
  return g_entry && g_entry();
}
std::vector<ViewContoller::RefreshStep> ViewContoller::SetRefreshSteps(std::vector<RefreshStep> steps) {
  return std::exchange(g_steps, std::move(steps));
}
std::function<bool()> ViewContoller::SetShareCheck(std::function<bool()> check) {
  return std::exchange(g_shareCheck, std::move(check));
}
void ViewContoller::RegisterBuilder(ENUM_VIEWS id, Builder builder) {
  // A later registration for the same id replaces the earlier one.
  Builders()[id] = std::move(builder);
}
void ViewContoller::UnregisterBuilder(ENUM_VIEWS id) {
  Builders().erase(id);
}
void ViewContoller::RegisterTemplateView(ENUM_VIEWS id) {
  // For views laid out in a template only. The entry marks the id as built; the builder itself
  // runs only after the template route has failed, and then reports that and gives null.
  RegisterBuilder(id, [id](engine::GameObject&) -> engine::GameObject* {
    wslog::Error("[ViewContoller] The template of view ", static_cast<int>(id), " is missing or has no view.");
    return nullptr;
  });
}

bool ViewContoller::IsViewBuilt(ENUM_VIEWS id) {
  // Every view's code registers itself; a template without the code behind
  // it is no view.
  // The framework's own windows come with the canvas.
  if (id == ENUM_VIEWS::MessageTip || id == ENUM_VIEWS::SimpleWindowOkOrNo) return true;
  // Both are needed: a known id with a template path, and code registered for it.
  return ViewTemplates::IsValid(id) && Builders().count(id) > 0;
}

bool ViewContoller::IsFrameworkWindow(ENUM_VIEWS id) {
  // These two skip the entry check in CreateView, so they can appear before the entry is
  // available.
  return id == ENUM_VIEWS::MessageTip || id == ENUM_VIEWS::UpdateVersion;
}

bool ViewContoller::HasWaitingWindows() {
  return !Waiting().empty();
}

void ViewContoller::RegisterTemplateComponents() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register<ViewContoller>("ViewContoller");
  TemplateRegistry::Register<UIMessageTip>("UIMessageTip");
  TemplateRegistry::Register<SimpleInfoCheckWindow>("SimpleInfoCheckWindow");
  TemplateRegistry::Register<MarqueeController>("MarqueeController");
  TemplateRegistry::Register<PromptController>("PromptController");
  TemplateRegistry::Register<PromptView>("PromptView");
  TemplateRegistry::Register<HintDialog>("HintDialog");
  TemplateRegistry::Register<CommonWindowManager>("CommonWindowManager");
  TemplateRegistry::Register<PopTip>("PopTip");
  TemplateRegistry::Register<SimpleTipWindow>("SimpleTipWindow");
  TemplateRegistry::Register<OkDialog>("OkDialog");
}

void ViewContoller::Awake() {
  // The first controller stays in charge; a second one never becomes the instance.
  if (g_instance != nullptr && g_instance != this) {
    wslog::Warning("[ViewContoller] A view controller exists already.");
    return;
  }
  g_instance = this;
  RegisterTemplateComponents();
}

ViewContoller::~ViewContoller() {
  // Compared first, so that the end of a second controller does not clear the pointer to the
  // active one.
  if (g_instance == this) g_instance = nullptr;
}

void ViewContoller::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

void ViewContoller::ReadFields(const engine::TemplateFields& fields) {
  bottomContainer = fields.Object("bottomContainer");
  topContainer = fields.Object("topContainer");
  centerContainer = fields.Object("centerContainer");
  functionMask = fields.Object("functionMask");
  adjustObj = fields.Object("adjustObj");
  marquee = fields.Object("marquee");
  loadingObject = fields.Object("loadingObject");
}

engine::GameObject* ViewContoller::InstantiateTemplate(std::string_view path, engine::GameObject& parent) {
  // The usual way, when the parent is part of a live scene.
  if (engine::Engine* engine = parent.GetEngine()) return engine->Templates().Instantiate(path, parent);
  engine::Engine* engine = g_instance != nullptr ? g_instance->GetEngine() : nullptr;
  if (engine == nullptr) {
    wslog::Error("[ViewContoller] ", path, " needs a live scene or a view controller.");
    return nullptr;
  }
  // The parent is outside a scene here, so the tree is loaded through the controller's engine and
  // then attached by hand, the parent taking ownership.
  std::unique_ptr<engine::GameObject> tree = engine->Templates().Load(path);
  if (tree == nullptr) return nullptr;  // logged by the loader
  return &parent.AddChild(std::move(tree));
}

engine::GameObject* ViewContoller::CreateCanvas(engine::GameObject& parent) {
  engine::Engine* engine = parent.GetEngine();
  if (engine == nullptr) {
    wslog::Error("[ViewContoller] The canvas needs a live scene.");
    return nullptr;
  }
  // The component names have to be registered before a template that uses them is instantiated.
  RegisterTemplateComponents();
  engine::GameObject* canvas = engine->Templates().Instantiate(kCanvasTemplate, parent);
  if (canvas == nullptr) {
    wslog::Error("[ViewContoller] No canvas: the template ", kCanvasTemplate, " does not load.");
    return nullptr;
  }
  // A canvas without a controller could not open any view, so it is taken down again.
  if (canvas->GetComponent<ViewContoller>() == nullptr) {
    wslog::Error("[ViewContoller] No canvas: the template ", kCanvasTemplate, " has no view controller.");
    canvas->Destroy();
    return nullptr;
  }
  canvas->SetName(kCanvasName);
  return canvas;
}

engine::GameObject* ViewContoller::Instantiate(ENUM_VIEWS id, engine::GameObject& container) {
  // The path is dereferenced unchecked: callers must have tested the id with IsValid, as
  // CreateView does.
  const std::string path = *ViewTemplates::PathOf(id);
  engine::Engine* engine = GetEngine();
  // The template comes first. The builder is the fallback when the template is absent, fails to
  // load or holds no view component.
  if (engine != nullptr && engine->Templates().Exists(path)) {
    if (engine::GameObject* object = engine->Templates().Instantiate(path, container)) {
      if (object->GetComponentInChildren<UIBaseView>() != nullptr) return object;
      // The template's view component is not linked into this program.
      object->Destroy();
    }
  }
  auto builder = Builders().find(id);
  if (builder != Builders().end()) return builder->second(container);
  return nullptr;
}

engine::GameObject* ViewContoller::CreateView(ENUM_VIEWS id, std::optional<ViewParams> params) {
  // Checked first, so that before the entry opens even a wrong id is refused without a warning.
  if (!IsFrameworkWindow(id) && !EntryAvailable()) return nullptr;
  if (!ViewTemplates::IsValid(id)) {
    wslog::Warning("[ViewContoller] No view with id ", static_cast<int>(id), "; refused.");
    return nullptr;
  }
  if (!IsViewBuilt(id)) {
    wslog::Warning("[ViewContoller] View ", static_cast<int>(id), " is not in this build; not opened.");
    RunContinuation(params);
    return nullptr;
  }
  // dicViews holds one object per id, so a view that is already open is not opened a second time.
  if (dicViews.count(id) > 0) return nullptr;
  engine::GameObject* container = ViewTemplates::InBottomContainer(id) ? bottomContainer : centerContainer;
  if (container == nullptr) {
    wslog::Error("[ViewContoller] The canvas has no container for view ", static_cast<int>(id));
    return nullptr;
  }
  // The view on top is hidden before the new one is built; each failure below has to show it
  // again, or the screen would stay empty.
  if (!views.empty()) views.back()->Root().SetActive(false);
  engine::GameObject* object = Instantiate(id, *container);
  if (object == nullptr) {
    wslog::Error("[ViewContoller] View ", static_cast<int>(id), " could not be built.");
    if (!views.empty()) views.back()->Root().SetActive(true);
    RunContinuation(params);
    return nullptr;
  }
  UIBaseView* view = object->GetComponentInChildren<UIBaseView>();
  if (view == nullptr) {
    wslog::Error("[ViewContoller] View ", static_cast<int>(id), " has no view component; not opened.");
    object->Destroy();
    if (!views.empty()) views.back()->Root().SetActive(true);
    RunContinuation(params);
    return nullptr;
  }
  // Root and id are set before InitView, because a view may close itself there and CloseViewObject
  // finds its entry by both.
  view->rootObject = object;
  view->eNUM = id;
  // Entered before InitView for the same reason: if the entry is gone afterwards, the view has
  // closed itself.
  dicViews[id] = object;
  if (params) {
    view->InitView(id, *params);
  } else {
    view->InitView(id);
  }
  // A view that does not push itself still joins the stack, so that it is
  // hidden and shown with the others.
  if (dicViews.count(id) > 0) PushView(*view);
  // Null tells the caller that the view closed itself during InitView.
  return dicViews.count(id) > 0 ? object : nullptr;
}

void ViewContoller::CreateView(ENUM_VIEWS id, float delay, std::optional<ViewParams> params) {
  // The checks run when the delay ends, not now, so a view opened in the meantime still blocks
  // this one. The lambda is mutable to let the parameters be moved out.
  Invoke(delay, [this, id, params = std::move(params)]() mutable { CreateView(id, std::move(params)); });
}

void ViewContoller::PushView(UIBaseView& view) {
  // Pushing twice is harmless; InitTitle and CreateView both do it for the same view.
  if (std::find(views.begin(), views.end(), &view) == views.end()) views.push_back(&view);
}

void ViewContoller::CloseViewObject(UIBaseView& view) {
  auto it = dicViews.find(view.eNUM);
  // The entry goes only if it still points to this view's object; another view under the same id
  // keeps its place.
  if (it != dicViews.end() && it->second == &view.Root()) dicViews.erase(it);
  // Has to be read before the view leaves the stack. Closing the upper of two views shows the
  // lower one; closing the lower one changes nothing on screen.
  const bool wasTop = !views.empty() && views.back() == &view;
  std::erase(views, &view);
  view.Root().Destroy();
  if (wasTop && !views.empty()) views.back()->Root().SetActive(true);
}

UIBaseView* ViewContoller::GetView(ENUM_VIEWS id) const {
  auto it = dicViews.find(id);
  if (it == dicViews.end()) return nullptr;
  UIBaseView* view = it->second->GetComponentInChildren<UIBaseView>();
  if (view == nullptr) {
    // The view may sit under an inactive object: search the stack too.
    for (UIBaseView* v : views)
      if (&v->Root() == it->second) return v;
  }
  return view;
}

void ViewContoller::CloseView(ENUM_VIEWS id) {
  if (g_instance == nullptr) return;
  // Goes through the view's virtual CloseView, so a view that overrides it runs its own closing
  // steps.
  if (UIBaseView* view = g_instance->GetView(id)) view->CloseView();
}

void ViewContoller::RefreshView(ENUM_VIEWS id) {
  if (g_instance == nullptr) return;
  if (UIBaseView* view = g_instance->GetView(id)) view->RefreshView();
}

bool ViewContoller::IsContainView(ENUM_VIEWS id) {
  return g_instance != nullptr && g_instance->dicViews.count(id) > 0;
}

bool ViewContoller::IsNullView() {
  if (g_instance == nullptr) return true;
  auto empty = [](engine::GameObject* container) {
    if (container == nullptr) return true;
    // A destroyed child can still be listed in its container, so it is skipped rather than counted
    // as a view.
    for (std::size_t i = 0; i < container->ChildCount(); ++i)
      if (!container->GetChild(i).IsDestroyed()) return false;
    return true;
  };
  return empty(g_instance->centerContainer) && empty(g_instance->bottomContainer);
}

engine::GameObject* ViewContoller::GetContainer() {
  return g_instance ? g_instance->centerContainer : nullptr;
}

void ViewContoller::ShowLoading() {
  if (loadingObject == nullptr) return;
  loadingObject->SetActive(true);
  // A repeated call restarts the time, so the sign stays for the full kLoadingSeconds after the
  // latest call.
  Cancel(m_loadingTimer);
  m_loadingTimer = Invoke(kLoadingSeconds, [this] {
    // Zero stands for no timer, so a later Cancel is not given the number of one that has already
    // fired.
    m_loadingTimer = 0;
    if (loadingObject) loadingObject->SetActive(false);
  });
}

void ViewContoller::StopLoading() {
  Cancel(m_loadingTimer);
  m_loadingTimer = 0;
  if (loadingObject) loadingObject->SetActive(false);
}

void ViewContoller::ShowMessageUI(const std::string& title, const std::string& content, int font,
                                  const std::string& tip, std::function<void()> callback) {
  ViewParams params;
  params.Set("title", title).Set("content", content).Set("font", font).Set("tip", tip);
  params.SetAction("callback", std::move(callback));
  // Passing through the queue lets a message be asked for before the canvas exists.
  OpenFrameworkWindow(ENUM_VIEWS::MessageTip, std::move(params));
}

void ViewContoller::OpenFrameworkWindow(ENUM_VIEWS id, std::optional<ViewParams> params) {
  // Opened at once only if the canvas is ready, no window of this id is shown and nobody waits;
  // the last condition keeps newcomers from overtaking the queue.
  if (g_instance != nullptr && g_instance->bottomContainer != nullptr && !IsContainView(id) &&
      Waiting().empty()) {
    g_instance->CreateView(id, std::move(params));
    return;
  }
  std::vector<WaitingWindow>& waiting = Waiting();
  // With 8 windows waiting, a ninth pushes out the first, and its callback is dropped with it.
  if (waiting.size() >= kMaxWaiting) {
    wslog::Warning("[ViewContoller] Too many windows wait for the canvas; the oldest is dropped.");
    waiting.erase(waiting.begin());
  }
  wslog::Info("[ViewContoller] Window ", static_cast<int>(id), " waits for the canvas or its turn.");
  waiting.push_back({id, std::move(params)});
}

void ViewContoller::DropWaitingWindows() {
  Waiting().clear();
}

void ViewContoller::OpenWaitingWindows() {
  if (Waiting().empty() || bottomContainer == nullptr || centerContainer == nullptr) return;
  // One box of a kind at a time: the next waits until the one shown closes.
  std::vector<WaitingWindow> waiting = std::exchange(Waiting(), {});
  std::vector<WaitingWindow> still;
  for (WaitingWindow& window : waiting) {
    // With two message boxes and one update window queued and none shown, the first message and
    // the update window are opened, while the second message stays for a later frame.
    if (dicViews.count(window.id) > 0) {
      still.push_back(std::move(window));
      continue;
    }
    CreateView(window.id, std::move(window.params));
  }
  // Windows queued during the loop go behind those still waiting, which keeps the order of
  // arrival.
  for (WaitingWindow& window : Waiting()) still.push_back(std::move(window));
  Waiting() = std::move(still);
}

void ViewContoller::UpdateMessageTime(int interval) {
  if (g_instance == nullptr) return;
  // The cast gives null when no message box is open, and the call then does nothing.
  if (auto* tip = dynamic_cast<UIMessageTip*>(g_instance->GetView(ENUM_VIEWS::MessageTip)))
    tip->UpdateTime(interval);
}

void ViewContoller::ShowProfitTipUI(std::function<void()> callback) {
  if (g_instance == nullptr) return;
  ViewParams params;
  params.SetAction("callback", std::move(callback));
  g_instance->CreateView(ENUM_VIEWS::ProfitCloseTip, std::move(params));
}

void ViewContoller::ShowShare() {
  if (g_shareCheck && g_shareCheck()) CreateView(ENUM_VIEWS::Share);
}

void ViewContoller::Initialize() {
  if (m_initialized) return;
  m_initialized = true;
  // From here on Update watches for the entry check to pass; repeated calls of Initialize do not
  // start the refresh again.
  m_waitingForEntry = true;
  Invoke(0.01f, [this] { canvasOrigialHeight = GetTransform().Size().y; });
}

void ViewContoller::Update() {
  // The queue is shared, so only the active controller serves it.
  if (g_instance == this) OpenWaitingWindows();
  if (m_waitingForEntry && EntryAvailable()) {
    // Cleared before the start, so the repeating timer is set up once and not on every frame.
    m_waitingForEntry = false;
    StartRefresh();
  }
}

void ViewContoller::StartRefresh() {
  engine::Engine* engine = GetEngine();
  if (engine != nullptr && bottomContainer != nullptr &&
      engine->Templates().Exists("Prefabs/ScoreCenterManager")) {
    engine->Templates().Instantiate("Prefabs/ScoreCenterManager", *bottomContainer);
  }
  // The first round goes out at once, since the repeating timer waits kRefreshSeconds before its
  // own first call.
  InvokeHttp();
  InvokeRepeating(kRefreshSeconds, kRefreshSeconds, [this] { InvokeHttp(); });
}

void ViewContoller::InvokeHttp() {
  wslog::Info("[ViewContoller] 请求红包各个模块数据");
  // Steps are sent in list order, and the list is read anew each round, so steps set later take
  // effect from the next round.
  for (const RefreshStep& step : g_steps) {
    if (step.send) step.send();
  }
}
