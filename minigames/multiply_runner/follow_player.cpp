#include "minigames/multiply_runner/follow_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/anim/animator.h"
#include "platform/core/clock.h"
#include "platform/physics/rigidbody.h"

namespace bf {

namespace {

// The arc cosine as a polynomial in x times sqrt(1 - x), within 2e-8 radians of the true one
// over [-1, 1]: the library's call is a fifth of a crowd's steering.
float ArcCosine(float x) {
  float a = std::abs(x);
  float p = -0.0012624911f;
  for (float c : {0.0066700901f, -0.0170881256f, 0.0308918810f, -0.0501743046f, 0.0889789874f,
                  -0.2145988016f, 1.5707963050f})
    p = p * a + c;
  float angle = std::sqrt(1 - a) * p;
  return x < 0 ? std::numbers::pi_v<float> - angle : angle;
}

// Sine and cosine of an angle within a quarter turn of zero by their series (to float's
// precision there), of any other by the library.
void SineCosine(float x, float& sine, float& cosine) {
  if (std::abs(x) > std::numbers::pi_v<float> / 4) {
    sine = std::sin(x);
    cosine = std::cos(x);
    return;
  }
  float x2 = x * x;
  sine = x * (1 + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 / 362880))));
  cosine = 1 + x2 * (-0.5f + x2 * (1.0f / 24 + x2 * (-1.0f / 720 + x2 / 40320)));
}

}  // namespace

Vec3 SlerpPositions(const Vec3& a, const Vec3& b, float t) {
  float la = glm::length(a);
  float lb = glm::length(b);
  // A direction from the origin itself is none: go straight.
  if (la < 1e-6f || lb < 1e-6f) return glm::mix(a, b, t);
  Vec3 ua = a / la;
  Vec3 ub = b / lb;
  float cosine = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
  float angle = ArcCosine(cosine);
  float length = la + (lb - la) * t;
  if (angle < 1e-5f) return ua * length;
  // Straight across the origin there is no plane to turn in: go straight.
  float sine = std::sqrt(1 - cosine * cosine);
  if (sine < 1e-6f) return glm::mix(a, b, t);
  // sin((1 - t)θ) ua + sin(tθ) ub, with sin((1 - t)θ) = sin θ cos tθ − cos θ sin tθ; the
  // common 1 / sin θ goes with the normalising. A crowd does this every step: one sine and
  // cosine of one angle, not three sines.
  float sinAlong = 0;
  float cosAlong = 1;
  SineCosine(t * angle, sinAlong, cosAlong);
  Vec3 direction = (sine * cosAlong - cosine * sinAlong) * ua + sinAlong * ub;
  return glm::normalize(direction) * length;
}

void FollowPlayer::OnFirstFrame() {
  charRigidbody = Ref<Rigidbody>(Object().Get<Rigidbody>());
  animator_ = Ref<Animator>(Object().Get<Animator>());
}

void FollowPlayer::NewFixedUpdate() {
  if (!running && !runningSet_) {
    if (!animator_) animator_ = Ref<Animator>(Object().Get<Animator>());
    if (Animator* a = animator_.Get()) a->SetBool("running", true);
    runningSet_ = true;
  }
  SceneObject* target = Target.Get();
  if (!target) return;
  Vec3 at = GetTransform().Position();
  Vec3 to = target->GetTransform().Position();
  if (glm::distance(at, to) <= kNear) return;
  if (!charRigidbody) charRigidbody = Ref<Rigidbody>(Object().Get<Rigidbody>());
  if (Rigidbody* body = charRigidbody.Get())
    body->MovePosition(SlerpPositions(at, to, 2 * GetClock().PhysicsStep()));
}

}  // namespace bf
