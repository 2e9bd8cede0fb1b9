/*
 * Feeds page touch and mouse events, in CSS pixels and with the page's own touch ids, to WebInput
 * and checks what reaches InputState as fingers and a pointer. Positions, phases and the up and
 * down flags are read after input.Latch(), so the tests latch between events whose effects must be
 * seen apart.
 */
#include "platform/web/web_input.h"

#include <gtest/gtest.h>

#include "platform/input/input_state.h"

namespace bf {
namespace {

// A canvas box of 540 x 960 CSS pixels: half the canvas's 1080 x 1920 units.
class WebInputTest : public ::testing::Test {
 protected:
  WebInputTest() { page.SetBoxSize(540, 960); }

  const Touch* TouchOf(int fingerId) const {
    for (const Touch& t : input.Touches())
      if (t.fingerId == fingerId) return &t;
    return nullptr;
  }

  InputState input;
  // Holds on to input, so input is declared first: it is built before this and destroyed after it.
  WebInput page{input};
};

TEST_F(WebInputTest, TheFirstTouchIsThePointerAndLaterOnesComeBesideIt) {
  page.TouchStart(41, 100, 200);
  input.Latch();
  EXPECT_TRUE(input.GetPointerDown());
  // Each CSS pixel is 1080 / 540 = 2 units, so (100, 200) arrives as (200, 400).
  EXPECT_EQ(input.PointerPosition(), Vec2(200, 400));
  page.TouchStart(42, 300, 300);
  page.TouchMove(41, 110, 210);
  input.Latch();
  ASSERT_NE(TouchOf(1), nullptr) << "the second touch is finger 1";
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Began);
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(input.PointerPosition(), Vec2(220, 420));
  // The first lifts; the second keeps its finger; a new touch takes the free pointer.
  page.TouchEnd(41, 110, 210);
  input.Latch();
  EXPECT_TRUE(input.GetPointerUp());
  page.TouchStart(43, 50, 50);
  input.Latch();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(100, 100));
  ASSERT_NE(TouchOf(1), nullptr);
  EXPECT_NE(TouchOf(1)->phase, TouchPhase::Began);
}

TEST_F(WebInputTest, UnknownTouchesAndMoreThanTenFingersAreNotFollowed) {
  page.TouchMove(7, 10, 10);
  page.TouchEnd(7, 10, 10);
  input.Latch();
  EXPECT_EQ(input.TouchCount(), 0);
  // Two ids too many: the surplus starts must be dropped without disturbing the fingers already
  // counted.
  for (long id = 0; id < WebInput::kMaxFingers + 2; ++id)
    page.TouchStart(id, 10, 10);
  input.Latch();
  EXPECT_EQ(input.TouchCount(), WebInput::kMaxFingers);
}

TEST_F(WebInputTest, TheMouseIsTheFingerAndHoldsThePointerAgainstATouch) {
  page.MouseMove(270, 480, false);
  input.Latch();
  EXPECT_EQ(input.PointerPosition(), Vec2(540, 960)) << "a free mouse moves the pointer";
  page.MouseDown(270, 480);
  page.TouchStart(5, 10, 10);
  input.Latch();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(540, 960));
  ASSERT_NE(TouchOf(1), nullptr) << "a touch while the mouse holds the pointer is finger 1";
  // Dragged outside the canvas, the press lands on its edge.
  page.MouseMove(700, 480, true);
  page.MouseUp(700, 480);
  input.Latch();
  // 700 * 2 = 1400 is past the right edge, so x is held at 1080, while y is 480 * 2 = 960.
  EXPECT_EQ(input.PointerPosition(), Vec2(1080, 960));
  EXPECT_TRUE(input.GetPointerUp());
}

TEST_F(WebInputTest, ReleasingAllFreesEveryFinger) {
  page.TouchStart(1, 10, 10);
  page.TouchStart(2, 20, 20);
  input.Latch();
  input.CancelAll();
  // No TouchEnd comes for touches 1 and 2, so finger 0 is free again only if WebInput forgets its
  // ids as well as InputState its touches.
  page.ReleaseAll();
  input.Latch();
  page.TouchStart(3, 30, 30);
  input.Latch();
  EXPECT_TRUE(input.GetPointerDown()) << "the next touch is the pointer again";
}

}  // namespace
}  // namespace bf
