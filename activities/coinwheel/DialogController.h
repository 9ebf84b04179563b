#pragma once
// The puzzle game's dialogs by type (the coin wheel, the daily login coins).
// A dialog type is registered with the code that builds it; Show builds it
// over the dialogs already open (STACK) under the dialog layer, and a
// dialog closes itself with Close. A builder that returns null (its
// template does not load) shows nothing.

#include <functional>
#include <map>
#include <vector>

namespace engine {
class GameObject;
}

enum class DialogType { LuckeyPan = 0, SignIn = 1 };
enum class ShowOption { DONT_SHOW_IF_OTHERS_SHOWING = 0, REPLACE_CURRENT = 1, STACK = 2, SHOW_PREVIOUS = 3, OVER_CURRENT = 4 };

class DialogController {
 public:
  using Builder = std::function<engine::GameObject*(engine::GameObject& layer)>;

  // The layer the dialogs are built under (the game's canvas); none: nothing is shown.
  // Returns the previous layer.
  static engine::GameObject* SetLayer(engine::GameObject* layer);
  static void RegisterDialog(DialogType type, Builder builder);
  static void ClearDialogs();
  // The dialog's top object, or null when it could not be shown.
  static engine::GameObject* ShowDialog(DialogType type, ShowOption option);
  // Closes the open dialog that holds this object.
  static void Close(engine::GameObject& dialog);
  [[nodiscard]] static int OpenCount();
  [[nodiscard]] static engine::GameObject* Top();
};

// The button of a game screen that opens a dialog.
class ButtonOpenDialog {
 public:
  static void Click(DialogType type, ShowOption option = ShowOption::STACK) { DialogController::ShowDialog(type, option); }
};
