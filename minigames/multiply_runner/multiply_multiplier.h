#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"

namespace bf {

class Label;
class MultiplyGamePlayer;

// The kinds of gate: Add and Multiply are good, Divide and Remove bad.
enum class MultiplyMultiplierEnum { Divide = 0, Add = 1, Remove = 2, Multiply = 3 };

// One gate of a pair across the runner's track: it draws its kind and value on its first frame,
// shows them in its colour and label, and applies them to the crowd each time the player runs
// through. The two gates of a pair are the children of one parent.
class MultiplyMultiplier : public Behaviour {
  BF_COMPONENT(MultiplyMultiplier, Behaviour)

  // Gates nearer the player than this at set-up always add.
  static constexpr float kStartDistance = 15;
  // Once the player is this far past the gate, its label fades out over kLabelFadeSeconds:
  // a gate left behind has nothing more to say.
  static constexpr float kPassedBy = 0.5f;
  static constexpr float kLabelFadeSeconds = 0.3f;

  Material RedMaterial;
  Material BlueMaterial;
  // The pane that shows the gate's colour.
  Ref<SceneObject> Transparent;
  Ref<Label> valueText;
  MultiplyMultiplierEnum MType = MultiplyMultiplierEnum::Add;
  float MValue = 0;

  static bool IsGood(MultiplyMultiplierEnum type) {
    return type == MultiplyMultiplierEnum::Add || type == MultiplyMultiplierEnum::Multiply;
  }
  // "x3", "+9", "-4", "%2".
  static std::string LabelOf(MultiplyMultiplierEnum type, float value);

  void OnFirstFrame() override { Init(); }
  void OnFrame() override;
  void Init();
  void OnTriggerEnter(Collider& other) override;

 private:
  Ref<MultiplyGamePlayer> player_;
  bool passed_ = false;
};

}  // namespace bf
