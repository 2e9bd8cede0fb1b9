#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gl/gl_program.h"

namespace bf {

// The scene's shaders, one variant for each kind of draw, each built the first time it is drawn
// with: lit by one directional light and an ambient term, the material's colour times its
// picture. Every shape's placement, normals' matrix, colour and value of its own (lit or not,
// or a shell's width), and a round quad's rectangle on screen and the ellipsoid it may hold as
// well, come as instance inputs 3 to 15,
// after the mesh's position, normal and texture coordinates (0 to 2). A round quad's variant
// finds its part's surface under each pixel and writes its depth.
class SceneShaders {
 public:
  // A variant: bit 0 a picture is drawn, bit 1 the shape's faces are flat; or the outline's
  // shell.
  static constexpr int kTextured = 1;
  static constexpr int kFaceted = 2;
  static constexpr int kShell = 4;
  // A round part as a screen-facing quad: kRoundQuad, then + 1 a capsule, + 2 a cylinder, + 3
  // a sphere holding a second ellipsoid.
  static constexpr int kRoundQuad = 5;
  // A shadow: flat and unlit as the faceted variant, its disc cut from the square that holds it.
  static constexpr int kShadow = kRoundQuad + 4;

  struct Shading {
    GlProgram program;
    GLint viewProjection = -1, cutout = -1, inverseViewProjection = -1, eye = -1;
    // The frame whose view it was last given.
    uint64_t submitted = 0;
  };

  // The variant's program, built now if it is not yet; null with the reason when it does not
  // build (it is tried again next time).
  Shading* Get(int variant, std::string& error);

 private:
  std::array<std::unique_ptr<Shading>, kShadow + 1> shadings_;
};

}  // namespace bf
