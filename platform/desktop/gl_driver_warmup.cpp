/*
 * Brings up a windowless GL ES context through EGL functions looked up at run time, and compiles a
 * tiny shader in it. The constructor goes step by step and returns at the first failure, leaving
 * the display and context handles to show how far it got. The destructor reads those handles to
 * undo just that much. EGL's current context belongs to a thread, so both must run on the same
 * one.
 */
#include "platform/desktop/gl_driver_warmup.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <dlfcn.h>

#include <type_traits>

namespace bf {

// The EGL library is opened here rather than linked: a machine without it still opens windows
// through GLX. Its handle is kept for the rest of the process, as the driver stays loaded.
struct GlDriverWarmup::Egl {
  PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay = nullptr;
  PFNEGLINITIALIZEPROC initialize = nullptr;
  PFNEGLTERMINATEPROC terminate = nullptr;
  PFNEGLBINDAPIPROC bindApi = nullptr;
  PFNEGLCREATECONTEXTPROC createContext = nullptr;
  PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
  PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
  PFNEGLRELEASETHREADPROC releaseThread = nullptr;
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;

  bool Load() {
    void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    auto find = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library, "eglGetProcAddress"));
    if (!find) return false;
    // Casts the address found to the type of the pointer it fills; a null result ends the chain
    // below, and Load fails.
    auto get = [find](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(find(name));
      return function != nullptr;
    };
    return get(getPlatformDisplay, "eglGetPlatformDisplayEXT") &&
           get(initialize, "eglInitialize") && get(terminate, "eglTerminate") &&
           get(bindApi, "eglBindAPI") && get(createContext, "eglCreateContext") &&
           get(destroyContext, "eglDestroyContext") && get(makeCurrent, "eglMakeCurrent") &&
           get(releaseThread, "eglReleaseThread");
  }
};

namespace {

constexpr const char* kShader =
    "#version 300 es\nprecision mediump float;\nout vec4 color;\n"
    "void main() { color = vec4(1.0); }\n";

}  // namespace

GlDriverWarmup::GlDriverWarmup() : egl_(std::make_unique<Egl>()) {
  Egl& egl = *egl_;
  if (!egl.Load()) return;
  egl.display = egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (egl.display == EGL_NO_DISPLAY) return;
  if (!egl.initialize(egl.display, nullptr, nullptr)) {
    // Marks the display as never started, so the destructor does not terminate it.
    egl.display = EGL_NO_DISPLAY;
    return;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  if (!egl.bindApi(EGL_OPENGL_ES_API)) return;
  // The context is never bound to a surface, so it is made without a config.
  egl.context = egl.createContext(egl.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (egl.context == EGL_NO_CONTEXT) return;
  // The gl calls below act on the thread's current context, so they must wait for this to succeed.
  if (!egl.makeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.context)) return;
  GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(shader, 1, &kShader, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  glDeleteShader(shader);
  warm_ = compiled != 0;
}

GlDriverWarmup::~GlDriverWarmup() {
  Egl& egl = *egl_;
  if (egl.display == EGL_NO_DISPLAY) return;
  // Unbinds first: EGL puts off destroying a context while it is current on a thread.
  egl.makeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (egl.context != EGL_NO_CONTEXT) egl.destroyContext(egl.display, egl.context);
  egl.terminate(egl.display);
  egl.releaseThread();
}

}  // namespace bf
