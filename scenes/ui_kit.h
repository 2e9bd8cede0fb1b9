#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace bf::kit {

// The game's palette.
inline constexpr Color kInk{0.13f, 0.11f, 0.18f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kPink{0.93f, 0.16f, 0.47f, 1};
inline constexpr Color kTeal{0.05f, 0.62f, 0.58f, 1};
inline constexpr Color kGold{0.98f, 0.77f, 0.18f, 1};
inline constexpr Color kSky{0.33f, 0.62f, 0.93f, 1};
inline constexpr Color kGrey{0.55f, 0.55f, 0.6f, 1};
inline constexpr Color kPanel{0.16f, 0.14f, 0.24f, 0.96f};
inline constexpr Color kDim{0.02f, 0.02f, 0.05f, 0.72f};

// A screen point (canvas units) as an offset from the screen centre, where a canvas's
// children are placed from.
inline Vec2 FromScreenCenter(Vec2 screen) {
  return screen - Vec2(540.0f, 960.0f);
}

// A canvas root at the given sort order.
SceneObject& Canvas(Engine& engine, std::string name, int sortOrder);
// An empty UI group: a rect that draws nothing and catches nothing.
SceneObject& Group(Engine& engine, SceneObject& parent, std::string name, Vec2 position,
                   Vec2 size = {1080, 1920});
// A picture or a coloured panel. Panels catch the pointer unless told otherwise.
Image& Panel(Engine& engine, SceneObject& parent, std::string name, Vec2 position, Vec2 size,
             Color color, bool catchesPointer = true, const Sprite* sprite = nullptr);
Label& Text(Engine& engine, SceneObject& parent, std::string name, std::string text, Vec2 position,
            Vec2 size, float fontSize, Color color = kWhite);
// A button: a rounded panel with a label child named "<name>Label".
Button& MakeButton(Engine& engine, SceneObject& parent, std::string name, std::string text,
                   Vec2 position, Vec2 size, Color color, float fontSize = 56);
// A full-screen screen object (a ScreenMarker), shown or hidden.
SceneObject& Screen(Engine& engine, SceneObject& parent, std::string name, bool shown);

}  // namespace bf::kit
