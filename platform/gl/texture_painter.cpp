/*
 * Composes pictures from flat-coloured shapes. PaintNamedPicture looks for a painter by exact
 * name, then by the "game_" prefix, and falls back to a letter tile; those last two take their
 * colour from a hash of the name, so a name looks the same on every run. Painters lay coats on a
 * Picture one after another, later ones over earlier ones, so the order of the calls matters.
 * Shapes are signed distances in a unit square with y down, negative inside: Both keeps the
 * overlap of two shapes and Either joins them.
 */
#include "platform/gl/texture_painter.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/gl/pixel_font.h"

namespace bf {

namespace {

using namespace shape;

// Mixes in one byte at a time by xor and multiply, wrapping at 64 bits. Changing either constant
// recolours the game icons and letter tiles.
uint64_t HashOf(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (char c : text) {
    // Without the cast, a byte above 127 would sign-extend where char is signed, and the hash
    // would differ between platforms.
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Splits the hue circle into six sectors, each with one channel at its peak, one sliding and one
// at its lowest. The hue must not be negative. Hue 0.25, saturation 0.5 and value 0.8 give h =
// 1.5, c = 0.4, x = 0.2 and m = 0.4, so the colour is (0.6, 0.8, 0.4).
Color FromHsv(float hue, float saturation, float value) {
  float h = std::fmod(hue, 1.0f) * 6;
  float c = value * saturation;
  float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  float m = value - c;
  return {r + m, g + m, b + m, 1};
}

// Factors below 1 darken; alpha is kept and nothing is clamped, so a factor above 1 could push a
// channel out of range.
Color Shade(const Color& c, float factor) {
  return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// --- cookies: a beige biscuit with its shape pressed in ---

constexpr Color kCookie{0.93f, 0.78f, 0.52f, 1};
constexpr Color kCookieRim{0.80f, 0.62f, 0.36f, 1};
constexpr Color kPressed{0.66f, 0.45f, 0.24f, 1};

// A word other than circle, triangle or star gets the umbrella.
void Cookie(Picture& pic, std::string_view pressed) {
  pic.Paint([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.46f); }, kCookieRim);
  // The smaller disc leaves a band 0.04 wide of the rim colour showing.
  pic.Paint([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.42f); }, kCookie);
  for (Vec2 crumb : {Vec2(0.27f, 0.3f), Vec2(0.74f, 0.33f), Vec2(0.3f, 0.74f), Vec2(0.7f, 0.72f)})
    pic.Paint([crumb](Vec2 p) { return Circle(p, crumb, 0.022f); }, kCookieRim);
  if (pressed == "circle") {
    pic.Paint([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.2f); }, kPressed);
  } else if (pressed == "triangle") {
    // Static, so that the lambda can use the points without capturing them; the other point arrays
    // here rely on the same.
    static const Vec2 tri[] = {{0.5f, 0.27f}, {0.73f, 0.67f}, {0.27f, 0.67f}};
    pic.Paint([](Vec2 p) { return Polygon(p, tri, 3); }, kPressed);
  } else if (pressed == "star") {
    pic.Paint([](Vec2 p) { return Star(p, {0.5f, 0.52f}, 0.25f, 0.1f, 5); }, kPressed);
  } else {  // an umbrella: a half-disc canopy on a hooked handle
    pic.Paint(
        [](Vec2 p) {
          // p.y - 0.5 is negative above the middle, so only the upper half of the disc remains.
          float canopy = Both(Circle(p, {0.5f, 0.5f}, 0.23f), p.y - 0.5f);
          float handle = Segment(p, {0.5f, 0.5f}, {0.5f, 0.7f}, 0.045f);
          // Here the lower half is kept. The ring's centre lies 0.05, its radius, to the left of
          // the handle, so its right side runs into the handle's foot.
          float hook = Both(Ring(p, {0.45f, 0.7f}, 0.05f, 0.045f), 0.7f - p.y);
          return Either(canopy, Either(handle, hook));
        },
        kPressed);
  }
}

// --- hats ---

void TopHat(Picture& pic) {
  constexpr Color black{0.12f, 0.11f, 0.14f, 1};
  pic.Paint([](Vec2 p) { return Box(p, {0.5f, 0.42f}, {0.2f, 0.25f}, 0.03f); }, black);
  pic.Paint(
      [](Vec2 p) {
        return Box(p, {0.5f, 0.59f}, {0.2f, 0.045f});
      },
      Color{0.85f, 0.12f, 0.2f, 1});
  // The brim spans y 0.645 to 0.735 and goes on last, covering the crown's lower edge at 0.67.
  pic.Paint([](Vec2 p) { return Box(p, {0.5f, 0.69f}, {0.37f, 0.045f}, 0.04f); }, black);
}

void Cap(Picture& pic) {
  constexpr Color blue{0.2f, 0.45f, 0.9f, 1};
  // The peak comes first, so that the dome hides its inner end.
  pic.PaintEachPixel(
      [](Vec2 p) {
        return Ellipse(p, {0.72f, 0.63f}, {0.22f, 0.055f});
      },
      Shade(blue, 0.7f));
  pic.Paint([](Vec2 p) { return Both(Circle(p, {0.45f, 0.63f}, 0.27f), p.y - 0.63f); }, blue);
  pic.Paint(
      [](Vec2 p) {
        return Segment(p, {0.45f, 0.37f}, {0.45f, 0.62f}, 0.015f);
      },
      Shade(blue, 0.8f));
  pic.Paint([](Vec2 p) { return Circle(p, {0.45f, 0.36f}, 0.035f); }, Shade(blue, 0.7f));
}

void Crown(Picture& pic) {
  constexpr Color gold{0.98f, 0.77f, 0.18f, 1};
  static const Vec2 body[] = {{0.2f, 0.72f}, {0.8f, 0.72f},  {0.8f, 0.38f}, {0.66f, 0.55f},
                              {0.5f, 0.3f},  {0.34f, 0.55f}, {0.2f, 0.38f}};
  pic.Paint([](Vec2 p) { return Polygon(p, body, 7); }, gold);
  // The balls sit on the three upper points of `body`; move them together.
  for (Vec2 tip : {Vec2(0.2f, 0.38f), Vec2(0.5f, 0.3f), Vec2(0.8f, 0.38f)})
    pic.Paint([tip](Vec2 p) { return Circle(p, tip, 0.04f); }, gold);
  pic.Paint([](Vec2 p) { return Box(p, {0.5f, 0.69f}, {0.3f, 0.03f}); }, Shade(gold, 0.8f));
  pic.Paint([](Vec2 p) { return Circle(p, {0.5f, 0.6f}, 0.05f); }, Color{0.85f, 0.1f, 0.25f, 1});
  for (float x : {0.33f, 0.67f})
    pic.Paint([x](Vec2 p) { return Circle(p, {x, 0.63f}, 0.035f); }, Color{0.2f, 0.5f, 0.95f, 1});
}

void PartyHat(Picture& pic) {
  static const Vec2 cone[] = {{0.5f, 0.16f}, {0.75f, 0.8f}, {0.25f, 0.8f}};
  pic.Paint([](Vec2 p) { return Polygon(p, cone, 3); }, Color{0.93f, 0.2f, 0.55f, 1});
  pic.Paint(
      [](Vec2 p) {
        // A stripe 0.06 high repeats every 0.16. Adding 10 keeps fmod's argument positive. At y =
        // 0.5 the remainder is 0.1, which gives 0.02 - 0.03 = -0.01, inside a stripe.
        float stripes = std::abs(std::fmod(p.y + 10.0f, 0.16f) - 0.08f) - 0.03f;
        // The overlap with the cone cuts the stripes off at its slanted sides.
        return Both(Polygon(p, cone, 3), stripes);
      },
      Color{1.0f, 0.85f, 0.2f, 1});
  pic.Paint([](Vec2 p) { return Circle(p, {0.5f, 0.16f}, 0.065f); }, Color{1, 1, 1, 1});
}

void CowboyHat(Picture& pic) {
  constexpr Color brown{0.58f, 0.37f, 0.18f, 1};
  pic.PaintEachPixel(
      [](Vec2 p) {
        return Ellipse(p, {0.5f, 0.66f}, {0.43f, 0.09f});
      },
      Shade(brown, 0.85f));
  pic.Paint([](Vec2 p) { return Box(p, {0.5f, 0.5f}, {0.2f, 0.17f}, 0.08f); }, brown);
  // A dent, lying wholly within the crown painted just before it.
  pic.PaintEachPixel(
      [](Vec2 p) {
        return Ellipse(p, {0.5f, 0.37f}, {0.08f, 0.03f});
      },
      Shade(brown, 0.7f));
  pic.Paint(
      [](Vec2 p) {
        return Box(p, {0.5f, 0.6f}, {0.2f, 0.03f});
      },
      Color{0.25f, 0.16f, 0.1f, 1});
}

void Beanie(Picture& pic) {
  constexpr Color knit{0.15f, 0.62f, 0.52f, 1};
  // Painted before the dome, whose top at y 0.35 covers the bobble's bottom at 0.385.
  pic.Paint([](Vec2 p) { return Circle(p, {0.5f, 0.3f}, 0.085f); }, Color{0.95f, 0.95f, 0.9f, 1});
  pic.Paint([](Vec2 p) { return Both(Circle(p, {0.5f, 0.64f}, 0.29f), p.y - 0.64f); }, knit);
  pic.Paint(
      [](Vec2 p) {
        return Box(p, {0.5f, 0.66f}, {0.31f, 0.075f}, 0.03f);
      },
      Shade(knit, 0.75f));
  pic.Paint(
      [](Vec2 p) {
        // The same trick across x: ribs 0.016 wide, one every 0.06.
        float ribs = std::abs(std::fmod(p.x + 10.0f, 0.06f) - 0.03f) - 0.008f;
        // This box is a little smaller than the cuff, leaving a plain margin round the ribs.
        return Both(Box(p, {0.5f, 0.66f}, {0.29f, 0.06f}), ribs);
      },
      Shade(knit, 0.6f));
}

// --- the rest ---

void GameIcon(Picture& pic, uint64_t hash) {
  // A hash of 1000 gives hue 280 / 360 and, as 1000 / 360 is 2, the star of case 2.
  Color back = FromHsv(static_cast<float>(hash % 360) / 360.0f, 0.65f, 0.88f);
  pic.Paint([](Vec2 p) { return Box(p, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.16f); }, back);
  constexpr Color white{1, 1, 1, 1};
  // The hue took the hash modulo 360; the symbol takes what is left.
  switch (hash / 360 % 5) {
    case 0:
      pic.Paint([](Vec2 p) { return Ring(p, {0.5f, 0.5f}, 0.22f, 0.08f); }, white);
      break;
    case 1: {
      static const Vec2 play[] = {{0.38f, 0.28f}, {0.74f, 0.5f}, {0.38f, 0.72f}};
      pic.Paint([](Vec2 p) { return Polygon(p, play, 3); }, white);
      break;
    }
    case 2:
      pic.Paint([](Vec2 p) { return Star(p, {0.5f, 0.52f}, 0.27f, 0.11f, 5); }, white);
      break;
    case 3: {
      static const Vec2 diamond[] = {{0.5f, 0.22f}, {0.76f, 0.5f}, {0.5f, 0.78f}, {0.24f, 0.5f}};
      pic.Paint([](Vec2 p) { return Polygon(p, diamond, 4); }, white);
      break;
    }
    default: {
      static const Vec2 bolt[] = {{0.56f, 0.2f}, {0.32f, 0.55f}, {0.48f, 0.55f},
                                  {0.42f, 0.8f}, {0.68f, 0.44f}, {0.52f, 0.44f}};
      pic.Paint([](Vec2 p) { return Polygon(p, bolt, 6); }, white);
      break;
    }
  }
}

void Coin(Picture& pic) {
  constexpr Color gold{0.98f, 0.77f, 0.18f, 1};
  pic.Paint([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.46f); }, Shade(gold, 0.8f));
  pic.Paint([](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.4f); }, gold);
  pic.Paint([](Vec2 p) { return Ring(p, {0.5f, 0.5f}, 0.31f, 0.03f); }, Shade(gold, 0.82f));
  pic.Paint(
      [](Vec2 p) {
        return Star(p, {0.5f, 0.52f}, 0.2f, 0.085f, 5);
      },
      Color{1.0f, 0.9f, 0.5f, 1});
}

constexpr Color kWood{0.62f, 0.38f, 0.17f, 1};
constexpr Color kBrass{0.98f, 0.8f, 0.25f, 1};

// Shared by both chests. Its brass bands stand at x 0.25 and 0.75, where LockedChest repeats them
// on the lid, so the two sets must move together.
void ChestBody(Picture& pic) {
  pic.Paint([](Vec2 p) { return Box(p, {0.5f, 0.63f}, {0.37f, 0.2f}, 0.03f); }, kWood);
  for (float x : {0.25f, 0.75f})
    pic.Paint([x](Vec2 p) { return Box(p, {x, 0.63f}, {0.035f, 0.2f}); }, kBrass);
}

void LockedChest(Picture& pic) {
  ChestBody(pic);
  pic.Paint([](Vec2 p) { return Box(p, {0.5f, 0.36f}, {0.39f, 0.12f}, 0.1f); }, Shade(kWood, 0.8f));
  for (float x : {0.25f, 0.75f})
    pic.Paint([x](Vec2 p) { return Box(p, {x, 0.37f}, {0.035f, 0.11f}); }, kBrass);
  pic.Paint([](Vec2 p) { return Box(p, {0.5f, 0.475f}, {0.38f, 0.015f}); }, Shade(kWood, 0.55f));
  pic.Paint(
      [](Vec2 p) {
        // Only the upper part of the ring is kept, as the shackle; the lock plate painted next
        // starts at y 0.48 and covers its cut ends at 0.5.
        return Both(Ring(p, {0.5f, 0.47f}, 0.055f, 0.025f), p.y - 0.5f);
      },
      Color{0.7f, 0.72f, 0.75f, 1});
  pic.Paint([](Vec2 p) { return Box(p, {0.5f, 0.55f}, {0.075f, 0.07f}, 0.015f); }, kBrass);
  pic.Paint([](Vec2 p) { return Circle(p, {0.5f, 0.545f}, 0.018f); }, Color{0.2f, 0.12f, 0.05f, 1});
}

void OpenChest(Picture& pic) {
  // The lid stands open behind the body, its inside dark.
  static const Vec2 lid[] = {{0.16f, 0.43f}, {0.84f, 0.43f}, {0.77f, 0.13f}, {0.23f, 0.13f}};
  pic.Paint([](Vec2 p) { return Polygon(p, lid, 4); }, Shade(kWood, 0.75f));
  static const Vec2 inside[] = {{0.21f, 0.41f}, {0.79f, 0.41f}, {0.73f, 0.17f}, {0.27f, 0.17f}};
  pic.Paint([](Vec2 p) { return Polygon(p, inside, 4); }, Color{0.3f, 0.17f, 0.07f, 1});
  ChestBody(pic);
  // The heap spans y 0.37 to 0.51, across the dark inside and the body's top edge at 0.43, so it
  // has to follow both.
  pic.PaintEachPixel([](Vec2 p) { return Ellipse(p, {0.5f, 0.44f}, {0.33f, 0.07f}); }, kBrass);
  for (Vec2 s : {Vec2(0.3f, 0.3f), Vec2(0.7f, 0.26f), Vec2(0.52f, 0.2f)})
    pic.Paint([s](Vec2 p) { return Star(p, s, 0.06f, 0.02f, 4); }, Color{1, 1, 0.85f, 1});
}

void Lettered(Picture& pic, std::string_view name, uint64_t hash) {
  // Tile and letter share this hue and differ in saturation and value: pale behind, dark in front.
  float hue = static_cast<float>(hash % 1000) / 1000.0f;
  pic.Paint(
      [](Vec2 p) {
        return Box(p, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.12f);
      },
      FromHsv(hue, 0.35f, 0.95f));
  // front() on an empty view is undefined, hence the question mark.
  char letter = name.empty() ? '?' : name.front();
  pic.Paint(
      [letter](Vec2 p) {
        return LetterDistance(letter, p, {0.5f, 0.5f}, {0.2f, 0.28f});
      },
      FromHsv(hue, 0.6f, 0.35f));
}

}  // namespace

Picture PaintNamedPicture(std::string_view name, int size) {
  using Painter = void (*)(Picture&);
  // Lambdas without captures convert to plain function pointers, which lets the table be
  // constexpr. A new picture needs a painter and a row here.
  static constexpr struct {
    std::string_view name;
    Painter paint;
  } kNamed[] = {
      {"cookie_circle", [](Picture& p) { Cookie(p, "circle"); }},
      {"cookie_triangle", [](Picture& p) { Cookie(p, "triangle"); }},
      {"cookie_star", [](Picture& p) { Cookie(p, "star"); }},
      {"cookie_umbrella", [](Picture& p) { Cookie(p, "umbrella"); }},
      {"hat_tophat", TopHat},
      {"hat_cap", Cap},
      {"hat_crown", Crown},
      {"hat_party", PartyHat},
      {"hat_cowboy", CowboyHat},
      {"hat_beanie", Beanie},
      {"coin", Coin},
      {"chest_locked", LockedChest},
      {"chest_open", OpenChest},
  };
  Picture pic(size, size);
  for (const auto& named : kNamed)
    if (named.name == name) {
      named.paint(pic);
      return pic;
    }
  // The whole name is hashed, prefix included.
  if (name.starts_with("game_"))
    GameIcon(pic, HashOf(name));
  else
    Lettered(pic, name, HashOf(name));
  return pic;
}

}  // namespace bf
