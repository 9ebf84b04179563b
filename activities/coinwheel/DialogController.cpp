/*
 * Keeps one shared stack of open dialogs and a table of builders by type. Showing a dialog finds
 * its builder, treats the current top as the option asks, builds under the layer and pushes the
 * result. Closing takes the dialog off the stack, destroys it and reactivates the new top. Both a
 * layer and a builder for the type must be set before a dialog can show.
 */
#include "activities/coinwheel/DialogController.h"

#include <algorithm>
#include <utility>

#include "core/Log.h"
#include "engine/scene/GameObject.h"

namespace {

struct State {
  engine::GameObject* layer = nullptr;
  std::map<DialogType, DialogController::Builder> builders;
  std::vector<engine::GameObject*> open;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

engine::GameObject* DialogController::SetLayer(engine::GameObject* layer) {
  // Only the pointers are dropped here; the dialogs built under the old layer are not destroyed.
  S().open.clear();
  return std::exchange(S().layer, layer);
}

void DialogController::RegisterDialog(DialogType type, Builder builder) {
  S().builders[type] = std::move(builder);
}

void DialogController::ClearDialogs() {
  S().builders.clear();
  S().open.clear();
}

engine::GameObject* DialogController::ShowDialog(DialogType type, ShowOption option) {
  State& s = S();
  auto it = s.builders.find(type);
  if (s.layer == nullptr || it == s.builders.end()) {
    wslog::Warning("[DialogController] dialog ", static_cast<int>(type), " cannot be shown here.");
    return nullptr;
  }
  if (option == ShowOption::DONT_SHOW_IF_OTHERS_SHOWING && !s.open.empty()) return nullptr;
  if (option == ShowOption::REPLACE_CURRENT && !s.open.empty()) Close(*s.open.back());
  // After REPLACE_CURRENT, Close has just reactivated the dialog beneath, so this hides it again.
  // STACK and OVER_CURRENT leave the top visible.
  if (!s.open.empty() && option != ShowOption::STACK && option != ShowOption::OVER_CURRENT)
    s.open.back()->SetActive(false);
  engine::GameObject* dialog = it->second(*s.layer);
  if (dialog == nullptr) {
    wslog::Error("[DialogController] dialog ", static_cast<int>(type), " could not be built.");
    if (!s.open.empty()) s.open.back()->SetActive(true);
    return nullptr;
  }
  s.open.push_back(dialog);
  return dialog;
}

void DialogController::Close(engine::GameObject& dialog) {
  State& s = S();
  auto it = std::find(s.open.begin(), s.open.end(), &dialog);
  // A second Close of the same dialog ends here, so Destroy is not repeated.
  if (it == s.open.end()) return;
  s.open.erase(it);
  dialog.Destroy();
  if (!s.open.empty()) s.open.back()->SetActive(true);
}

int DialogController::OpenCount() {
  return static_cast<int>(S().open.size());
}

engine::GameObject* DialogController::Top() {
  return S().open.empty() ? nullptr : S().open.back();
}
