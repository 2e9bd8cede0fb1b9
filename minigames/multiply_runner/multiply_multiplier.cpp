/*
 * Settles a gate's kind in Init, then its colour, value and label from that kind, and passes kind
 * and value to the game when the player enters the trigger. OnFrame only watches for the player
 * passing, to fade the label.
 */
#include "minigames/multiply_runner/multiply_multiplier.h"

#include "flow/text_format.h"
#include "minigames/multiply_runner/multiply_game.h"
#include "minigames/multiply_runner/multiply_game_player.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/label.h"

namespace bf {

std::string MultiplyMultiplier::LabelOf(MultiplyMultiplierEnum type, float value) {
  const char* prefix = "";
  switch (type) {
    case MultiplyMultiplierEnum::Divide:
      prefix = "%";
      break;
    case MultiplyMultiplierEnum::Add:
      prefix = "+";
      break;
    case MultiplyMultiplierEnum::Remove:
      prefix = "-";
      break;
    case MultiplyMultiplierEnum::Multiply:
      prefix = "x";
      break;
  }
  return prefix + FormatFloat(value);
}

void MultiplyMultiplier::Init() {
  MType = static_cast<MultiplyMultiplierEnum>(GetRandom().Range(0, 4));
  // The second gate of a pair is good whenever the first is bad.
  if (SceneObject* parent = Object().Parent()) {
    // Reads the first gate's kind, so child 0 must have run Init by now; until then its MType is
    // the default Add, which counts as good and leaves this draw alone.
    SceneObject* first = parent->Child(0);
    auto* firstGate = first && first != &Object() ? first->Get<MultiplyMultiplier>() : nullptr;
    if (firstGate && !IsGood(firstGate->MType))
      MType = GetRandom().Range(0, 2) == 1 ? MultiplyMultiplierEnum::Multiply
                                           : MultiplyMultiplierEnum::Add;
  }
  auto* player = FindByType<MultiplyGamePlayer>();
  player_ = Ref<MultiplyGamePlayer>(player);
  // Comes after the pair rule so that it overrides either draw: with the player at z 2, a gate at
  // z 12 is about 10 away and adds, while one at z 26 keeps its kind.
  if (player)
    if (glm::distance(GetTransform().Position(), player->GetTransform().Position()) <
        kStartDistance)
      MType = MultiplyMultiplierEnum::Add;

  if (SceneObject* pane = Transparent.Get())
    if (auto* look = pane->Get<Renderer>())
      look->material = IsGood(MType) ? BlueMaterial : RedMaterial;

  int value = 2;
  switch (MType) {
    case MultiplyMultiplierEnum::Divide:
      value = 2;
      break;
    case MultiplyMultiplierEnum::Add:
      value = GetRandom().Range(8, 12);
      break;
    case MultiplyMultiplierEnum::Remove:
      value = GetRandom().Range(2, 10);
      break;
    case MultiplyMultiplierEnum::Multiply:
      value = GetRandom().Range(2, 4);
      break;
  }
  MValue = static_cast<float>(value);
  if (Label* label = valueText.Get()) label->text = LabelOf(MType, MValue);
}

void MultiplyMultiplier::OnFrame() {
  MultiplyGamePlayer* player = player_.Get();
  if (passed_ || !player) return;
  if (player->GetTransform().Position().z < GetTransform().Position().z + kPassedBy) return;
  // Latched so that later frames don't start the fade again.
  passed_ = true;
  Label* label = valueText.Get();
  if (!label) return;
  Ref<Label> fading(label);
  // The fade scales the label's own opacity: from 0.8, a tween value of 0.5 gives 0.4.
  const float alpha = label->color.a;
  GetTweens()
      .Value(label->Object(), 0, 1, kLabelFadeSeconds,
             [fading, alpha](float v) {
               if (Label* l = fading.Get()) l->color.a = alpha * (1 - v);
             })
      .OnComplete([fading] {
        if (Label* l = fading.Get()) l->Object().SetActive(false);
      });
}

void MultiplyMultiplier::OnTriggerEnter(Collider& other) {
  // Without the tag check, any other collider entering would change the crowd too.
  if (!other.Object().CompareTag("Player")) return;
  if (auto* game = FindByType<MultiplyGame>()) game->SpawnAIs(MType, MValue);
}

}  // namespace bf
