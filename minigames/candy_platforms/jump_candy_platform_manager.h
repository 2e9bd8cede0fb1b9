#pragma once

#include <vector>

#include "flow/local_gamebase.h"
#include "platform/render/texture.h"

namespace bf {

class Image;
class JumpToController;
class Label;

// Candy platforms: rows of four platforms of four shapes; the HUD icon names the safe shape of
// the row ahead. The player taps a platform of that row to run or jump onto it, and when the
// row's countdown ends must stand on the safe one or fall. Two rows are recycled: the row
// behind is carried forward, shuffled, and rises into place while the unsafe platforms of the
// row just left sink. After the last row the player jumps to the finish.
class JumpCandyPlatformManager : public LocalGamebase {
  BF_COMPONENT(JumpCandyPlatformManager, LocalGamebase)

  // The row to choose in; index i holds a platform of shape i.
  std::vector<Ref<SceneObject>> _platforms;
  // The row behind, index-matched by shape.
  std::vector<Ref<SceneObject>> _previousPlatforms;
  // Its object also carries a MoveToController, an Animator and a body, kinematic until the
  // player falls.
  Ref<JumpToController> _player;
  int maxNumberOfPlatforms = 0;
  Ref<Image> _timeRemainingUI;
  Ref<Label> _timeRemainingUIText;
  int _timeBetweenMovingPlatforms = 0;
  // The icon of each shape, index-matched with _platforms.
  std::vector<const Sprite*> _icons;
  Ref<Image> _selectedIconUI;

  int currentNumberOfPlatforms = 0;
  Ref<SceneObject> currentPlatformSelected;
  Ref<SceneObject> correctPlatform;
  // The last shuffle: entry i is the slot platform i of the new row takes.
  std::vector<int> posIds;

  // One row ahead, in z.
  static constexpr float kRowStep = 3.0f;

  void StartGame() override;
  void NextPlatforms();
  void ChangePlatform();
  int GetRandomPlatformIndex();
  // `elapsed` is the fraction of the row's countdown that has passed.
  void UpdateTimer(float elapsed);

 private:
  void OnPlatformPressed(SceneObject& go);
  void StartCountdown();
  void Fall();
  void MoveCameraForward();
};

}  // namespace bf
