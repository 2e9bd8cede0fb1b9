#include "characters/figure_poses.h"

#include <algorithm>
#include <cmath>

namespace bf::figure {

namespace {

constexpr float kTau = 6.28318531f;
constexpr float kDegrees = 0.0174532925f;

// A joint's angles in degrees about its bone's axes, applied as the engine applies Euler
// angles (z, then x, then y). For the torso and the head +x leans forward; for the limbs,
// which hang down, the helpers below say forward, outward and bend instead.
struct Joint {
  float x = 0, y = 0, z = 0;
};

Joint Lean(float forward, float twist = 0, float tilt = 0) {
  return {forward, twist, tilt};
}
// A limb of side -1 (left, towards −x) or +1 (right): swung forward, and spread out sideways.
Joint Limb(float side, float forward, float outward = 0, float twist = 0) {
  return {-forward, twist, side * outward};
}
// A knee bends the shin backwards, an elbow brings the forearm forward.
Joint Knee(float bend) {
  return {bend, 0, 0};
}
Joint Elbow(float bend, float inward = 0, float side = 1) {
  return {-bend, 0, -side * inward};
}

// Everything a pose sets. Index 0 of the pairs is the left side, 1 the right.
struct FigurePose {
  Vec3 hipsShift{0, 0, 0};
  Joint hips, torso, head;
  Joint upperArm[2], forearm[2], thigh[2], shin[2];
};

constexpr float kSide[2] = {-1, 1};

// The joint's rotation: y · x · z from the half angles, with no sine or cosine for an axis
// not in use (most joints turn about one).
Quat ToQuat(const Joint& j) {
  auto half = [](float degrees, float& c, float& s) {
    if (degrees == 0) {
      c = 1;
      s = 0;
      return;
    }
    float r = degrees * (kDegrees / 2);
    c = std::cos(r);
    s = std::sin(r);
  };
  float cx, sx, cy, sy, cz, sz;
  half(j.x, cx, sx);
  half(j.y, cy, sy);
  half(j.z, cz, sz);
  return Quat(cx * cy * cz + sx * sy * sz, sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz,
              cx * cy * sz - sx * sy * cz);
}

void Apply(Rig& rig, const FigurePose& p) {
  rig.Shift(kHips, p.hipsShift);
  rig.Turn(kHips, ToQuat(p.hips));
  rig.Turn(kTorso, ToQuat(p.torso));
  rig.Turn(kHead, ToQuat(p.head));
  for (int s = 0; s < 2; ++s) {
    rig.Turn(kUpperArmL + s, ToQuat(p.upperArm[s]));
    rig.Turn(kForearmL + s, ToQuat(p.forearm[s]));
    rig.Turn(kThighL + s, ToQuat(p.thigh[s]));
    rig.Turn(kShinL + s, ToQuat(p.shin[s]));
  }
}

float Clamp01(float x) {
  return std::clamp(x, 0.0f, 1.0f);
}
float Smooth(float x) {
  x = Clamp01(x);
  return x * x * (3 - 2 * x);
}
float Wave(float t, float period, float phase = 0) {
  return std::sin(kTau * (t / period + phase));
}

// A curve through (time, value) keys, eased between them and held past the ends.
struct Key {
  float t, v;
};
template <size_t N>
float Curve(float t, const Key (&keys)[N]) {
  if (t <= keys[0].t) return keys[0].v;
  for (size_t i = 1; i < N; ++i)
    if (t < keys[i].t) {
      float u = Smooth((t - keys[i - 1].t) / (keys[i].t - keys[i - 1].t));
      return keys[i - 1].v + (keys[i].v - keys[i - 1].v) * u;
    }
  return keys[N - 1].v;
}

Joint Mix(const Joint& a, const Joint& b, float k) {
  return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k};
}
FigurePose Mix(const FigurePose& a, const FigurePose& b, float k) {
  FigurePose m;
  m.hipsShift = a.hipsShift + (b.hipsShift - a.hipsShift) * k;
  m.hips = Mix(a.hips, b.hips, k);
  m.torso = Mix(a.torso, b.torso, k);
  m.head = Mix(a.head, b.head, k);
  for (int s = 0; s < 2; ++s) {
    m.upperArm[s] = Mix(a.upperArm[s], b.upperArm[s], k);
    m.forearm[s] = Mix(a.forearm[s], b.forearm[s], k);
    m.thigh[s] = Mix(a.thigh[s], b.thigh[s], k);
    m.shin[s] = Mix(a.shin[s], b.shin[s], k);
  }
  return m;
}

// How far below the hips the lower sole is, from the hips' lean and each leg's hip and knee
// angles; the lengths are the figure's (hip joint, thigh, shin to the sole).
float Reach(const FigurePose& p) {
  float reach = 0;
  for (int s = 0; s < 2; ++s) {
    float thigh = p.hips.x + p.thigh[s].x;
    float shin = thigh + p.shin[s].x;
    reach =
        std::max(reach, 0.05f * std::cos(p.hips.x * kDegrees) + 0.42f * std::cos(thigh * kDegrees) +
                            0.45f * std::cos(shin * kDegrees));
  }
  return reach;
}
// The hips' drop that keeps the lower foot on the ground.
float Planted(const FigurePose& p) {
  return Reach(p) - kHipHeight;
}

// Standing at ease: arms a little away from the body, elbows soft.
FigurePose Standing() {
  FigurePose p;
  for (int s = 0; s < 2; ++s) {
    p.upperArm[s] = Limb(kSide[s], 0, 7);
    p.forearm[s] = Elbow(10);
    p.thigh[s] = Limb(kSide[s], 0, 3);
  }
  return p;
}

// A held pose, struck quickly from standing.
void Strike(Rig& rig, const PoseInput& in, const FigurePose& target) {
  Apply(rig, Mix(Standing(), target, Smooth(in.time / kPoseSettles)));
}

}  // namespace

void PoseIdle(Rig& rig, const PoseInput& in) {
  // Breathing and a slow look around, so a crowd that waits still looks alive.
  float breath = Wave(in.time, 3.2f);
  FigurePose p = Standing();
  p.torso = Lean(1.5f * breath);
  p.head = Lean(-breath, 4 * Wave(in.time, 6.4f));
  for (int s = 0; s < 2; ++s)
    p.upperArm[s] = Limb(kSide[s], 0, 7 + 1.5f * breath);
  Apply(rig, p);
}

void PoseRunning(Rig& rig, const PoseInput& in) {
  constexpr float kStride = 0.6f;
  float phase = kTau * in.time / kStride;
  float swing = std::sin(phase);
  FigurePose p;
  p.hipsShift = {0, -0.03f + 0.05f * std::abs(std::cos(phase)), 0};
  p.hips = Lean(0, 6 * swing);
  p.torso = Lean(12, -12 * swing);
  p.head = Lean(-8);
  for (int s = 0; s < 2; ++s) {
    // The right side runs half a stride behind the left; each arm swings against its leg.
    float legSwing = s == 0 ? swing : -swing;
    float lift = std::max(0.0f, std::sin(phase + 2.2f + (s == 0 ? 0.0f : kTau / 2)));
    p.thigh[s] = Limb(kSide[s], 40 * legSwing, 3);
    p.shin[s] = Knee(12 + 70 * lift);
    p.upperArm[s] = Limb(kSide[s], -38 * legSwing, 10);
    p.forearm[s] = Elbow(85);
  }
  Apply(rig, p);
}

void PoseDeath(Rig& rig, const PoseInput& in) {
  float t = in.time;
  // Falls backwards over the heels, faster and faster, bounces once and lies on its back.
  float fall = Clamp01(t / 0.55f);
  fall *= fall;
  float bounce = t > 0.55f && t < 0.8f ? std::sin((t - 0.55f) / 0.25f * kTau / 2) : 0.0f;
  float angle = -90 * fall + 7 * bounce;
  float radians = angle * kDegrees;
  FigurePose p;
  // The hips swing about the feet and come to rest a body's thickness above the ground.
  p.hipsShift = {0, 0.14f + (kHipHeight - 0.14f) * std::cos(radians) - kHipHeight,
                 kHipHeight * std::sin(radians)};
  p.hips = Lean(angle);
  p.head = Lean(Curve(t, {{0, 0}, {0.3f, 28}, {0.6f, -12}, {0.9f, -4}}), 0,
                Curve(t, {{0.5f, 0}, {0.9f, 18}}));
  const Key armForward[] = {{0, 0}, {0.35f, 70}, {0.6f, 25}, {0.9f, 15}};
  const Key armOut[] = {{0, 6}, {0.5f, 45}, {0.9f, 80}};
  const Key knee[] = {{0, 0}, {0.25f, 45}, {0.6f, 10}, {0.9f, 20}};
  for (int s = 0; s < 2; ++s) {
    p.upperArm[s] = Limb(kSide[s], Curve(t, armForward), Curve(t, armOut));
    p.forearm[s] = Elbow(s == 0 ? 35 : 15);
    p.thigh[s] = Limb(kSide[s], Curve(t, knee) * (s == 0 ? 0.6f : 0.2f), 10);
    p.shin[s] = Knee(Curve(t, knee) * (s == 0 ? 1.0f : 0.3f));
  }
  Apply(rig, p);
}

void PoseDance(Rig& rig, const PoseInput& in) {
  constexpr float kHop = 0.5f;
  constexpr float kBar = 4.0f;
  float t = in.time;
  // The horse-riding dance: a hop from foot to foot on bent knees, hands crossed on the reins
  // in front, and in the second half of every bar the right hand twirls a lasso overhead.
  float side = std::sin(kTau / 2 * t / kHop);
  float hop = std::abs(side);
  float bar = std::fmod(t, kBar);
  float lasso = Smooth((bar - 2) / 0.25f) * (1 - Smooth((bar - 3.75f) / 0.25f));
  FigurePose p;
  p.hips = Lean(0, 0, -4 * side);
  p.torso = Lean(8, 0, 4 * side);
  p.head = Lean(6 * hop - 4, 0, -3 * side);
  for (int s = 0; s < 2; ++s) {
    float lift = std::max(0.0f, s == 0 ? side : -side);
    p.thigh[s] = Limb(kSide[s], 32 + 25 * lift, 10);
    p.shin[s] = Knee(55 + 30 * lift);
    p.upperArm[s] = Limb(kSide[s], 55 + 8 * hop, -22);
    p.forearm[s] = Elbow(70, 25, kSide[s]);
  }
  Joint overhead = Limb(1, 10, 165);
  Joint twirl{-45, 360 * t / kHop, 0};
  p.upperArm[1] = Mix(p.upperArm[1], overhead, lasso);
  p.forearm[1] = Mix(p.forearm[1], twirl, lasso);
  // The foot that is down stays down; the hop lifts the whole figure a little.
  p.hipsShift = {0.06f * side, Planted(p) + 0.08f * hop, 0};
  Apply(rig, p);
}

void PoseArmsUp(Rig& rig, const PoseInput& in) {
  FigurePose p;
  p.torso = Lean(-4);
  p.head = Lean(-14);
  for (int s = 0; s < 2; ++s) {
    p.upperArm[s] = Limb(kSide[s], 10, 145);
    p.forearm[s] = Elbow(10);
    p.thigh[s] = Limb(kSide[s], 0, 10);
  }
  Strike(rig, in, p);
}

void PoseOneLeg(Rig& rig, const PoseInput& in) {
  FigurePose p;
  p.torso = Lean(6);
  p.head = Lean(0, 12);
  for (int s = 0; s < 2; ++s)
    p.upperArm[s] = Limb(kSide[s], 0, 88);
  p.thigh[0] = Limb(-1, 75);
  p.shin[0] = Knee(95);
  p.thigh[1] = Limb(1, 0, 2);
  Strike(rig, in, p);
}

void PosePointing(Rig& rig, const PoseInput& in) {
  FigurePose p;
  p.hipsShift = {0.03f, 0, 0};
  p.torso = Lean(0, 0, 6);
  p.head = Lean(-10, 0, 8);
  p.upperArm[1] = Limb(1, 25, 150);
  p.upperArm[0] = Limb(-1, -15, 45);
  p.forearm[0] = Elbow(20, 95, -1);
  p.thigh[0] = Limb(-1, 0, 2);
  p.thigh[1] = Limb(1, 0, 15);
  Strike(rig, in, p);
}

void PoseJump(Rig& rig, const PoseInput& in) {
  float t = in.time;
  const Key crouchKeys[] = {{0, 0},        {0.4f, 1},     {0.5f, 0.1f}, {1.2f, 0.1f},
                            {1.3f, 0.85f}, {1.45f, 0.6f}, {1.7f, 0}};
  float crouch = Curve(t, crouchKeys);
  float air = Clamp01((t - 0.5f) / 0.75f);
  float height = 4 * 0.85f * air * (1 - air);
  float tuck = std::sin(air * kTau / 2);
  const Key armKeys[] = {{0, 0}, {0.4f, -45}, {0.55f, 150}, {1.1f, 120}, {1.3f, 30}, {1.7f, 0}};
  FigurePose p;
  p.torso = Lean(5 + 30 * crouch);
  p.head = Lean(-20 * crouch);
  for (int s = 0; s < 2; ++s) {
    p.thigh[s] = Limb(kSide[s], 50 * crouch + 45 * tuck, 4);
    p.shin[s] = Knee(90 * crouch + 70 * tuck);
    p.upperArm[s] = Limb(kSide[s], Curve(t, armKeys), 12);
    p.forearm[s] = Elbow(20);
  }
  // On the ground the feet stay planted; in the air the tucked legs rise with the body.
  bool flying = air > 0 && air < 1;
  p.hipsShift = {0, flying ? height : Planted(p), -0.05f * crouch};
  Apply(rig, p);
}

void PosePushing(Rig& rig, const PoseInput& in) {
  float direction = std::clamp(in.Float(kDirectionParameter), -1.0f, 1.0f);
  float lean = 12 + 25 * direction;
  float radians = lean * kDegrees;
  float step = 16 * std::abs(direction) * Wave(in.time, 0.7f) * (direction < 0 ? -1.0f : 1.0f);
  FigurePose p;
  p.hips = Lean(lean);
  p.torso = Lean(5);
  p.head = Lean(-0.8f * (lean + 5));
  for (int s = 0; s < 2; ++s) {
    float stride = s == 0 ? step : -step;
    // Arms level with the shoulders whatever the lean, hands on the wall in front.
    p.upperArm[s] = Limb(kSide[s], 80 + lean + 5, -8);
    p.forearm[s] = Elbow(25);
    p.thigh[s] = Limb(kSide[s], (s == 0 ? 22 : -8) + stride, 4);
    p.shin[s] = Knee(28 + std::max(0.0f, stride));
  }
  // The whole body leans from the feet, which stay on the ground behind it.
  p.hipsShift = {0, Planted(p), 0.45f * std::sin(radians)};
  Apply(rig, p);
}

void PosePulling(Rig& rig, const PoseInput& in) {
  float tug = Wave(in.time, 1.2f);
  FigurePose p;
  p.hips = Lean(-18 - 4 * tug);
  p.torso = Lean(-10);
  p.head = Lean(14);
  for (int s = 0; s < 2; ++s) {
    p.thigh[s] = Limb(kSide[s], 25 + 4 * tug, 6);
    p.shin[s] = Knee(50);
    p.upperArm[s] = Limb(kSide[s], 30 - 8 * tug, -14);
    p.forearm[s] = Elbow(30);
  }
  // One foot braced ahead of the other.
  p.thigh[0].x -= 12;
  p.hipsShift = {0, Planted(p), -0.1f - 0.04f * tug};
  Apply(rig, p);
}

}  // namespace bf::figure
