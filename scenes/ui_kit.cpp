/*
 * Makes the UI objects that scenes are assembled from. The helpers create an object, size it with
 * a UIRect, add the component that gives it its role and return a reference for further changes.
 * They build on one another: a button is a Panel with a Text child, and a screen is a Group with a
 * marker.
 */
#include "scenes/ui_kit.h"

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_marker.h"
#include "platform/ui/ui_rect.h"

namespace bf::kit {

namespace {
// The position is local, so a child moves with its parent.
void Place(SceneObject& o, Vec2 position, Vec2 size) {
  o.GetTransform().SetLocalPosition(Vec3(position, 0));
  o.Add<UIRect>(size);
}
}  // namespace

SceneObject& Canvas(Engine& engine, std::string name, int sortOrder) {
  SceneObject& o = engine.CreateObject(std::move(name));
  o.Add<bf::Canvas>(sortOrder);
  o.Add<UIRect>(Vec2(kScreenWidth, kScreenHeight));
  return o;
}

SceneObject& Group(Engine& engine, SceneObject& parent, std::string name, Vec2 position,
                   Vec2 size) {
  SceneObject& o = engine.CreateObject(std::move(name), &parent);
  Place(o, position, size);
  return o;
}

Image& Panel(Engine& engine, SceneObject& parent, std::string name, Vec2 position, Vec2 size,
             Color color, bool catchesPointer, const Sprite* sprite) {
  SceneObject& o = engine.CreateObject(std::move(name), &parent);
  Place(o, position, size);
  Image& image = o.Add<Image>(color, sprite);
  image.raycastTarget = catchesPointer;
  // Only a panel without a sprite gets rounded corners.
  image.cornerRadius = sprite ? 0.0f : 28.0f;
  return image;
}

Label& Text(Engine& engine, SceneObject& parent, std::string name, std::string text, Vec2 position,
            Vec2 size, float fontSize, Color color) {
  SceneObject& o = engine.CreateObject(std::move(name), &parent);
  Place(o, position, size);
  Label& label = o.Add<Label>(std::move(text), fontSize);
  label.color = color;
  return label;
}

Button& MakeButton(Engine& engine, SceneObject& parent, std::string name, std::string text,
                   Vec2 position, Vec2 size, Color color, float fontSize) {
  // Built before name is moved into Panel, which leaves it with no dependable value.
  std::string labelName = name + "Label";
  Image& face = Panel(engine, parent, std::move(name), position, size, color);
  // Replaces Panel's fixed radius with one that follows the height: a button 120 high gets 36.
  face.cornerRadius = size.y * 0.3f;
  Text(engine, face.Object(), std::move(labelName), std::move(text), {0, 0}, size, fontSize);
  return face.Object().Add<Button>();
}

SceneObject& Screen(Engine& engine, SceneObject& parent, std::string name, bool shown) {
  // Leaves out the size, so Group's default of 1080 by 1920 makes the screen full size.
  SceneObject& o = Group(engine, parent, std::move(name), {0, 0});
  o.Add<ScreenMarker>();
  o.SetActive(shown);
  return o;
}

}  // namespace bf::kit
