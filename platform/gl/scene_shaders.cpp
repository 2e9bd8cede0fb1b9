#include "platform/gl/scene_shaders.h"

#include "platform/core/math.h"

namespace bf {

namespace {

// What every shape carries (the rows of its placement, its normals' matrix, its colour, a value
// of its own: lit or not, or a shell's width; and for a round part drawn as a quad, the quad on
// screen and the ellipsoid it may hold too), after the mesh's position.
constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iValue;
layout(location = 11) in vec4 iQuad;
layout(location = 12) in vec2 iAcross;
layout(location = 13) in vec3 iNestedMiddle;
layout(location = 14) in vec3 iNestedSize;
layout(location = 15) in vec4 iNestedColor;
)";

// Shapes of flat faces (boxes, planes, quads) have one normal a face, so their light is worked
// out once a vertex and handed on unchanged: the same light, and a large ground costs a
// software renderer much less per pixel. Round shapes are lit per pixel.
constexpr const char* kVertex = R"(
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
#ifdef FACETED
flat out float vLight;
#else
out vec3 vNormal;
flat out float vLit;
#endif
out vec2 vUv;
flat out vec4 vColor;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  // Normalised here rather than per pixel: the primitives are fine enough that the
  // interpolated normals stay within a fraction of a percent of unit length.
  vec3 normal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
#ifdef FACETED
  vLight = mix(1.0, 0.5 + 0.6 * max(dot(normal, -uLightDirection), 0.0), iValue);
#else
  vNormal = normal;
  vLit = iValue;
#endif
  vUv = aUv;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

// Pictures are optional: without one the shader never samples and never discards, which
// keeps the early depth test (and a software renderer's time) for the plain shapes. Full
// precision throughout: software renderers emulate the lower one at a cost.
constexpr const char* kFragment = R"(
precision highp float;
#ifdef FACETED
flat in float vLight;
#else
in vec3 vNormal;
flat in float vLit;
#endif
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform float uCutout;
out vec4 outColor;
void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  vec4 texel = texture(uTexture, vUv);
  // Textures are premultiplied; lighting wants the plain colour back.
  base *= vec4(texel.a > 0.0 ? texel.rgb / texel.a : vec3(0.0), texel.a);
  if (base.a < uCutout) discard;
#endif
#ifdef DISC
  // The square's sides are at ±1: the pixels beyond the disc it holds are none of it. The depth
  // test still comes first, as the square lies where its disc does.
  if (dot(vUv, vUv) > 1.0) discard;
#endif
#ifdef FACETED
  float light = vLight;
#else
  float diffuse = max(dot(vNormal, -uLightDirection), 0.0);
  float light = mix(1.0, 0.5 + 0.6 * diffuse, vLit);
#endif
  outColor = vec4(base.rgb * light * base.a, base.a);
}
)";

// The shell: the shape pushed out on screen along its outward direction, a constant width in
// canvas units (the instance's value). The direction comes from the vertex's position
// rather than its normal, so a box's shell stays closed at its edges.
constexpr const char* kOutlineVertex = R"(
uniform mat4 uViewProjection;
flat out vec4 vColor;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec4 clip = uViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
  vec3 outward = mat3(iNormal0, iNormal1, iNormal2) * normalize(aPosition + vec3(1e-5));
  vec2 screen = (uViewProjection * vec4(outward, 0.0)).xy * vec2(1080.0, 1920.0);
  float len = length(screen);
  vec2 dir = len > 1e-6 ? screen / len : vec2(0.0);
  clip.xy += dir * iValue * 2.0 / vec2(1080.0, 1920.0) * clip.w;
  vColor = iColor;
  gl_Position = clip;
}
)";

constexpr const char* kOutlineFragment = R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 outColor;
void main() {
  outColor = vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

// A round part drawn as a screen-facing quad: the rectangle of its outline on screen, at the
// depth of its centre. Every pixel carries the eye and the direction from it through the pixel
// in the part's own space (the quad's w is 1, and the direction, a point under the pixel taken
// homogeneously less the eye as far, is linear on screen, so it interpolates exactly), and the
// rows that give the depth of a point of that space.
constexpr const char* kQuadVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
flat out vec3 vEye;
out vec3 vRay;
flat out vec4 vDepthZ;
flat out vec4 vDepthW;
flat out mat3 vNormals;
flat out vec4 vColor;
flat out float vLit;
#ifdef NESTED
flat out vec3 vNestedMiddle;
flat out vec3 vNestedShrink;
flat out vec4 vNestedColor;
#endif
void main() {
#ifdef NESTED
  vNestedMiddle = iNestedMiddle;
  vNestedShrink = 1.0 / iNestedSize;
  vNestedColor = iNestedColor;
#endif
  mat4 toClip = uViewProjection * transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
  vec2 corner = iQuad.xy + aPosition.x * iQuad.zw + aPosition.y * iAcross;
  float z = clamp(toClip[3].z / toClip[3].w, -0.999, 0.999);
  // The inverse of the placement's linear part is the transpose of the normals' matrix.
  vNormals = mat3(iNormal0, iNormal1, iNormal2);
  mat3 toOwn = transpose(vNormals);
  vec3 origin = vec3(iRow0.w, iRow1.w, iRow2.w);
  vec4 through = uInverseViewProjection * vec4(corner, z, 1.0);
  vEye = toOwn * (uEye - origin);
  // Times the sign of its w, which a negative w would turn round; the sign is one over the
  // whole quad, so the direction stays linear on screen.
  vRay = (toOwn * (through.xyz - origin * through.w) - vEye * through.w) * sign(through.w);
  vDepthZ = vec4(toClip[0].z, toClip[1].z, toClip[2].z, toClip[3].z);
  vDepthW = vec4(toClip[0].w, toClip[1].w, toClip[2].w, toClip[3].w);
  vColor = iColor;
  vLit = iValue;
  gl_Position = vec4(corner, z, 1.0);
}
)";

// The ray from the eye through the pixel against the unit primitive in its own space, so a part
// scaled unevenly is as exact as any: the nearest point hit, its normal, its depth written as
// the mesh's would be and the mesh's light. The ray starts from its point nearest the part's
// centre, which keeps the numbers small however far the part is; the whole part lies in front
// of the eye, so the nearest hit is the one seen.
constexpr const char* kQuadFragment = R"(
precision highp float;
flat in vec3 vEye;
in vec3 vRay;
flat in vec4 vDepthZ;
flat in vec4 vDepthW;
flat in mat3 vNormals;
flat in vec4 vColor;
flat in float vLit;
#ifdef NESTED
flat in vec3 vNestedMiddle;
flat in vec3 vNestedShrink;  // one over its size
flat in vec4 vNestedColor;
#endif
uniform vec3 uLightDirection;
out vec4 outColor;
// Whether the point Hit found is the nested ellipsoid's.
bool onNested = false;

// Where the ray o + t·d (d of unit length) enters the sphere of radius 0.5 about c.
float Ball(vec3 o, vec3 d, vec3 c) {
  vec3 q = o - c;
  float b = dot(q, d);
  vec3 nearest = q - b * d;
  float h = 0.25 - dot(nearest, nearest);
  return h < 0.0 ? 1e30 : -b - sqrt(h);
}

// Where the ray enters the endless tube of radius 0.5 about y; 1e30 for a ray that misses it or
// runs along it.
float Tube(vec3 o, vec3 d) {
  float a = dot(d.xz, d.xz);
  if (a < 1e-10) return 1e30;
  float across = 1.0 / a;
  float b = dot(o.xz, d.xz) * across;
  vec2 nearest = o.xz - b * d.xz;
  float h = (0.25 - dot(nearest, nearest)) * across;
  return h < 0.0 ? 1e30 : -b - sqrt(h);
}

// Where the ray enters the side of the cylinder of radius 0.5 about y between −0.5 and 0.5.
float Side(vec3 o, vec3 d) {
  float t = Tube(o, d);
  return abs(o.y + t * d.y) <= 0.5 ? t : 1e30;
}

bool Hit(vec3 o, vec3 d, out vec3 point, out vec3 normal) {
#if defined(SPHERE)
  // The ray starts at its point nearest the ball's middle, where it runs square to it.
  float inside = 0.25 - dot(o, o);
  float t = inside < 0.0 ? 1e30 : -sqrt(inside);
  point = o + t * d;
  normal = point;
#ifdef NESTED
  // The nested ellipsoid is the ball of radius 0.5 scaled by its size about its middle: the ray
  // in that ball's space (not of unit length there) meets it at the same t. The nearer shows,
  // as the depth test chose between the two drawn apart; its normal is its gradient.
  vec3 q = (o - vNestedMiddle) * vNestedShrink, e = d * vNestedShrink;
  float a = dot(e, e), b = dot(q, e);
  float h = b * b - a * (dot(q, q) - 0.25);
  if (h >= 0.0) {
    float te = (-b - sqrt(h)) / a;
    if (te < t) {
      t = te;
      point = o + t * d;
      normal = (point - vNestedMiddle) * vNestedShrink * vNestedShrink;
      onNested = true;
    }
  }
#endif
#elif defined(CAPSULE)
  // Stretched to twice its height, the capsule's ends are half balls of radius 0.5 about
  // y = ±0.5 over a side between them; normals come back through the stretch's transpose.
  vec3 so = vec3(o.x, 2.0 * o.y, o.z), sd = vec3(d.x, 2.0 * d.y, d.z);
  float scale = length(sd);
  sd *= 1.0 / scale;
  // The tube holds the capsule, so the ray enters the capsule where it enters the tube when that
  // lies between the ends, and otherwise through the end on that side, if at all (a ray along
  // the axis through the end that faces it): one end to find, not two.
  float t = Tube(so, sd);
  vec3 p = so + t * sd;
  normal = vec3(p.x, 0.0, p.z);
  bool along = dot(sd.xz, sd.xz) < 1e-10;
  if (abs(p.y) > 0.5 && (t < 1e29 || along)) {
    vec3 c = vec3(0.0, t < 1e29 ? sign(p.y) * 0.5 : (sd.y < 0.0 ? 0.5 : -0.5), 0.0);
    t = Ball(so, sd, c);
    normal = so + t * sd - c;
  }
  normal.y *= 2.0;
  t /= scale;
  point = o + t * d;
#else
  float t = Side(o, d);
  point = o + t * d;
  normal = vec3(point.x, 0.0, point.z);
  // The end that faces the eye.
  if (abs(d.y) > 1e-10) {
    float y = d.y < 0.0 ? 0.5 : -0.5;
    float te = (y - o.y) / d.y;
    vec2 p = o.xz + te * d.xz;
    if (te < t && dot(p, p) <= 0.25) {
      t = te;
      point = o + te * d;
      normal = vec3(0.0, y, 0.0);
    }
  }
#endif
  return t < 1e29;
}

void main() {
  vec3 d = normalize(vRay);
  vec3 o = vEye - dot(vEye, d) * d;
  vec3 point, normal;
  if (!Hit(o, d, point, normal)) discard;
  vec4 p = vec4(point, 1.0);
  gl_FragDepth = 0.5 + 0.5 * dot(vDepthZ, p) / dot(vDepthW, p);
  float diffuse = max(dot(normalize(vNormals * normal), -uLightDirection), 0.0);
  float light = mix(1.0, 0.5 + 0.6 * diffuse, vLit);
  vec4 color = vColor;
#ifdef NESTED
  if (onNested) color = vNestedColor;
#endif
  outColor = vec4(color.rgb * light * color.a, color.a);
}
)";

// Down, forward and a little to the side, as a sun over the camera's shoulder.
const Vec3 kLightDirection = glm::normalize(Vec3(0.35f, -0.8f, 0.45f));

}  // namespace

SceneShaders::Shading* SceneShaders::Get(int variant, std::string& error) {
  std::unique_ptr<Shading>& slot = shadings_[static_cast<size_t>(variant)];
  if (slot) return slot.get();
  auto shading = std::make_unique<Shading>();
  bool built = false;
  if (variant >= kRoundQuad && variant < kShadow) {
    const char* shape[] = {"#define SPHERE\n", "#define CAPSULE\n", "#define CYLINDER\n",
                           "#define SPHERE\n#define NESTED\n"};
    std::string defines =
        std::string("#version 300 es\n") + shape[static_cast<size_t>(variant - kRoundQuad)];
    std::string vertex = defines + kInstanceInputs + kQuadVertex;
    std::string fragment = defines + kQuadFragment;
    built = shading->program.Build(vertex.c_str(), fragment.c_str(), error);
  } else if (variant == kShell) {
    std::string vertex = std::string("#version 300 es\n") + kInstanceInputs + kOutlineVertex;
    built = shading->program.Build(vertex.c_str(), kOutlineFragment, error);
  } else {
    std::string defines = variant == kShadow
                              ? std::string("#version 300 es\n#define FACETED\n#define DISC\n")
                              : std::string("#version 300 es\n") +
                                    (variant & kTextured ? "#define TEXTURED\n" : "") +
                                    (variant & kFaceted ? "#define FACETED\n" : "");
    std::string vertex = defines + kInstanceInputs + kVertex, fragment = defines + kFragment;
    built = shading->program.Build(vertex.c_str(), fragment.c_str(), error);
  }
  if (!built) return nullptr;
  shading->viewProjection = shading->program.Uniform("uViewProjection");
  shading->cutout = shading->program.Uniform("uCutout");
  shading->inverseViewProjection = shading->program.Uniform("uInverseViewProjection");
  shading->eye = shading->program.Uniform("uEye");
  glUseProgram(shading->program.Id());
  glUniform3fv(shading->program.Uniform("uLightDirection"), 1, &kLightDirection[0]);
  slot = std::move(shading);
  return slot.get();
}

}  // namespace bf
