#include "minigames/multiply_runner/slerp_positions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bf {

namespace {

// The arc cosine as a polynomial in x times sqrt(1 - x), within 2e-8 radians of the true one
// over [-1, 1]: the library's call is a fifth of a crowd's steering.
constexpr float kArcCosine[] = {-0.0012624911f, 0.0066700901f, -0.0170881256f, 0.0308918810f,
                                -0.0501743046f, 0.0889789874f, -0.2145988016f, 1.5707963050f};

float ArcCosine(float x) {
  float a = std::abs(x);
  float p = kArcCosine[0];
  for (size_t i = 1; i < std::size(kArcCosine); ++i)
    p = p * a + kArcCosine[i];
  float angle = std::sqrt(1 - a) * p;
  return x < 0 ? std::numbers::pi_v<float> - angle : angle;
}

// Past a quarter turn the series below lose float's precision: the library's sine and cosine.
constexpr float kSeriesReach = std::numbers::pi_v<float> / 4;

// Sine and cosine of an angle within a quarter turn of zero by their series (to float's
// precision there), of any other by the library.
void SineCosine(float x, float& sine, float& cosine) {
  if (std::abs(x) > kSeriesReach) {
    sine = std::sin(x);
    cosine = std::cos(x);
    return;
  }
  float x2 = x * x;
  sine = x * (1 + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 / 362880))));
  cosine = 1 + x2 * (-0.5f + x2 * (1.0f / 24 + x2 * (-1.0f / 720 + x2 / 40320)));
}

#if defined(__SSE2__)

// Four positions, one lane each.
struct Lanes {
  __m128 x, y, z;
};

Lanes Load(const Vec3* v) {
  return {_mm_setr_ps(v[0].x, v[1].x, v[2].x, v[3].x), _mm_setr_ps(v[0].y, v[1].y, v[2].y, v[3].y),
          _mm_setr_ps(v[0].z, v[1].z, v[2].z, v[3].z)};
}

__m128 Dot(const Lanes& a, const Lanes& b) {
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.x, b.x), _mm_mul_ps(a.y, b.y)), _mm_mul_ps(a.z, b.z));
}

Lanes Times(const Lanes& v, __m128 s) {
  return {_mm_mul_ps(v.x, s), _mm_mul_ps(v.y, s), _mm_mul_ps(v.z, s)};
}

// Per lane: `yes` where the mask is set, else `no`.
__m128 Select(__m128 mask, __m128 yes, __m128 no) {
  return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

Lanes Select(__m128 mask, const Lanes& yes, const Lanes& no) {
  return {Select(mask, yes.x, no.x), Select(mask, yes.y, no.y), Select(mask, yes.z, no.z)};
}

__m128 Abs(__m128 v) {
  return _mm_andnot_ps(_mm_set1_ps(-0.0f), v);
}

// The scalar form's main path in four lanes; the lanes it leaves (a point at the origin, the
// opposite direction, a turn past the series' reach) are done by the scalar form.
void SlerpFour(const Vec3* from, const Vec3* to, float t, Vec3* out) {
  const __m128 one = _mm_set1_ps(1);
  const __m128 tt = _mm_set1_ps(t);
  Lanes a = Load(from);
  Lanes b = Load(to);
  __m128 la = _mm_sqrt_ps(Dot(a, a));
  __m128 lb = _mm_sqrt_ps(Dot(b, b));
  Lanes ua{_mm_div_ps(a.x, la), _mm_div_ps(a.y, la), _mm_div_ps(a.z, la)};
  Lanes ub{_mm_div_ps(b.x, lb), _mm_div_ps(b.y, lb), _mm_div_ps(b.z, lb)};
  __m128 cosine = _mm_min_ps(_mm_max_ps(Dot(ua, ub), _mm_set1_ps(-1)), one);

  __m128 negative = _mm_cmplt_ps(cosine, _mm_setzero_ps());
  __m128 abs = Abs(cosine);
  __m128 p = _mm_set1_ps(kArcCosine[0]);
  for (size_t i = 1; i < std::size(kArcCosine); ++i)
    p = _mm_add_ps(_mm_mul_ps(p, abs), _mm_set1_ps(kArcCosine[i]));
  __m128 angle = _mm_mul_ps(_mm_sqrt_ps(_mm_sub_ps(one, abs)), p);
  __m128 turned = _mm_sub_ps(_mm_set1_ps(std::numbers::pi_v<float>), angle);
  angle = Select(negative, turned, angle);

  __m128 length = _mm_add_ps(la, _mm_mul_ps(_mm_sub_ps(lb, la), tt));
  __m128 sine = _mm_sqrt_ps(_mm_sub_ps(one, _mm_mul_ps(cosine, cosine)));

  __m128 x = _mm_mul_ps(tt, angle);
  __m128 x2 = _mm_mul_ps(x, x);
  // c + x2 (inner), as the scalar series nest their terms.
  auto term = [&](__m128 inner, float c) {
    return _mm_add_ps(_mm_set1_ps(c), _mm_mul_ps(x2, inner));
  };
  __m128 sinLast = _mm_add_ps(_mm_set1_ps(-1.0f / 5040), _mm_div_ps(x2, _mm_set1_ps(362880)));
  __m128 sinAlong = _mm_mul_ps(x, term(term(term(sinLast, 1.0f / 120), -1.0f / 6), 1));
  __m128 cosLast = _mm_add_ps(_mm_set1_ps(-1.0f / 720), _mm_div_ps(x2, _mm_set1_ps(40320)));
  __m128 cosAlong = term(term(term(cosLast, 1.0f / 24), -0.5f), 1);

  __m128 across = _mm_sub_ps(_mm_mul_ps(sine, cosAlong), _mm_mul_ps(cosine, sinAlong));
  Lanes d{_mm_add_ps(_mm_mul_ps(across, ua.x), _mm_mul_ps(sinAlong, ub.x)),
          _mm_add_ps(_mm_mul_ps(across, ua.y), _mm_mul_ps(sinAlong, ub.y)),
          _mm_add_ps(_mm_mul_ps(across, ua.z), _mm_mul_ps(sinAlong, ub.z))};
  Lanes moved = Times(Times(d, _mm_div_ps(one, _mm_sqrt_ps(Dot(d, d)))), length);
  // Far from the origin most followers chase a target along their own direction from it (to
  // float's precision): the direction stays and only the length changes.
  __m128 straight = _mm_cmplt_ps(angle, _mm_set1_ps(1e-5f));
  moved = Select(straight, Times(ua, length), moved);

  __m128 tiny = _mm_set1_ps(1e-6f);
  __m128 leftOver = _mm_or_ps(_mm_cmplt_ps(la, tiny), _mm_cmplt_ps(lb, tiny));
  __m128 turnLeftOver =
      _mm_or_ps(_mm_cmplt_ps(sine, tiny), _mm_cmpgt_ps(Abs(x), _mm_set1_ps(kSeriesReach)));
  leftOver = _mm_or_ps(leftOver, _mm_andnot_ps(straight, turnLeftOver));
  int scalar = _mm_movemask_ps(leftOver);
  alignas(16) float mx[4], my[4], mz[4];
  _mm_store_ps(mx, moved.x);
  _mm_store_ps(my, moved.y);
  _mm_store_ps(mz, moved.z);
  for (int i = 0; i < 4; ++i)
    out[i] = scalar & (1 << i) ? SlerpPositions(from[i], to[i], t) : Vec3(mx[i], my[i], mz[i]);
}

#endif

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

void SlerpPositions(std::span<const Vec3> from, std::span<const Vec3> to, float t,
                    std::span<Vec3> out) {
  size_t n = std::min({from.size(), to.size(), out.size()});
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4)
    SlerpFour(&from[i], &to[i], t, &out[i]);
#endif
  for (; i < n; ++i)
    out[i] = SlerpPositions(from[i], to[i], t);
}

}  // namespace bf
