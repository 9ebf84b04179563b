#pragma once
// Owns the overlay canvas of the cash views: creates a view by its id from
// its template, keeps the open views in a stack (only the top one visible),
// closes and refreshes them, shows the busy indicator and the message box,
// and refreshes every activity's data from the server now and every 300 s.
// Every static operation does nothing while no controller exists, except
// the message box, which waits for the canvas.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Scheduler.h"
#include "engine/scene/Behaviour.h"
#include "ui/ENUM_VIEWS.h"
#include "ui/ViewParams.h"

class UIBaseView;

class ViewContoller : public engine::Behaviour {
 public:
  struct RefreshStep {
    std::string name;
    std::function<void()> send;
  };
  // Builds a view's objects under parent; returns the top object or null.
  using Builder = std::function<engine::GameObject*(engine::GameObject& parent)>;

  static constexpr float kRefreshSeconds = 300.0f;
  static constexpr float kLoadingSeconds = 10.0f;
  static constexpr const char* kCanvasTemplate = "Prefabs/[Canvas]ShopCity";
  static constexpr const char* kCanvasName = "[Canvas]ShopCity";

  [[nodiscard]] static ViewContoller* instance();
  // The canvas (containers, marquee, input mask, busy indicator) with its
  // controller, from kCanvasTemplate under parent (which must be in a live
  // scene); null, logged, when the template does not load or has no
  // controller.
  static engine::GameObject* CreateCanvas(engine::GameObject& parent);
  // A template's tree under parent: through parent's engine when parent is
  // in the live scene, else through the view controller's (a view put
  // together before it is shown). Null, logged, when there is neither or the
  // template does not load.
  static engine::GameObject* InstantiateTemplate(std::string_view path, engine::GameObject& parent);

  // ---- settings of the cash module (set by the app's wiring)
  // The red-packet entry (server switch, logged in, not banned, no maintenance).
  static std::function<bool()> SetEntryCheck(std::function<bool()> entry);
  [[nodiscard]] static bool EntryAvailable();
  // The requests of the periodic refresh, in order; activities not built yet
  // simply have no step.
  static std::vector<RefreshStep> SetRefreshSteps(std::vector<RefreshStep> steps);
  // Whether the share task (50002) exists with a status other than 1.
  static std::function<bool()> SetShareCheck(std::function<bool()> check);
  // Code builders for views without a template (the framework's own windows
  // and each activity register theirs).
  static void RegisterBuilder(ENUM_VIEWS id, Builder builder);
  static void UnregisterBuilder(ENUM_VIEWS id);
  // A view made only from its template: its code is linked in and its
  // component registered for the templates.
  static void RegisterTemplateView(ENUM_VIEWS id);
  // Whether this build has the view (its code registered its builder or
  // itself as a template view; the template, when there is one, is preferred). A button that leads to a
  // view not built is not offered.
  [[nodiscard]] static bool IsViewBuilt(ENUM_VIEWS id);
  // The message box and the version prompt are the framework's own: they are
  // shown whatever the red-packet entry, and wait for the canvas.
  [[nodiscard]] static bool IsFrameworkWindow(ENUM_VIEWS id);
  // Framework windows asked for before the canvas exists, in order.
  [[nodiscard]] static bool HasWaitingWindows();
  // Opens a framework window now, or once the canvas exists.
  static void OpenFrameworkWindow(ENUM_VIEWS id, std::optional<ViewParams> params);
  // Forgets the waiting windows (a test, or the app going down).
  static void DropWaitingWindows();
  // Makes the framework's components usable in view templates by name
  // ("ViewContoller", "UIMessageTip", "SimpleInfoCheckWindow", ...).
  static void RegisterTemplateComponents();

  // ---- views
  engine::GameObject* CreateView(ENUM_VIEWS id, std::optional<ViewParams> params = std::nullopt);
  void CreateView(ENUM_VIEWS id, float delay, std::optional<ViewParams> params);
  static void CloseView(ENUM_VIEWS id);
  static void RefreshView(ENUM_VIEWS id);
  [[nodiscard]] static bool IsContainView(ENUM_VIEWS id);
  [[nodiscard]] static bool IsOpenRedpack() { return IsContainView(ENUM_VIEWS::OpenRedpack); }
  [[nodiscard]] static bool IsNullView();
  [[nodiscard]] static engine::GameObject* GetContainer();
  [[nodiscard]] UIBaseView* GetView(ENUM_VIEWS id) const;
  [[nodiscard]] const std::vector<UIBaseView*>& Views() const { return views; }

  void ShowLoading();
  void StopLoading();
  static void ShowMessageUI(const std::string& title, const std::string& content, int font,
                            const std::string& tip, std::function<void()> callback = {});
  static void UpdateMessageTime(int interval);
  static void ShowProfitTipUI(std::function<void()> callback = {});
  void OpenShopCityView() { CreateView(ENUM_VIEWS::MAIN_SHOP_CITY); }
  void ShowShare();
  // Starts the data refresh and the height measurement (once).
  void Initialize();
  // The periodic refresh's requests.
  void InvokeHttp();

  // Called by the views.
  void PushView(UIBaseView& view);
  void CloseViewObject(UIBaseView& view);

  ~ViewContoller() override;
  void Update() override;
  void OnDestroy() override;
  void Awake() override;
  void ReadFields(const engine::TemplateFields& fields) override;

  engine::GameObject* bottomContainer = nullptr;
  engine::GameObject* topContainer = nullptr;
  engine::GameObject* centerContainer = nullptr;
  engine::GameObject* functionMask = nullptr;
  engine::GameObject* adjustObj = nullptr;
  engine::GameObject* marquee = nullptr;
  engine::GameObject* loadingObject = nullptr;
  std::map<ENUM_VIEWS, engine::GameObject*> dicViews;
  std::vector<UIBaseView*> views;
  static inline float canvasOrigialHeight = 0.0f;

 private:
  engine::GameObject* Instantiate(ENUM_VIEWS id, engine::GameObject& container);
  void StartRefresh();
  void OpenWaitingWindows();

  bool m_initialized = false;
  bool m_waitingForEntry = false;
  engine::ScheduleId m_loadingTimer = 0;
};
