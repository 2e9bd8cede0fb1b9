#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/easing.h"

namespace bf {

class Clock;
class Engine;
class Image;
class Material;
class SceneObject;
class TweenService;

// Restart jumps back to the start value after each loop; Yoyo plays forward, then backward.
enum class LoopType { Restart, Yoyo };

// A handle to one tween or delayed call. Small and copyable; once its tween has finished or
// been killed every call is a harmless no-op and the queries read false or 0.
class Tween {
 public:
  Tween() = default;

  // Seconds of scaled time before the tween starts; its start values are read when it ends.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // count −1 loops for ever; any other count below 1 plays once.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Called after every applied update with the time fraction (not eased) of the loop under
  // way: 0 at the loop's start, 1 at its end, whichever way a Yoyo loop is going.
  Tween& OnStep(std::function<void(float progress)> onStep);
  // Called once, after the update that ends the last loop (or when killed with complete).
  Tween& OnComplete(std::function<void()> onComplete);
  // The object the tween belongs to for Kill / Pause / Resume and whose destruction drops it.
  Tween& SetTarget(SceneObject& target);

  // With complete, the end values are applied and the step and completion callbacks run.
  void Kill(bool complete = false);
  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds played since the delay ended, over all loops.
  float Elapsed() const;

 private:
  friend class TweenService;
  Tween(TweenService* service, uint64_t id) : service_(service), id_(id) {}

  TweenService* service_ = nullptr;
  uint64_t id_ = 0;
};

// The tweening service: delayed calls and tweens of transforms, colours, fill amounts and
// plain values, advanced once per frame on scaled time. Every tween has a target object and is
// dropped silently, without callbacks, once that object is destroyed.
//
// Callbacks may create, kill or complete tweens, destroy objects and load scenes. Tweens made
// in a frame first advance in the next frame's update, so a delayed call of s seconds fires on
// the frame where game time has moved on by s, and tweens update in creation order.
class TweenService {
 public:
  explicit TweenService(Engine& engine);
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // The call is the tween's completion.
  Tween DelayedCall(SceneObject& target, float seconds, std::function<void()> call);

  Tween Move(SceneObject& object, Vec3 to, float duration);
  Tween MoveLocal(SceneObject& object, Vec3 to, float duration);
  Tween MoveX(SceneObject& object, float to, float duration);
  Tween MoveY(SceneObject& object, float to, float duration);
  Tween MoveZ(SceneObject& object, float to, float duration);
  Tween MoveLocalX(SceneObject& object, float to, float duration);
  Tween MoveLocalY(SceneObject& object, float to, float duration);
  Tween MoveLocalZ(SceneObject& object, float to, float duration);

  // To Euler degrees, turning the shorter way from wherever the object stands.
  Tween Rotate(SceneObject& object, Vec3 eulerTo, float duration);
  Tween RotateLocal(SceneObject& object, Vec3 eulerTo, float duration);
  // A relative turn about an axis of the object's own, applied step by step, so angles beyond
  // 180 degrees turn all the way and other changes to the rotation meanwhile are kept.
  Tween TurnBy(SceneObject& object, Vec3 axisLocal, float degrees, float duration);

  // Local scale.
  Tween Scale(SceneObject& object, Vec3 to, float duration);

  // The material must live as long as its owner (a renderer's material on that object).
  Tween MaterialColor(SceneObject& owner, Material& material, Color to, float duration);
  // These belong to the image's object.
  Tween ImageColor(Image& image, Color to, float duration);
  Tween Fill(Image& image, float to, float duration);

  // onValue receives the eased value on every update, before OnStep.
  Tween Value(SceneObject& target, float from, float to, float duration,
              std::function<void(float value)> onValue);

  // With complete, the end values are applied and completions called, in creation order.
  void Kill(SceneObject& target, bool complete = false);
  void Pause(SceneObject& target);
  // Plays the target's paused tweens again.
  void Resume(SceneObject& target);
  bool IsAnyPaused(SceneObject& target) const;
  // Every tween and delayed call, without completion callbacks.
  void KillAll();
  size_t ActiveCount() const;

  // Called by the engine once per frame with the frame's scaled duration.
  void Advance(float scaledDelta);

 private:
  friend class Tween;

  enum class Kind {
    Call,
    Value,
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Rotation,
    LocalRotation,
    TurnBy,
    Scale,
    MaterialColor,
    ImageColor,
    Fill,
  };

  struct Entry {
    uint64_t id = 0;
    Kind kind = Kind::Call;
    int64_t createdFrame = 0;
    Ref<SceneObject> target;
    // What the tween changes: the transform's object, the material's owner, the image.
    Ref<SceneObject> subject;
    Ref<Image> image;
    Material* material = nullptr;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1;
    LoopType loopType = LoopType::Restart;

    // Floats, vectors and colours alike (a TurnBy keeps its axis and angle in `to`);
    // rotations keep quaternions.
    Vec4 from{0};
    Vec4 to{0};
    Quat fromRotation = kIdentityRotation;
    Quat toRotation = kIdentityRotation;
    int axis = 0;
    // The eased position already turned by a TurnBy, so each update turns only the rest.
    float turned = 0;

    bool started = false;
    bool paused = false;
    bool dead = false;
    double waited = 0;
    double elapsed = 0;
    int loopIndex = 0;

    std::function<void(float)> onValue;
    std::function<void(float)> onStep;
    std::function<void()> onComplete;
  };

  Tween Add(Kind kind, SceneObject& target, float duration);
  Tween AddMove(Kind kind, SceneObject& object, Vec3 to, float duration);
  Tween AddAxisMove(Kind kind, SceneObject& object, int axis, float to, float duration);
  Tween AddRotation(Kind kind, SceneObject& object, Vec3 eulerTo, float duration);
  // The index of a tween that still runs, or entries_.size().
  size_t IndexOf(uint64_t id) const;
  Entry* FindLive(uint64_t id);
  void Kill(uint64_t id, bool complete);
  bool IsUsable(const Entry& e) const;
  void Step(size_t index, float delta);
  void Complete(size_t index);
  // Applies the update at `progress` of the loop under way, then tells the callbacks.
  void Update(size_t index, float progress, bool finished);
  void ReadStart(Entry& e);
  // Applies the eased position (0 start, 1 end); may call the value callback.
  void Apply(size_t index, float position);
  // Runs a stored callback from a moved-out copy, so that tweens made or killed inside it
  // can never pull it from under itself.
  template <class Fn, class... Args>
  void Call(size_t index, Fn Entry::*callback, Args... args);
  // Drops dead entries once no loop over them is running.
  void Settle();

  const Clock& clock_;
  // Creation order; dead entries stay in place until Settle so that indices held by a loop
  // under way keep pointing at the same tween.
  std::vector<Entry> entries_;
  uint64_t lastId_ = 0;
  int busy_ = 0;
};

}  // namespace bf
