#include "platform/gl/scene_shaders.h"

#include "platform/core/math.h"

namespace bf {

namespace {

// What every shape carries (the rows of its placement, its normals' matrix, its colour and a
// value of its own: lit or not, or a shell's width), after the mesh's position.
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

// Down, forward and a little to the side, as a sun over the camera's shoulder.
const Vec3 kLightDirection = glm::normalize(Vec3(0.35f, -0.8f, 0.45f));

}  // namespace

SceneShaders::Shading* SceneShaders::Get(int variant, std::string& error) {
  std::unique_ptr<Shading>& slot = shadings_[static_cast<size_t>(variant)];
  if (slot) return slot.get();
  auto shading = std::make_unique<Shading>();
  bool built = false;
  if (variant == kShell) {
    std::string vertex = std::string("#version 300 es\n") + kInstanceInputs + kOutlineVertex;
    built = shading->program.Build(vertex.c_str(), kOutlineFragment, error);
  } else {
    std::string defines = std::string("#version 300 es\n") +
                          (variant & kTextured ? "#define TEXTURED\n" : "") +
                          (variant & kFaceted ? "#define FACETED\n" : "");
    std::string vertex = defines + kInstanceInputs + kVertex, fragment = defines + kFragment;
    built = shading->program.Build(vertex.c_str(), fragment.c_str(), error);
  }
  if (!built) return nullptr;
  shading->viewProjection = shading->program.Uniform("uViewProjection");
  shading->cutout = shading->program.Uniform("uCutout");
  glUseProgram(shading->program.Id());
  glUniform3fv(shading->program.Uniform("uLightDirection"), 1, &kLightDirection[0]);
  slot = std::move(shading);
  return slot.get();
}

}  // namespace bf
