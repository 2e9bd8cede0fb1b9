#pragma once

#include <functional>
#include <vector>

#include "flow/local_gamebase.h"
#include "minigames/shared/bridge_glass.h"
#include "platform/core/scene_list.h"

namespace bf {

class Button;

// The glass bridge: rows of two panes, one of which holds. The safe pane of every row lights
// up green in turn at the start; the player jumps row by row, by pressing a pane or the two
// buttons, and a final jump to the far side wins. A wrong pane shatters and the player falls.
class BridgeGame : public GlassPaneGame {
  BF_COMPONENT(BridgeGame, GlassPaneGame)

  static Ref<BridgeGame> Instance;

  // How far behind the player the camera settles after a safe landing.
  static constexpr float kCameraBehind = 2.25f;

  // Two per row in row order: 2r the left pane of row r, 2r + 1 the right one.
  std::vector<Ref<SceneObject>> _glass;
  // Carries an Animator with "Jump" and "Idle" and a body, kinematic until it falls.
  Ref<SceneObject> Player;
  Ref<SceneObject> endPoint;
  // A shattered pane: children with bodies.
  Template _brokenGlass;
  Ref<Button> _leftButton;
  Ref<Button> _rightButton;

  // The index in _glass of each row's safe pane, in row order.
  std::vector<int> choosedGlass;
  // Rows crossed, which is also the row to jump to next.
  int currentRow = 0;
  bool isMoving = false;
  bool canChoose = false;
  bool gameStarted = false;

  void OnCreate() override {
    Instance = Ref<BridgeGame>(this);
    GlassPaneGame::Instance = Ref<GlassPaneGame>(this);
  }
  void OnFirstFrame() override;
  void StartGame() override;

  void TryToMoveTo(SceneObject& go) override;
  // 0 the left pane of the current row, 1 the right one.
  void TryToMoveFromButtons(int id);
  bool CheckIfItCanGo(const SceneObject& go) const;
  bool ChooseIfCorrectGlass(const SceneObject& go) const;
  void ChooseRandomGlass();
  void ShowHideButtons(bool t);

  // An odd last pane belongs to no row.
  int RowCount() const { return static_cast<int>(_glass.size() / 2); }

 private:
  // Jump, face the point level, move there, and call `landed` half a second after arriving.
  void Jump(const Vec3& to, std::function<void()> landed);
  void Land(const Ref<SceneObject>& go);
  void FinalJump();
  void Shatter(SceneObject& go);
};

}  // namespace bf
