#include "platform/gl/picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bf {
namespace {

using shape::Both;
using shape::Either;
using shape::Without;

// Painting in tiles skips the tiles that lie wholly outside or inside a shape; looking at every
// pixel is the plain meaning of a painted shape. The two must agree to the byte, at sizes that
// leave partial tiles and with shapes whose edges run through, along and between tiles.
TEST(PictureTest, PaintingInTilesGivesTheSamePixelsAsLookingAtEachOne) {
  static const Vec2 triangle[] = {{0.5f, 0.05f}, {0.95f, 0.9f}, {0.1f, 0.7f}};
  struct Case {
    const char* what;
    std::function<float(Vec2)> distance;
  };
  const Case shapes[] = {
      {"circle",
       [](Vec2 p) {
         return shape::Circle(p, {0.5f, 0.5f}, 0.4f);
       }},
      {"a circle under a pixel",
       [](Vec2 p) {
         return shape::Circle(p, {0.31f, 0.52f}, 0.001f);
       }},
      {"rounded box",
       [](Vec2 p) {
         return shape::Box(p, {0.45f, 0.55f}, {0.3f, 0.2f}, 0.05f);
       }},
      {"edge along a tile's side", [](Vec2 p) { return p.x - 0.5f; }},
      {"ring",
       [](Vec2 p) {
         return shape::Ring(p, {0.5f, 0.5f}, 0.3f, 0.02f);
       }},
      {"triangle", [](Vec2 p) { return shape::Polygon(p, triangle, 3); }},
      {"star",
       [](Vec2 p) {
         return shape::Star(p, {0.5f, 0.52f}, 0.4f, 0.15f, 5);
       }},
      {"segment",
       [](Vec2 p) {
         return shape::Segment(p, {0.1f, 0.9f}, {0.9f, 0.2f}, 0.03f);
       }},
      {"half disc",
       [](Vec2 p) {
         return Both(shape::Circle(p, {0.5f, 0.5f}, 0.3f), p.y - 0.5f);
       }},
      {"disc with a hole",
       [](Vec2 p) {
         return Without(shape::Circle(p, {0.5f, 0.5f}, 0.4f),
                        shape::Circle(p, {0.6f, 0.5f}, 0.15f));
       }},
      {"two discs",
       [](Vec2 p) {
         return Either(shape::Circle(p, {0.2f, 0.2f}, 0.1f), shape::Circle(p, {0.8f, 0.7f}, 0.2f));
       }},
      {"everything", [](Vec2) { return -1.0f; }},
      {"nothing", [](Vec2) { return 1.0f; }},
  };
  const int sizes[][2] = {{64, 64}, {37, 13}, {9, 40}, {1, 1}, {8, 8}};
  for (const Case& c : shapes)
    for (const auto& size : sizes) {
      // Over a translucent ground, in a translucent colour: every coverage shows in the bytes.
      Picture tiled(size[0], size[1]), reference(size[0], size[1]);
      tiled.Paint([](Vec2 q) { return q.y - 0.6f; }, Color{0.2f, 0.4f, 0.9f, 0.5f});
      tiled.Paint(c.distance, Color{0.9f, 0.3f, 0.1f, 0.8f});
      reference.PaintEachPixel([](Vec2 q) { return q.y - 0.6f; }, Color{0.2f, 0.4f, 0.9f, 0.5f});
      reference.PaintEachPixel(c.distance, Color{0.9f, 0.3f, 0.1f, 0.8f});
      EXPECT_EQ(tiled.Pixels(), reference.Pixels())
          << c.what << " at " << size[0] << " x " << size[1];
    }
}

}  // namespace
}  // namespace bf
