#include "platform/desktop/gl_driver_preload.h"

#include <dlfcn.h>
#include <link.h>

#include <cctype>
#include <climits>
#include <sstream>

#include "platform/desktop/gl_driver_warmup.h"

namespace bf {

namespace {

// The window's GL library when nothing names another: what the window library opens for GLX.
constexpr const char* kGlLibrary = "libGL.so.1";
// The vendor the GL library's dispatch falls back to when the display names none.
constexpr const char* kVendor = "mesa";
// What the window library opens for EGL when nothing names another, and Mesa's vendor library
// behind it.
constexpr const char* kEglLibrary = "libEGL.so.1";
constexpr const char* kEglMesa = "libEGL_mesa.so.0";
// Mesa builds its drivers into one file with a name for each; the software rasteriser's name
// is always among them, so it loads the same file as the hardware's own name would.
constexpr const char* kDriver = "swrast";

// Loads `file` with its relocations done now; the handle is kept for the rest of the process.
void* Load(const std::string& file) {
  return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

std::string DirectoryOf(void* handle) {
  char origin[PATH_MAX] = {};
  if (dlinfo(handle, RTLD_DI_ORIGIN, origin) != 0) return {};
  return origin;
}

std::string PathOf(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
  return map->l_name;
}

}  // namespace

bool GlDriverPreload::UsesEgl(const EnvLookup& env) {
  // The window asks for GLX; the variable, when set, has the last word, read as the window
  // library reads a yes or no.
  std::string forced = env(kForceEgl);
  for (char& c : forced)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return !forced.empty() && forced != "0" && forced != "false";
}

std::vector<GlDriverPreload::Step> GlDriverPreload::Plan(const EnvLookup& env) {
  // The window opens on X when the video driver is left to choose and there is no Wayland
  // display, or when X is asked for by name.
  std::string video = env("SDL_VIDEODRIVER");
  bool x11 =
      video.empty() ? !env("DISPLAY").empty() && env("WAYLAND_DISPLAY").empty() : video == "x11";
  if (!x11) return {};
  std::vector<Step> plan;
  if (UsesEgl(env)) {
    std::string egl = env("SDL_VIDEO_EGL_DRIVER");
    plan.push_back({{egl.empty() ? kEglLibrary : egl}});
    // Vendors named by their files are the dispatch's to find.
    if (!env("__EGL_VENDOR_LIBRARY_FILENAMES").empty()) return plan;
    plan.push_back({{kEglMesa}});
  } else {
    std::string gl = env("SDL_OPENGL_LIBRARY");
    plan.push_back({{gl.empty() ? kGlLibrary : gl}});
    std::string vendor = env("__GLX_VENDOR_LIBRARY_NAME");
    plan.push_back({{"libGLX_" + (vendor.empty() ? std::string(kVendor) : vendor) + ".so.0"}});
    // Only Mesa's vendor library loads Mesa's drivers.
    if (!vendor.empty() && vendor != kVendor) return plan;
  }
  std::string driver = env("MESA_LOADER_DRIVER_OVERRIDE");
  std::string file = (driver.empty() ? std::string(kDriver) : driver) + "_dri.so";
  std::string path = env("LIBGL_DRIVERS_PATH");
  if (path.empty()) {
    plan.push_back({{"dri/" + file}, true});
    return plan;
  }
  Step step;
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty()) step.candidates.push_back(dir + "/" + file);
  if (!step.candidates.empty()) plan.push_back(std::move(step));
  return plan;
}

namespace {

// Loads the first of a step's candidates that loads; `lastDir` is the directory of the file
// loaded before, for a step beside it, and becomes this one's.
void* LoadStep(const GlDriverPreload::Step& step, std::string& lastDir) {
  void* handle = nullptr;
  for (const std::string& candidate : step.candidates) {
    if (step.besideLast && lastDir.empty()) break;
    handle = Load(step.besideLast ? lastDir + "/" + candidate : candidate);
    if (handle) break;
  }
  // A missing file leaves the rest to the window, which then loads what it needs itself.
  lastDir = handle ? DirectoryOf(handle) : std::string();
  return handle;
}

}  // namespace

GlDriverPreload::GlDriverPreload(const EnvLookup& env) {
  std::vector<Step> plan = Plan(env);
  if (plan.empty()) {
    loadedAll_ = true;
    return;
  }
  worker_ = std::thread([this, plan = std::move(plan)] {
    std::string lastDir;
    bool driver = false;
    for (const Step& step : plan)
      if (void* handle = LoadStep(step, lastDir)) {
        loaded_.push_back(PathOf(handle));
        driver = step.candidates.front().ends_with("_dri.so");
      }
    std::unique_lock lock(mutex_);
    loadedAll_ = true;
    changed_.notify_all();
    if (!driver) return;
    lock.unlock();
    GlDriverWarmup warmup;
    lock.lock();
    changed_.wait(lock, [this] { return released_; });
  });
}

GlDriverPreload::~GlDriverPreload() {
  Release();
  if (worker_.joinable()) worker_.join();
}

void GlDriverPreload::Release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

const std::vector<std::string>& GlDriverPreload::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return loadedAll_; });
  return loaded_;
}

}  // namespace bf
