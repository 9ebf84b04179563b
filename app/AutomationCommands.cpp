/*
 * Turns one line of JSON into an action on the engine and a JSON reply. Execute parses the line
 * and passes the object to Dispatch, which picks the branch by "cmd" and reads arguments through
 * the small helpers at the top. A helper that finds a bad argument throws BadCommand, and Execute
 * turns that into the error reply, so the branches need no error returns. Commands that report or
 * use an object's position update the layout first, because no frame may have run since the scene
 * last changed.
 */
#include "app/AutomationCommands.h"

#include <cmath>
#include <stdexcept>

#include "app/AutomationState.h"
#include "engine/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TextInput.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

// A command with a missing or mistyped argument: becomes the error reply.
struct BadCommand : std::runtime_error {
  using std::runtime_error::runtime_error;
};

json ErrorReply(const std::string& message) {
  return json{{"ok", false}, {"error", message}};
}

// Returns the argument or throws, so callers can use the result without a check.
double Number(const json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_number()) throw BadCommand(std::string("\"") + key + "\" must be a number");
  const double v = it->get<double>();
  if (!std::isfinite(v)) throw BadCommand(std::string("\"") + key + "\" must be finite");
  return v;
}

// A missing key gives the fallback as it is, without a range check. A value that is present must
// be stored as an integer: 5 passes, 5.0 is refused.
std::int64_t WholeNumber(const json& cmd, const char* key, std::int64_t fallback, std::int64_t min,
                         std::int64_t max) {
  auto it = cmd.find(key);
  if (it == cmd.end()) return fallback;
  if (!it->is_number_integer() || it->get<std::int64_t>() < min || it->get<std::int64_t>() > max)
    throw BadCommand(std::string("\"") + key + "\" must be a whole number from " + std::to_string(min) +
                     " to " + std::to_string(max));
  return it->get<std::int64_t>();
}

std::string Text(const json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_string()) throw BadCommand(std::string("\"") + key + "\" must be a text");
  return it->get<std::string>();
}

engine::Vector2 Point(const json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    throw BadCommand(std::string("\"") + key + "\" must be a point [x, y]");
  const float x = (*it)[0].get<float>(), y = (*it)[1].get<float>();
  // Tested after the conversion to float, because a number such as 1e39 fits a double but
  // overflows a float to infinity.
  if (!std::isfinite(x) || !std::isfinite(y)) throw BadCommand(std::string("\"") + key + "\" must be finite");
  return {x, y};
}

// Walks depth first and lists a parent before its children. The object passed in is not listed;
// the caller adds it when wanted.
void CollectTree(const engine::GameObject& object, bool all, json& out) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const engine::GameObject& child = object.GetChild(i);
    // Skipping a child skips its whole subtree too. Destroyed objects are left out even when all
    // is set.
    if (child.IsDestroyed() || (!all && !child.ActiveInHierarchy())) continue;
    out.push_back(AutomationCommands::Describe(child));
    CollectTree(child, all, out);
  }
}

}  // namespace

// The rectangle comes from the last layout, so callers update the layout before asking.
json AutomationCommands::Describe(const engine::GameObject& object) {
  const engine::Rect r = object.Transform().ScreenRect();
  const bool active = object.ActiveInHierarchy();
  const auto* button = object.GetComponent<engine::Button>();
  // "visible" means active with a group alpha above 0; it does not tell whether the object is on
  // screen or covered. "interactable" needs an active object with an enabled, clickable Button in
  // a group that blocks raycasts.
  json d = {
      {"path", object.Path()},
      {"name", object.Name()},
      {"active", active},
      {"visible", active && object.GroupAlpha() > 0.0f},
      {"button", button != nullptr},
      {"interactable",
       active && button && button->IsEnabled() && button->IsClickable() && object.GroupBlocksRaycasts()},
      {"rect", {r.x, r.y, r.width, r.height}},
  };
  if (const auto* text = object.GetComponent<engine::Text>()) {
    d["text"] = text->GetText();
    d["fontSize"] = text->FontSize();
  }
  if (const auto* field = object.GetComponent<engine::InputField>()) {
    d["inputText"] = field->GetText();
    d["focused"] = field->IsFocused();
  }
  return d;
}

AutomationCommands::Result AutomationCommands::Execute(std::string_view line) {
  json command = json::parse(line, nullptr, /*allow_exceptions=*/false);
  Result result;
  if (command.is_discarded()) {
    result.reply = ErrorReply("not a JSON object: cannot parse the line");
    return result;
  }
  if (!command.is_object()) {
    result.reply = ErrorReply("not a JSON object");
    return result;
  }
  try {
    // The result is assigned only when Dispatch returns. A throw halfway therefore leaves no
    // partial reply and no quit flag, but input already injected is not undone.
    result = Dispatch(command);
  } catch (const BadCommand& e) {
    result.reply = ErrorReply(e.what());
  } catch (const std::exception& e) {
    result.reply = ErrorReply(std::string("command failed: ") + e.what());
  }
  // The caller's "id" is echoed on success and failure alike, with whatever JSON type it had, so
  // replies can be matched to commands. A line that could not be parsed has no id to echo.
  if (auto id = command.find("id"); id != command.end()) result.reply["id"] = *id;
  return result;
}

void AutomationCommands::RunFrames(std::uint64_t n) {
  // Frames run one at a time so that a quit during any of them stops the rest.
  for (std::uint64_t i = 0; i < n && !m_engine.QuitRequested(); ++i) m_engine.Run(1);
}

AutomationCommands::Result AutomationCommands::Dispatch(const json& cmd) {
  const std::string name = Text(cmd, "cmd");
  engine::InputSystem& input = m_engine.Input();
  Result result;
  json& reply = result.reply;
  // Success is assumed here; the branches add their fields to it or throw.
  reply = {{"ok", true}};

  // "path" wins when both keys are given. It throws when nothing is found, so the returned
  // reference is always to an existing object.
  auto target = [&]() -> engine::GameObject& {
    engine::GameObject* object = nullptr;
    if (cmd.contains("path")) {
      const std::string path = Text(cmd, "path");
      object = m_engine.Find(path);
      if (!object) throw BadCommand("no object at path \"" + path + "\"");
    } else if (cmd.contains("name")) {
      const std::string objectName = Text(cmd, "name");
      object = m_engine.Root().FindRecursive(objectName);
      if (!object) throw BadCommand("no object named \"" + objectName + "\"");
    } else {
      throw BadCommand("give \"path\" or \"name\"");
    }
    return *object;
  };

  if (name == "tree") {
    m_engine.UpdateLayout();
    // A value that is not a boolean makes the JSON library throw, which Execute reports as
    // "command failed".
    const bool all = cmd.value("all", false);
    json objects = json::array();
    if (cmd.contains("path") || cmd.contains("name")) {
      engine::GameObject& top = target();
      // The named object is listed even when inactive, but its children then appear only with
      // "all".
      objects.push_back(Describe(top));
      CollectTree(top, all, objects);
    } else {
      CollectTree(m_engine.Root(), all, objects);
    }
    reply["objects"] = std::move(objects);
  } else if (name == "find") {
    m_engine.UpdateLayout();
    reply["object"] = Describe(target());
  } else if (name == "click") {
    engine::Vector2 p;
    // One coordinate is enough to choose this branch, so giving x without y is an error and does
    // not fall back to the object's centre.
    if (cmd.contains("x") || cmd.contains("y")) {
      p = {static_cast<float>(Number(cmd, "x")), static_cast<float>(Number(cmd, "y"))};
    } else {
      m_engine.UpdateLayout();
      engine::GameObject& object = target();
      if (!object.ActiveInHierarchy()) throw BadCommand("object \"" + object.Path() + "\" is not active");
      p = object.Transform().ScreenRect().Center();
    }
    // The hit is looked up and its path copied before the click, because the click's handlers may
    // move or destroy the object.
    engine::GameObject* hit = input.Raycast(p.x, p.y);
    reply["hit"] = hit ? json(hit->Path()) : json();
    input.InjectClick(p.x, p.y);
    reply["x"] = p.x;
    reply["y"] = p.y;
  } else if (name == "drag") {
    const engine::Vector2 from = Point(cmd, "from"), to = Point(cmd, "to");
    const auto steps = static_cast<int>(WholeNumber(cmd, "steps", 10, 1, kMaxDragSteps));
    // With the default of 0 the whole drag is injected without a frame in between.
    const auto framesPerStep = static_cast<std::uint64_t>(WholeNumber(cmd, "framesPerStep", 0, 0, 100));
    input.InjectPointerDown(from.x, from.y);
    RunFrames(framesPerStep);
    for (int i = 1; i <= steps; ++i) {
      // From x 0 to 100 in 4 steps the moves go to 25, 50, 75 and 100, so the pointer is already
      // at the end point when it is released.
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      input.InjectPointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      RunFrames(framesPerStep);
    }
    input.InjectPointerUp(to.x, to.y);
  } else if (name == "pointer") {
    const std::string action = Text(cmd, "action");
    // Both coordinates are required for each action, "up" included.
    const auto x = static_cast<float>(Number(cmd, "x")), y = static_cast<float>(Number(cmd, "y"));
    if (action == "down") {
      input.InjectPointerDown(x, y);
    } else if (action == "move") {
      input.InjectPointerMove(x, y);
    } else if (action == "up") {
      input.InjectPointerUp(x, y);
    } else {
      throw BadCommand("\"action\" must be \"down\", \"move\" or \"up\"");
    }
  } else if (name == "type") {
    // Taps the field as a player does, then types through the platform's text-input path.
    m_engine.UpdateLayout();
    engine::GameObject& object = target();
    auto* field = object.GetComponent<engine::InputField>();
    if (!field) throw BadCommand("object \"" + object.Path() + "\" is not a text field");
    if (!object.ActiveInHierarchy()) throw BadCommand("object \"" + object.Path() + "\" is not active");
    // Read before the tap, so a command without "text" fails without touching the field.
    const std::string text = Text(cmd, "text");
    const engine::Vector2 p = object.Transform().ScreenRect().Center();
    input.InjectClick(p.x, p.y);
    // The tap may land on something else, for example an object covering the field; typing on
    // would then miss the field.
    if (!field->IsFocused()) throw BadCommand("text field \"" + object.Path() + "\" did not take the focus");
    if (cmd.value("clear", false)) field->SetText("");
    m_engine.GetTextInput().InjectText(text);
    // Enter is sent unless "end" is false, which lets a later command add to the text.
    if (cmd.value("end", true)) m_engine.GetTextInput().InjectKey(engine::EditKey::Enter);
    // Read back from the field, so the reply shows what the field holds and not what was sent.
    reply["text"] = field->GetText();
  } else if (name == "key") {
    const std::string key = Text(cmd, "key");
    if (key != "back") throw BadCommand("unknown key \"" + key + "\" (known: \"back\")");
    input.InjectBack();
  } else if (name == "frames") {
    const auto n =
        static_cast<std::uint64_t>(WholeNumber(cmd, "n", 1, 1, static_cast<std::int64_t>(kMaxFrames)));
    // A quit can cut the run short, so the reply gives the frame count actually reached.
    RunFrames(n);
    reply["frame"] = m_engine.GetClock().FrameCount();
  } else if (name == "state") {
    json state = AutomationState::Snapshot();
    state["frame"] = m_engine.GetClock().FrameCount();
    state["time"] = m_engine.GetClock().Time();
    reply["state"] = std::move(state);
  } else if (name == "screenshot") {
    const std::string path = Text(cmd, "path");
    if (path.empty()) throw BadCommand("\"path\" must not be empty");
    if (!m_engine.Screenshot(path)) throw BadCommand("could not write the screenshot to \"" + path + "\"");
    reply["path"] = path;
  } else if (name == "load") {
    const std::string path = Text(cmd, "template");
    // The new view goes under the root unless "parent" names another object.
    engine::GameObject* parent = &m_engine.Root();
    if (cmd.contains("parent")) {
      const std::string parentPath = Text(cmd, "parent");
      parent = m_engine.Find(parentPath);
      if (!parent) throw BadCommand("no object at path \"" + parentPath + "\"");
    }
    engine::GameObject* top = m_engine.Templates().Instantiate(path, *parent);
    if (!top) throw BadCommand("cannot load the view template \"" + path + "\"");
    reply["path"] = top->Path();
  } else if (name == "quit") {
    // Only a flag: the main loop queues the reply first and then tells the engine to quit.
    result.quit = true;
  } else {
    throw BadCommand("unknown command \"" + name + "\"");
  }
  return result;
}
