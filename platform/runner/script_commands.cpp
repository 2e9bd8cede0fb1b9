/*
 * Defines the script commands that do not depend on a driver, each as a table entry with a name,
 * argument rules and a function to run. A run function gets the runtime, engine, pointer and
 * current time through its context, and returns an empty string or the problem that stops the
 * script. Pointer commands work out a canvas point and hand it to the script's pointer, so they go
 * through input like a finger does. The helpers find that point from typed coordinates or from a
 * named object.
 */
#include "platform/runner/script_commands.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/runner/command_table.h"
#include "platform/runner/script_pointer.h"
#include "platform/runtime/runtime.h"
#include "platform/text/quoted_text.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace bf {

namespace {

// A normalised screen point (0..1, top-left origin) in canvas units.
Vec2 ScreenPoint(const ScriptLine& line, size_t first) {
  // Reads two neighbouring arguments, so a command with two points passes 0 for the first and 2
  // for the second. A typed 0.5 becomes half the width or height.
  return {static_cast<float>(line.args[first].number) * kScreenWidth,
          static_cast<float>(line.args[first + 1].number) * kScreenHeight};
}

// The 0 to 1 range is what keeps a typed point on the canvas, since ScreenPoint only scales it.
std::vector<ArgDef> PointArgs(const std::string& x, const std::string& y) {
  return {NumberArg(x, 0, 1), NumberArg(y, 0, 1)};
}

// The named object a pointer command aims at; it must exist and be shown. Returns a problem.
std::string FindShown(const Engine& engine, const std::string& name, SceneObject*& found) {
  // Looking up and testing for being shown are separate steps so that a misspelt name and a hidden
  // object give different messages.
  found = engine.FindObjectByName(name, true);
  if (!found) return "no object is named " + QuoteInput(name);
  if (!found->ActiveInHierarchy()) return QuoteInput(name) + " is not shown";
  return {};
}

// Where a finger would touch the named scene object: the main camera's view of its position.
std::string ObjectScreenPoint(const Engine& engine, const std::string& name, Vec2& point) {
  SceneObject* object = nullptr;
  if (std::string problem = FindShown(engine, name, object); !problem.empty()) return problem;
  Camera* camera = Camera::Main(engine);
  if (!camera) return "no main camera to see " + QuoteInput(name) + " with";
  auto onScreen = camera->WorldToScreenPoint(object->GetTransform().Position());
  // Points exactly on an edge still count as on screen. On every failure the caller's point is
  // left as it was, so it may be used only when the returned problem is empty.
  if (!onScreen || onScreen->x < 0 || onScreen->x > kScreenWidth || onScreen->y < 0 ||
      onScreen->y > kScreenHeight)
    return QuoteInput(name) + " is off screen";
  point = *onScreen;
  return {};
}

std::vector<double> Triple(const Vec3& v) {
  return {v.x, v.y, v.z};
}

// A name that matches nothing is a result here, not a problem: the record says found is false and
// the script goes on. Both branches write the same keys, so a reader of the trace can rely on them
// being there, with null for whatever the object lacks.
void Inspect(Engine& engine, const std::string& name) {
  TraceRecord record("inspect");
  record.Add("name", name);
  SceneObject* object = engine.FindObjectByName(name, true);
  record.Add("found", object != nullptr);
  if (!object) {
    for (const char* key : {"shown", "text", "interactable", "scale", "position", "state"})
      record.Add(key, nullptr);
  } else {
    record.Add("shown", object->ActiveInHierarchy());
    auto* label = object->Get<Label>();
    record.Put("text", label ? TraceValue(label->text) : TraceValue(nullptr));
    auto* button = object->Get<Button>();
    record.Put("interactable", button ? TraceValue(button->interactable) : TraceValue(nullptr));
    record.Add("scale", Triple(object->GetTransform().LocalScale()));
    // UI elements are placed on the screen, everything else in the world.
    Vec3 position = object->GetTransform().Position();
    // For a UI element the position is the centre of its rectangle with a z of 0, the same point
    // that click taps.
    if (object->Get<UIRect>()) position = Vec3(engine.UI().RectOf(*object).center, 0.0f);
    record.Add("position", Triple(position));
    auto* animator = object->Get<Animator>();
    record.Put("state", animator ? TraceValue(animator->CurrentState()) : TraceValue(nullptr));
  }
  engine.Trace(record);
}

}  // namespace

// Each name registered here is one that ParseScript accepts. Arguments are checked against the
// listed rules while parsing, which is why the functions below index line.args without testing its
// size.
void RegisterStandardCommands(CommandTable& commands) {
  commands.Register({"tap", PointArgs("X", "Y"), [](CommandContext& c, const ScriptLine& line) {
                       c.pointer.Tap(ScreenPoint(line, 0));
                       return std::string();
                     }});
  commands.Register({"press", PointArgs("X", "Y"), [](CommandContext& c, const ScriptLine& line) {
                       c.pointer.Press(ScreenPoint(line, 0));
                       return std::string();
                     }});
  commands.Register({"move", PointArgs("X", "Y"), [](CommandContext& c, const ScriptLine& line) {
                       c.pointer.Move(ScreenPoint(line, 0));
                       return std::string();
                     }});
  commands.Register({"release", {}, [](CommandContext& c, const ScriptLine&) {
                       c.pointer.Release();
                       return std::string();
                     }});
  commands.Register({"drag",
                     {NumberArg("X1", 0, 1), NumberArg("Y1", 0, 1), NumberArg("X2", 0, 1),
                      NumberArg("Y2", 0, 1), NumberArg("S", 0, kLatestScriptTime)},
                     [](CommandContext& c, const ScriptLine& line) {
                       // Arguments 0 and 1 are the start, 2 and 3 the end, and 4 the seconds. This
                       // only presses and notes the path; later frames move the finger along it,
                       // and the commands after it run meanwhile.
                       c.pointer.Drag(ScreenPoint(line, 0), ScreenPoint(line, 2), c.now,
                                      line.args[4].number);
                       return std::string();
                     },
                     /*durationArg=*/4});
  // Unlike tap-object, this takes the point from the UI layout and needs no camera. It does not
  // look at whether the button is interactable, so a tap that has no effect still counts as a
  // command that succeeded.
  commands.Register({"click", {TextArg("NAME")}, [](CommandContext& c, const ScriptLine& line) {
                       const std::string& name = line.args[0].text;
                       SceneObject* object = nullptr;
                       if (std::string problem = FindShown(c.engine, name, object);
                           !problem.empty())
                         return problem;
                       if (!object->Get<UIRect>()) return QuoteInput(name) + " is not a UI element";
                       // A finger at the control's centre: whatever is on top there gets it.
                       c.pointer.Tap(c.engine.UI().RectOf(*object).center);
                       return std::string();
                     }});
  // The object is looked up when the command runs, so the tap lands where the object is in that
  // frame, not where it was when the script was read.
  commands.Register(
      {"tap-object", {TextArg("NAME")}, [](CommandContext& c, const ScriptLine& line) {
         Vec2 point;
         std::string problem = ObjectScreenPoint(c.engine, line.args[0].text, point);
         if (problem.empty()) c.pointer.Tap(point);
         return problem;
       }});
  // Presses without releasing: the finger stays down until a later command, such as release, lifts
  // it.
  commands.Register(
      {"hold-object", {TextArg("NAME")}, [](CommandContext& c, const ScriptLine& line) {
         Vec2 point;
         std::string problem = ObjectScreenPoint(c.engine, line.args[0].text, point);
         if (problem.empty()) c.pointer.Press(point);
         return problem;
       }});
  commands.Register({"focus",
                     {ChoiceArg("STATE", {"lost", "gained"})},
                     [](CommandContext& c, const ScriptLine& line) {
                       // The choice list admits just two words, so whatever is not "gained" is
                       // "lost".
                       c.runtime.Focus(line.args[0].text == "gained");
                       return std::string();
                     }});
  commands.Register({"pause", {}, [](CommandContext& c, const ScriptLine&) {
                       c.runtime.Pause(true);
                       return std::string();
                     }});
  commands.Register({"resume", {}, [](CommandContext& c, const ScriptLine&) {
                       c.runtime.Pause(false);
                       return std::string();
                     }});
  commands.Register({"quit", {}, [](CommandContext& c, const ScriptLine&) {
                       c.runtime.Quit();
                       // The flag is what makes the player stop: RunDue returns Quit at once, and
                       // later lines due in the same frame do not run.
                       c.quit = true;
                       return std::string();
                     }});
  commands.Register({"inspect", {TextArg("NAME")}, [](CommandContext& c, const ScriptLine& line) {
                       Inspect(c.engine, line.args[0].text);
                       return std::string();
                     }});
}

}  // namespace bf
