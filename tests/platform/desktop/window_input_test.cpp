/*
 * Passes hand-built SDL events to the window's input handler and checks what the shared input
 * state then reports. Mouse events carry window pixels and finger events fractions of the window;
 * both must come out in canvas units. Tests that read the state call Latch after each batch of
 * events and before looking.
 */
#include "platform/desktop/window_input.h"

#include <gtest/gtest.h>

#include "platform/input/input_state.h"

namespace bf {
namespace {

// A wide window: the canvas sits between bars, 230 pixels from the left, at half scale.
class WindowInputTest : public ::testing::Test {
 protected:
  WindowInputTest() { window.SetWindowSize(1000, 960); }

  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    // The handler must claim mouse events even when it drops their input, as with the right
    // button.
    EXPECT_TRUE(window.Handle(e));
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    EXPECT_TRUE(window.Handle(e));
  }
  const Touch* TouchOf(int fingerId) const {
    for (const Touch& t : input.Touches())
      if (t.fingerId == fingerId) return &t;
    return nullptr;
  }

  // Declared before window because members are built in this order and window is built from it.
  InputState input;
  WindowInput window{input};
};

TEST_F(WindowInputTest, TheLeftButtonIsThePrimaryPointerInCanvasUnits) {
  // Taking off the bar and undoing the half scale gives (500 - 230) / 0.5 = 540 across and 480 /
  // 0.5 = 960 down. The release at 770 lands on the canvas's right edge, 1080.
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 480);
  input.Latch();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(540, 960));
  Mouse(SDL_MOUSEBUTTONUP, 770, 960);
  input.Latch();
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_EQ(input.PointerPosition(), Vec2(1080, 1920));
}

TEST_F(WindowInputTest, OtherButtonsAndMiceMadeUpFromTouchesAreDropped) {
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  Mouse(SDL_MOUSEMOTION, 600, 480, 0, SDL_TOUCH_MOUSEID);
  input.Latch();
  EXPECT_FALSE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(0, 0));
}

TEST_F(WindowInputTest, MovingWithoutAButtonMovesThePointerAndTheAxes) {
  // Latched by itself to give the next motion a known start: from (540, 960) to (560, 940), 20
  // units right and 20 up.
  Mouse(SDL_MOUSEMOTION, 500, 480, 0);
  input.Latch();
  Mouse(SDL_MOUSEMOTION, 510, 470, 0);
  input.Latch();
  EXPECT_FALSE(input.GetPointer());
  EXPECT_EQ(input.PointerPosition(), Vec2(560, 940));
  EXPECT_GT(input.GetAxis("Mouse X"), 0);
  EXPECT_GT(input.GetAxis("Mouse Y"), 0);  // up the screen
}

TEST_F(WindowInputTest, TouchesAreFingersFromOneAndFreedIdsComeBack) {
  // A fraction of 0.5 is pixel 500 of 1000, so 540 on the canvas; 0.23 is pixel 230, its left
  // edge.
  Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 7002, 0.23f, 0.0f);
  input.Latch();
  ASSERT_TRUE(TouchOf(1));
  ASSERT_TRUE(TouchOf(2));
  EXPECT_EQ(TouchOf(1)->position, Vec2(540, 960));
  EXPECT_EQ(TouchOf(2)->position, Vec2(0, 0));
  EXPECT_FALSE(input.GetPointerDown());  // fingers 1.. are not the mouse

  Finger(SDL_FINGERMOTION, 7002, 0.5f, 0.25f);
  // The lifted finger must still be listed after the next Latch, so that its end can be seen.
  Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f);
  input.Latch();
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Ended);
  EXPECT_EQ(TouchOf(2)->position, Vec2(540, 480));

  // SDL's id is new, but 7001 has given up touch id 1, so this finger takes it while 7002 keeps 2.
  Finger(SDL_FINGERDOWN, 7003, 0.5f, 1.0f);
  input.Latch();
  ASSERT_TRUE(TouchOf(1));
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Began);
  EXPECT_EQ(TouchOf(1)->position, Vec2(540, 1920));
}

// A false result tells the caller that the event, here a key press, is still its own to deal with.
TEST_F(WindowInputTest, OtherEventsAreLeftToTheDriver) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  EXPECT_FALSE(window.Handle(e));
}

}  // namespace
}  // namespace bf
