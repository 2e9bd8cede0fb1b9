#include "platform/gl/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace bf {

namespace {

constexpr float kPi = 3.14159265f;

void Quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  auto base = static_cast<uint16_t>(m.vertices.size());
  m.vertices.push_back({a, normal, {0, 1}});
  m.vertices.push_back({b, normal, {1, 1}});
  m.vertices.push_back({c, normal, {1, 0}});
  m.vertices.push_back({d, normal, {0, 0}});
  for (uint16_t i : {0, 1, 2, 0, 2, 3})
    m.indices.push_back(static_cast<uint16_t>(base + i));
}

Mesh Box() {
  Mesh m;
  const float h = 0.5f;
  Quad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
  Quad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
  Quad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
  Quad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
  Quad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
  Quad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
  return m;
}

// A profile turned about the y axis: points (radius, y) from the bottom up with their
// normals (outward, up); v runs up the profile.
struct ProfilePoint {
  float radius;
  float y;
  Vec2 normal;
};

void Lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  auto base = static_cast<uint16_t>(m.vertices.size());
  for (size_t i = 0; i < profile.size(); ++i) {
    const ProfilePoint& p = profile[i];
    float v = static_cast<float>(i) / static_cast<float>(profile.size() - 1);
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float a = u * 2 * kPi;
      Vec3 around{std::cos(a), 0, std::sin(a)};
      Vec3 normal = glm::normalize(around * p.normal.x + Vec3(0, p.normal.y, 0));
      m.vertices.push_back(
          {Vec3(around.x * p.radius, p.y, around.z * p.radius), normal, {u, 1 - v}});
    }
  }
  const int row = segments + 1;
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      auto a = static_cast<uint16_t>(base + i * row + s);
      auto b = static_cast<uint16_t>(a + row);
      for (uint16_t k : {a, static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(a + 1),
                         static_cast<uint16_t>(b + 1), b})
        m.indices.push_back(k);
    }
}

// A flat disc at height y facing `up` (+1) or down (−1), mapped flat on x and z so a picture
// on a cylinder's cap reads upright from above.
void Cap(Mesh& m, float y, float up, int segments) {
  auto center = static_cast<uint16_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, up, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    float a = static_cast<float>(s) / static_cast<float>(segments) * 2 * kPi;
    Vec3 p{std::cos(a) * 0.5f, y, std::sin(a) * 0.5f};
    m.vertices.push_back({p, {0, up, 0}, {p.x + 0.5f, 0.5f - p.z}});
  }
  // Wound as every other face, whichever way the cap looks.
  int next = up > 0 ? 2 : 1, previous = up > 0 ? 1 : 2;
  for (int s = 0; s < segments; ++s) {
    m.indices.push_back(center);
    m.indices.push_back(static_cast<uint16_t>(center + previous + s));
    m.indices.push_back(static_cast<uint16_t>(center + next + s));
  }
}

// Half an ellipsoid of horizontal radius 0.5 and height `height` from `baseY`, up (+1) or
// down (−1), as profile points from the side upward or downward.
void Dome(std::vector<ProfilePoint>& out, float baseY, float height, float dir, bool fromPole,
          int segments) {
  const int steps = std::max(2, segments / 4);
  for (int i = 0; i <= steps; ++i) {
    int k = fromPole ? steps - i : i;
    float a = static_cast<float>(k) / steps * kPi * 0.5f;  // 0 at the side, π/2 at the pole
    float r = 0.5f * std::cos(a);
    float y = baseY + dir * height * std::sin(a);
    // The ellipsoid's normal: the gradient of (r/0.5)² + (y/height)².
    Vec2 normal = glm::normalize(Vec2(std::cos(a) / 0.5f, dir * std::sin(a) / height));
    out.push_back({r, y, normal});
  }
}

Mesh Sphere(int segments) {
  Mesh m;
  std::vector<ProfilePoint> profile;
  const int rings = segments / 2;
  for (int i = 0; i <= rings; ++i) {
    float a = -kPi * 0.5f + kPi * static_cast<float>(i) / rings;
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), {std::cos(a), std::sin(a)}});
  }
  Lathe(m, profile, segments);
  return m;
}

Mesh Cylinder(int segments) {
  Mesh m;
  Lathe(m, {{0.5f, -0.5f, {1, 0}}, {0.5f, 0.5f, {1, 0}}}, segments);
  Cap(m, 0.5f, 1, segments);
  Cap(m, -0.5f, -1, segments);
  return m;
}

Mesh Capsule(int segments) {
  Mesh m;
  std::vector<ProfilePoint> profile;
  Dome(profile, -0.25f, 0.25f, -1, true, segments);
  Dome(profile, 0.25f, 0.25f, 1, false, segments);
  Lathe(m, profile, segments);
  return m;
}

}  // namespace

bool IsRound(Primitive primitive) {
  return primitive == Primitive::Sphere || primitive == Primitive::Capsule ||
         primitive == Primitive::Cylinder;
}

int SegmentsFor(float radiusPixels, float leeway) {
  // A chord of a circle of radius R over the angle 2π/n lies R(1 − cos(π/n)) inside it: the
  // fewest segments that keep that within the leeway.
  if (radiusPixels <= leeway) return kRoundSegments.front();
  float needed = kPi / std::acos(1 - leeway / radiusPixels);
  for (int segments : kRoundSegments)
    if (static_cast<float>(segments) >= needed) return segments;
  return kRoundSegments.back();
}

Mesh BuildDiscSquareMesh() {
  Mesh m;
  const float h = 0.5f;
  Quad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
  for (MeshVertex& v : m.vertices)
    v.uv = Vec2(v.position.x, v.position.z) * 2.0f;
  return m;
}

Mesh BuildPrimitiveMesh(Primitive primitive, int segments) {
  switch (primitive) {
    case Primitive::Box:
      return Box();
    case Primitive::Sphere:
      return Sphere(segments);
    case Primitive::Capsule:
      return Capsule(segments);
    case Primitive::Cylinder:
      return Cylinder(segments);
    case Primitive::Plane: {
      Mesh m;
      Quad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
      return m;
    }
    case Primitive::Quad: {
      Mesh m;
      Quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
      return m;
    }
  }
  return {};
}

}  // namespace bf
