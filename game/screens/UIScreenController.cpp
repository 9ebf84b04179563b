/*
 * Collects the screens and switches between them by tweening their horizontal anchored positions,
 * one moving in while the current one moves out. Awake fills the list, StartScreens initialises
 * each screen and parks it to the left, and Show makes every switch, the first one to home
 * included. While isAnimating is set, one further request waits in m_pending and is replayed by
 * the running slide's finish callback. Results of rewarded videos go to the current screen, except
 * a reward that arrives while the shop is showing.
 */
#include "game/screens/UIScreenController.h"

#include <algorithm>
#include <memory>

#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "game/WordSearchController.h"
#include "game/screens/UIScreen.h"

namespace game {

void UIScreenController::ReadFields(const engine::TemplateFields& fields) {
  animationSpeed = fields.Float("animationSpeed", animationSpeed);
  m_screenPaths = fields.Strings("uiScreens");
}

void UIScreenController::Awake() {
  SingletonComponent::Awake();
  // A list filled beforehand is left as it is. The configured paths come next, and the tree is
  // searched only when they gave no screen.
  if (uiScreens.empty()) {
    for (const auto& path : m_screenPaths) {
      if (auto* object = GetGameObject().Find(path))
        if (auto* screen = object->GetComponent<UIScreen>()) uiScreens.push_back(screen);
    }
  }
  if (uiScreens.empty()) {
    // Every screen below this object, in tree order.
    std::vector<engine::GameObject*> stack{&GetGameObject()};
    while (!stack.empty()) {
      engine::GameObject* object = stack.back();
      stack.pop_back();
      for (auto* screen : object->GetComponents<UIScreen>()) uiScreens.push_back(screen);
      // Children are pushed last to first, so the first child is popped first: with children A and
      // B, A and everything below it come before B.
      for (std::size_t i = object->ChildCount(); i-- > 0;) stack.push_back(&object->GetChild(i));
    }
  }
}

void UIScreenController::Start() {
  StartScreens();
}

void UIScreenController::StartScreens() {
  // Makes the call from Start do nothing when the screens were started earlier; a second pass
  // would run Initialize on each of them again.
  if (m_started) return;
  m_started = true;
  for (UIScreen* screen : uiScreens) {
    screen->Initialize();
    screen->GetGameObject().SetActive(true);
    auto& object = screen->GetGameObject();
    object.Transform().anchoredPosition.x = -WidthOf(object);
    for (auto* world : screen->worldObjects) world->Transform().anchoredPosition.x = -WidthOf(*world);
  }
  Show(HomeScreenId, false, false);
}

float UIScreenController::WidthOf(const engine::GameObject& object) {
  // Far enough to leave the canvas: a screen narrower than the canvas (one
  // kept at its design width in landscape) still parks fully off it.
  float width = object.Transform().Size().x * object.Transform().localScale.x;
  // Example: a screen 720 wide on a canvas of 1280 gives max(720, (1280 + 720) / 2) = 1000. Moved
  // that far from the centre, its near edge is at 1000 - 360 = 640, just at the canvas edge.
  if (const engine::GameObject* parent = object.Parent()) {
    const float canvas = parent->Transform().Size().x;
    width = std::max(width, (canvas + width) * 0.5f);
  }
  // A width of zero would park the screen at x = 0, in full view.
  return width > 0 ? width : 720.0f;
}

UIScreen* UIScreenController::FindScreen(const std::string& id) const {
  for (UIScreen* screen : uiScreens)
    if (screen->id == id) return screen;
  return nullptr;
}

std::string UIScreenController::CurrentScreenId() const {
  return currentUIScreen ? currentUIScreen->id : std::string();
}

// Only the tween calls finished. Without animation, or when the tween cannot start, it is dropped
// here, and Show handles the second case itself.
void UIScreenController::Slide(engine::GameObject& object, float from, float to, bool animate,
                               std::function<void()> finished) {
  if (!animate) {
    // A tween still running on this object would overwrite the position set next.
    engine::Tween::Stop(object, engine::TweenType::PositionX);
    object.Transform().anchoredPosition.x = to;
    return;
  }
  object.Transform().anchoredPosition.x = from;
  engine::Tween::FinishCallback done;
  if (finished) done = [finished = std::move(finished)](engine::GameObject&) { finished(); };
  if (!engine::Tween::PositionX(object, engine::TweenStyle::EaseOut, from, to,
                                static_cast<std::int64_t>(animationSpeed), engine::LoopType::None,
                                std::move(done))) {
    object.Transform().anchoredPosition.x = to;  // not in a live scene: jump
  }
}

void UIScreenController::Show(const std::string& id, bool back, bool animate, bool overlay,
                              std::function<void()> onTweenFinished, const std::string& data) {
  if (isAnimating) {
    // A tap while a slide is under way (a category picked as the list slides
    // in) is kept and shown when the slide ends, not lost. The latest wins.
    m_pending = [this, id, back, animate, overlay, onTweenFinished = std::move(onTweenFinished), data]() mutable {
      Show(id, back, animate, overlay, std::move(onTweenFinished), data);
    };
    return;
  }
  UIScreen* screen = FindScreen(id);
  if (screen == nullptr) {
    wslog::Error("[UIScreenController] No UIScreen exists with the id ", id);
    return;
  }
  // Forward, the new screen starts at +width and the old one leaves to -width; back mirrors both.
  // With a width of 1000, back moves the new one from -1000 to 0 and the old one from 0 to 1000.
  const float d = back ? -1.0f : 1.0f;
  screen->OnShowing(data);

  // Stays empty without animation, so onTweenFinished is called only for an animated switch.
  std::function<void()> finished;
  if (animate) {
    isAnimating = true;
    finished = [this, onTweenFinished = std::move(onTweenFinished)] {
      // Cleared before the callbacks, otherwise a Show made from them would only be queued again.
      isAnimating = false;
      if (onTweenFinished) onTweenFinished();
      if (m_pending) {
        // Moved out before the call, because the replayed Show may itself store a new request in
        // m_pending.
        auto next = std::move(m_pending);
        m_pending = {};
        next();
      }
    };
  }
  auto& object = screen->GetGameObject();
  // Only the incoming screen carries the callback, so it runs once per switch however many objects
  // slide. It is passed as a copy because it may still be called directly below.
  Slide(object, d * WidthOf(object), 0.0f, animate, finished);
  for (auto* world : screen->worldObjects) Slide(*world, d * WidthOf(*world), 0.0f, animate, {});

  UIScreen* previous = currentUIScreen;
  // An overlay leaves the previous screen in place, and a screen shown again must not be slid out
  // by its own switch.
  if (!overlay && previous != nullptr && previous != screen) {
    auto& out = previous->GetGameObject();
    Slide(out, 0.0f, -d * WidthOf(out), animate, {});
    for (auto* world : previous->worldObjects) Slide(*world, 0.0f, -d * WidthOf(*world), animate, {});
  }
  // A slide that could not animate (not in a live scene) finished at once.
  if (animate && engine::Tween::Find(object, engine::TweenType::PositionX) == nullptr && isAnimating)
    finished();

  const std::string from = previous ? previous->id : std::string();
  currentUIScreen = screen;
  // Sent when the slide begins, not when it ends; CurrentScreenId already gives the new screen to
  // the listeners.
  OnSwitchingScreens.Invoke(from, id, overlay);
}

void UIScreenController::AddReward() {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  if (controller != nullptr && controller->isShowShop) {
    controller->AddWatchAdsReward();
    return;
  }
  if (currentUIScreen != nullptr) currentUIScreen->AddReward();
}

void UIScreenController::RewardedAdSkipped() {
  if (currentUIScreen != nullptr) currentUIScreen->RewardedAdSkipped();
}

void UIScreenController::RewardedAdFailed() {
  if (currentUIScreen != nullptr) currentUIScreen->RewardedAdFailed();
}

}  // namespace game
