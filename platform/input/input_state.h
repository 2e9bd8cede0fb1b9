#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace bf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What can cover the game's whole screen and take its fingers.
enum class Cover : unsigned { Ad = 1, Social = 2 };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};
};

// Pointer and touches as latched for the current frame. Drivers feed raw events at any time;
// Latch (frame step 2) turns them into this frame's state. Finger 0 is the primary pointer
// (mouse button 0 or the first finger). A finger goes down or up at most once per frame: a
// press and release that arrive together are spread over two frames.
class InputState {
 public:
  // Axis units per canvas unit of pointer movement.
  static constexpr float kAxisScale = 0.05f;

  InputState();

  // Raw events, in screen canvas units.
  void Press(int fingerId, const Vec2& position);
  void Move(int fingerId, const Vec2& position);
  void Release(int fingerId, const Vec2& position);
  // Ends every held finger (focus lost with a button down, say) as cancelled.
  void CancelAll();

  void Latch();

  // A full-screen cover (an ad, the social SDK's screens) is over the game: the UI on top of it
  // still gets the fingers, the game under it does not. A finger the game saw down when the
  // cover came is released to it then, and a finger that was down under the cover stays out of
  // the game until it is lifted (the press that closes an ad is no press of the game's). The
  // game is covered while any cover is up.
  void SetCovered(Cover cover, bool covered);
  bool IsCovered() const { return covers_ != 0; }
  // Frame step 4, once the UI has taken this frame's fingers: takes the covered ones out of
  // what the rest of the frame reads.
  void HideCoveredFingers();

  bool GetPointerDown() const { return primaryDown_; }
  bool GetPointer() const { return primaryHeld_; }
  bool GetPointerUp() const { return primaryUp_; }
  // The primary pointer went up this frame without the player lifting it: a cover came over
  // the game, or the window lost it. What a lift would do (fire, drop) is not wanted then.
  bool GetPointerCancelled() const { return primaryUp_ && primaryCancelled_; }
  Vec2 PointerPosition() const { return primaryPosition_; }
  // A press began this frame: the primary pointer's, or the first touch's (in a window the
  // mouse is the primary pointer and a touch screen's fingers come beside it).
  bool GetPressDown() const {
    return primaryDown_ || (!touches_.empty() && touches_.front().phase == TouchPhase::Began);
  }

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
  const std::vector<Touch>& Touches() const { return touches_; }

  // "Mouse X" and "Mouse Y": the primary pointer's movement in this frame (y up); 0 for any
  // other name.
  float GetAxis(std::string_view name) const;

 private:
  enum class Kind { Press, Move, Release, Cancel };
  struct RawEvent {
    Kind kind;
    int fingerId;
    Vec2 position;
  };
  struct Finger {
    int id = 0;
    bool down = false;
    Vec2 position{0, 0};
    Vec2 latchedPosition{0, 0};
    bool began = false;
    bool ended = false;
    bool cancelled = false;
    bool transitioned = false;
    bool blocked = false;
    // Down under a cover: hidden from the game until lifted.
    bool covered = false;
    // The game saw it down when the cover came: this frame it reads as lifted.
    bool releasedByCover = false;
  };
  void LatchPrimary(bool hideCovered);
  Finger& FingerState(int id);

  std::vector<RawEvent> queue_;
  std::vector<RawEvent> carried_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  bool primaryDown_ = false;
  bool primaryHeld_ = false;
  bool primaryUp_ = false;
  bool primaryCancelled_ = false;
  Vec2 primaryPosition_{0, 0};
  Vec2 primaryDelta_{0, 0};
  unsigned covers_ = 0;
};

}  // namespace bf
