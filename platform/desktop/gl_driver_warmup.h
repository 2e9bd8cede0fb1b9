#pragma once

#include <memory>

namespace bf {

// Starts the graphics driver through a GL context of its own with no window (EGL's surfaceless
// display) and compiles one small shader with it, on the thread that makes this. What a driver
// does once in a process then happens here rather than on the thread that opens the window:
// Mesa's software rasteriser sets up its code generator and pages in its code when its first
// display starts (20 ms of opening the window), and builds its shader compiler's built-in
// functions at a context's first compile (8 ms) — a set-up it keeps only while some context
// that compiled is alive, so this one must last until the window's context has compiled.
// Where there is no EGL library or no such display, nothing happens and Warm() is false.
class GlDriverWarmup {
 public:
  GlDriverWarmup();
  // Lets go of the context and the display, on the thread that made them.
  ~GlDriverWarmup();
  GlDriverWarmup(const GlDriverWarmup&) = delete;
  GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

  bool Warm() const { return warm_; }

 private:
  struct Egl;
  std::unique_ptr<Egl> egl_;
  bool warm_ = false;
};

}  // namespace bf
